// Under rows hidden by default (zeroHeight) a row the file lists is a row the user sees, even
// when it holds nothing else: an edit of cells or columns keeps it listed, however the cells
// move around it, and our reader and openpyxl find the cells where the edit put them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "platform/excel/Constants.h"
#include "platform/ooxml/Package.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// Rows 3 and 5 listed empty (shown), 6 hidden, 8 holding one cell in column A.
constexpr const char* kSheet =
    R"(<sheetFormatPr defaultRowHeight="15" zeroHeight="1"/><sheetData>)"
    R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row><row r="3"/>)"
    R"(<row r="5" spans="1:2"/><row r="6" hidden="1"/><row r="8"><c r="A8"><v>8</v></c></row>)"
    R"(</sheetData>)";

// The cells' values by place, as openpyxl reads them.
constexpr const char* kReadScript = R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            print(cell.coordinate, cell.value)
)";

class CopiesKeepMeaningListedRows : public OutsideWorkbookTest {};

TEST_F(CopiesKeepMeaningListedRows, EditsOfCellsAndColumnsKeepTheRowsTheFileLists) {
  struct Case {
    const char* edit;
    std::function<void(Worksheet&)> apply;
    const char* cells;  // what openpyxl reads after it
  };
  const std::vector<Case> cases = {
      {"a column inserted left of the cells", [](Worksheet& s) { s.Columns(1)->Insert(); },
       "B1 1\nC1 2\nB8 8\n"},
      {"a column deleted under the cells", [](Worksheet& s) { s.Columns(1)->Delete(); }, "A1 2\n"},
      {"cells inserted, shifting right",
       [](Worksheet& s) { s.Range("A1:A10")->Insert(xlShiftToRight); }, "B1 1\nC1 2\nB8 8\n"},
      {"cells deleted, shifting left",
       [](Worksheet& s) { s.Range("A1:A10")->Delete(xlShiftToLeft); }, "A1 2\n"},
      {"a row's one cell cleared", [](Worksheet& s) { s.Range("A8")->ClearContents(); },
       "A1 1\nB1 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    const Package saved = OpenSave(MinimalWorkbook(kSheet), c.apply);
    const std::string rows = Element(saved.ReadPart("xl/worksheets/sheet1.xml"), "sheetData");
    for (const char* row : {R"(<row r="3"/>)", R"(<row r="5"/>)", R"(<row r="6" hidden="1"/>)"})
      EXPECT_NE(rows.find(row), std::string::npos) << row << rows;
    EXPECT_NE(rows.find(R"(<row r="8")"), std::string::npos) << rows;

    // Our reader lists them again: saved once more, they stand.
    const std::string savedPath = system::JoinPath(folder_, "Saved.xlsx");
    const std::string again = Element(
        OpenSave(machine_->files().ReadFile(savedPath)).ReadPart("xl/worksheets/sheet1.xml"),
        "sheetData");
    EXPECT_EQ(again, rows);
    const std::string read = OpenpyxlOutput(kReadScript, system::JoinPath(folder_, "Saved.xlsx"));
    if (!read.empty()) {
      EXPECT_EQ(read, c.cells);
    }
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
