// What the dialogs with an Excel insert location share when the designer changes it.
//
// The question asked before an Excel insert location moves into a row group of another table: only
// fields of the group's own table can go into the group, so the chosen fields of other tables
// would have to go. Text 216 names the group's table ('%s': its root's description, the table
// code when the model has no root under it) and lists the fields ("%t": a line break and two
// blanks, then the labels joined by ", "); texts 219, 217 and 218 follow on lines of their own.
#pragma once

#include <string>
#include <vector>

namespace platform::forms {
class Form;
class TextBox;
}  // namespace platform::forms
namespace platform::system {
class Process;
}

namespace designer::writer {

std::string OtherTablesQuestion(platform::system::Process& process, const std::string& groupTable,
                                const std::vector<std::string>& labels);

// Goes to the location typed in `box` (GoToExcelCell). When it is no cell of this workbook, shows
// why (exclamation, under `title`), puts the location accepted last back into the box and Excel's
// selection back on it, and returns false.
bool GoToTypedLocation(platform::system::Process& process, platform::forms::TextBox& box,
                       const std::string& lastLocation, const std::string& title);

// The cell the designer picks in Excel through the add-in, starting from `location`, with `form`
// minimised meanwhile. The form gets its window state back, also when the add-in fails; the
// add-in's error then goes to the caller.
std::string PickCell(platform::system::Process& process, platform::forms::Form& form,
                     const std::string& location);

}  // namespace designer::writer
