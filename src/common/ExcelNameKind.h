// The kinds of the Excel workbook Names the system puts into workbooks, told from the Name's text:
// the one classifier that the field writer, the workbook fill and save server and the Excel menu
// library share.
#pragma once

#include <string_view>

namespace platform::excel {
class DefinedName;
}

namespace common {

enum ExcelNameKind {
  kNoRange = 0,         // the Name refers to no cell range (a constant, deleted cells)
  kDestroy = 1,         // "QarnDestroy...": a row marked for deletion
  kGroup = 2,           // "QarnGroup...": the rows of a row group
  kSubGroup = 3,        // "QarnSubGroup...": the records of one group-by value
  kFiltersOnCell = 4,   // "QarnFiltersOnThisCell...": a cell whose value is a filter value
  kField = 5,           // any other Name: a field's data cell, named by its Office field name
  kDuplicateSheet = 6,  // "'Qarn Duplicate of...": a Name on a hidden backup sheet
  kRows = 7,            // "QarnRows...": the rows one fill wrote for a row group
};

// The kind of a Name. Its text is read as Excel gives it (with the sheet in front for a Name of one
// sheet) and its beginning compared with the prefixes in the order of the kinds 1, 2, 3, 4, 6, 7,
// letter case counting; a Name whose range cannot be read, or whose first row is 0, is kind 0.
// Never fails.
ExcelNameKind ClassifyExcelName(const platform::excel::DefinedName& name);
// The kind a Name with cells has by its text alone (1 to 7).
ExcelNameKind ExcelNameKindOfText(std::string_view text);

// Whether a Name is one of Excel's own (a print area, print titles, the filter database, any
// "_xlnm." Name) rather than the user's or the system's: such a Name belongs to one sheet by its
// nature and is never a field marker. Its text is compared without the sheet in front and without
// regard to letter case.
bool IsBuiltInExcelName(std::string_view text);

// Whether a Name is one of the system's structure Names (row marks, row groups and their parts,
// filter cells, the Names of backup sheets, rows blocks) or one of Excel's own: a Name no field
// list ever names, which validators and undo keep. Never fails.
bool IsKeptExcelName(const platform::excel::DefinedName& name);

}  // namespace common
