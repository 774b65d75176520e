// Module `PublicDeclarations`: small procedures of the template designer that several dialogs,
// the model and the ERP routines share.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::forms {
class TreeView;
}
namespace platform::system {
class Process;
}

namespace model {

// Whether a key segment of this kind names a reference rather than a table: 0 for the table kinds
// 1, 3, 4 and 6, 1 for every other kind (the references 2 and 5 among them). A number, because it
// goes to the ERP as one.
std::int32_t IsQualifiedKind(std::int32_t kind);

// The next group id: MaxGroupId raised by one. Every id handed out lies above every id loaded or
// handed out before in the process.
std::int32_t NewGroupId(platform::system::Process& process);
// Raises MaxGroupId to a loaded group's id when the id is greater.
void RegisterGroupId(platform::system::Process& process, std::int32_t id);

// The `Repeating` of a new table occurrence from its kind digit: a root is 1 only when it is the
// main table (case-sensitive) of a template that makes one document per record, else 3;
// references and related tables reached without a repeating relation (2, 3) are 1; the others
// (4, 5, 6) take their parent's value; any other kind gives 0.
std::int32_t RepeatingForKind(platform::system::Process& process, std::int32_t kind,
                              std::string_view tableCode, std::int32_t parentRepeating);

// Takes an Excel insert location such as "Sheet1!$C$5" (the sheet's name, "!", "$", the column
// letters, "$", the row) into ExcelSheet and ExcelCell, activates that sheet of the active workbook
// and selects the cell. Catches nothing: a location without "!" or without two "$" fails with 5,
// a sheet the workbook lacks or a row of 0 fails in Excel; what was set before the failure stays.
void GoToExcelCell(platform::system::Process& process, std::string_view location);

// Whether the field selection dialog's tree (passed by the callers, which use it only while that
// dialog is open) holds a node under the key, expanded or not. Never fails.
bool TreeNodeExists(const platform::forms::TreeView& fieldSelectionTree, std::string_view key);

}  // namespace model
