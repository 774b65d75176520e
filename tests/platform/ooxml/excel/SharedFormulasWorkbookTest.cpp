// A workbook whose cells share formulas with whole columns and rows in them: Excel reads each
// cell's formula moved to it, and when a cell of a group changes or rows move, the cells are
// saved with those formulas as their own, which our reader and another program read back alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CellsAsRead.h"
#include "MinimalWorkbook.h"
#include "platform/excel/CellAddress.h"
#include "platform/ooxml/excel/WorkbookWriter.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;
using automation::Variant;

// Two groups as another program fills them: the first to the right, the second right and down.
// Values are what the formulas last gave.
std::string TwoGroupsWorkbook() {
  const WrittenFormula cells[] = {
      {"B2", R"(CELL("width",B:B ))", R"(t="shared" ref="B2:D2" si="0")"},
      {"C2", "", R"(t="shared" si="0")"},
      {"D2", "", R"(t="shared" si="0")"},
      {"F2", "VLOOKUP($A2,Sheet2!A:B,2,FALSE)+SUM(2:2,'My Sheet'!$2:3)",
       R"(t="shared" ref="F2:G3" si="1")"},
      {"G2", "", R"(t="shared" si="1")"},
      {"F3", "", R"(t="shared" si="1")"},
      {"G3", "", R"(t="shared" si="1")"},
  };
  WorkbookModel model;
  PutWrittenFormulas(model.AddSheet("Sheet1"), cells, 8.0);
  model.AddSheet("Sheet2");
  model.AddSheet("My Sheet");
  return WriteWorkbook(model, WorkbookKind::Workbook);
}

using SharedFormulasWorkbook = OutsideWorkbookTest;

TEST_F(SharedFormulasWorkbook, CellsReadTheirMovedFormulaAndAreSavedWithIt) {
  const std::string original = TwoGroupsWorkbook();
  const struct {
    const char* cell;
    const char* formula;
  } shown[] = {
      {"B2", R"(=CELL("width",B:B ))"},
      {"C2", R"(=CELL("width",C:C ))"},
      {"D2", R"(=CELL("width",D:D ))"},
      {"F2", "=VLOOKUP($A2,Sheet2!A:B,2,FALSE)+SUM(2:2,'My Sheet'!$2:3)"},
      {"G2", "=VLOOKUP($A2,Sheet2!B:C,2,FALSE)+SUM(2:2,'My Sheet'!$2:3)"},
      {"F3", "=VLOOKUP($A3,Sheet2!A:B,2,FALSE)+SUM(3:3,'My Sheet'!$2:4)"},
      {"G3", "=VLOOKUP($A3,Sheet2!B:C,2,FALSE)+SUM(3:3,'My Sheet'!$2:4)"},
  };
  const Package saved = OpenSave(original, [&](Worksheet& sheet) {
    for (const auto& s : shown) EXPECT_EQ(sheet.Range(s.cell)->Formula().AsString(), s.formula);
    // The first group's cells take their formulas as their own when one of them changes, the
    // second group's when rows move; their references to this sheet move with the rows, those to
    // other sheets stay.
    sheet.Range("D2")->SetValue(Variant(7.0));
    sheet.Rows(1)->Insert();
  });
  const std::string sheetXml = saved.ReadPart("xl/worksheets/sheet1.xml");
  // The groups as they came are gone; the cells that still read as one formula moved down are
  // saved as a group of their own in each column.
  EXPECT_EQ(sheetXml.find(R"(ref="B2:D2")"), std::string::npos) << sheetXml;
  EXPECT_NE(sheetXml.find(R"(<f t="shared" ref="F3:F4" si="0">)"), std::string::npos) << sheetXml;
  EXPECT_NE(sheetXml.find(R"(<f t="shared" ref="G3:G4" si="1">)"), std::string::npos);
  const std::string expected =
      "B3|=CELL(\"width\",B:B )|\n"
      "C3|=CELL(\"width\",C:C )|\n"
      "D3|7|\n"
      "F3|=VLOOKUP($A3,Sheet2!A:B,2,FALSE)+SUM(3:3,'My Sheet'!$2:3)|\n"
      "G3|=VLOOKUP($A3,Sheet2!B:C,2,FALSE)+SUM(3:3,'My Sheet'!$2:3)|\n"
      "F4|=VLOOKUP($A4,Sheet2!A:B,2,FALSE)+SUM(4:4,'My Sheet'!$2:4)|\n"
      "G4|=VLOOKUP($A4,Sheet2!B:C,2,FALSE)+SUM(4:4,'My Sheet'!$2:4)|\n";
  const std::string savedBytes =
      machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx"));
  EXPECT_EQ(CellsAsWeReadThem(savedBytes), expected);

  const std::string python = testing_support::PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, savedBytes), expected);
  // The groups as they came: openpyxl moves their formulas as we do.
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, original), CellsAsWeReadThem(original));
}

}  // namespace
}  // namespace platform::ooxml::excel
