// Reference cells: the worksheet cells whose values are filter values in Excel. A reference is
// the sheet's name, "!", "$", the column's letters, "$" and the row number (Sheet1!$B$7). A
// reference cell carries a workbook Name "QarnFiltersOnThisCell" & n (the first n from 0 that no
// Name of the workbook holds, in any letter case), thin left and top and medium bottom and right
// borders, a grey 75% pattern, a note line (text 211) below any note the user wrote, and the
// number format of the field's type; an "enum" cell also gets an in-cell list of the enumeration
// texts in lower case and one of them as its value.
//
// A cell is recognised as a reference cell by any "QarnFiltersOnThisCell" Name that refers to
// exactly that cell, so a field's data cell picked as a reference keeps its field Name through
// the marking and the release, and the release takes off only what the marking put on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/Nodes.h"
#include "platform/automation/Conversions.h"

namespace platform::excel {
class Application;
class Range;
}  // namespace platform::excel

namespace designer::filter {

// True for an existing worksheet of the active workbook before the first "!", then "$", one
// letter A to Z or two AA to IV (either case), "$" and a row number 1 to 65536; never a message.
bool IsValidCellReference(platform::excel::Application& excel, const std::string& reference);

// The cell a reference names in the active workbook; the errors of a missing sheet or another
// shape reach the caller.
std::shared_ptr<platform::excel::Range> ReferencedCell(platform::excel::Application& excel,
                                                       const std::string& reference);

// What the marking needs besides the field's domain.
struct CellMarking {
  std::string dateFormat;      // "date" cells
  std::string dateTimeFormat;  // "time" cells
  std::string note;            // text 211
  std::string enumMessage;     // text 205, the beginning of an "enum" cell's error message
  std::string enumErrorTitle;  // text 206
  platform::automation::LocaleInfo locale;
  // Whether the field must have a value (asked only for an "enum" cell).
  std::function<bool()> isMandatory;
};

// Marks the cell of `reference` (newly, or again) and gives the filter text: the Name, "|" and
// the cell's value as text. For a new reference cell a failure from the Name on reaches the
// caller; for one marked already the failing steps are passed over.
std::string MarkReferenceCell(platform::excel::Application& excel, const std::string& reference,
                              const model::FilterNode& field, const CellMarking& marking);

// The "QarnFiltersOnThisCell" Name on the cell of `reference`, "" when the cell has none; the
// errors of a missing sheet or another shape reach the caller.
std::string ReferenceCellName(platform::excel::Application& excel, const std::string& reference);

// Takes the marking off the cell of `reference`: borders, shading, the note line `note` (text
// 211) and its "QarnFiltersOnThisCell" Name. Failures reach the caller.
void UnmarkReferenceCell(platform::excel::Application& excel, const std::string& reference,
                         const std::string& note);

}  // namespace designer::filter
