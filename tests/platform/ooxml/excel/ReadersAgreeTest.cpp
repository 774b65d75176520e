// Saved workbooks as other programs read them: every cell with a formula names its place (they
// find a shared formula's cells and an array formula's range by it), borders keep the Strict
// form's names in a Strict workbook, and a workbook of chart sheets only opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "CellsAsRead.h"
#include "MinimalWorkbook.h"
#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;
using automation::Variant;

struct FormulaCell {
  const char* what;
  long row, column;
  double value;         // the value it last gave, or its value
  const char* formula;  // as the file writes it ("" for none, or a shared formula's other cell)
  const char* attributes;
  const char* shows;  // the formula a reader gives the cell ("" for a value)
  bool named;         // whether the saved cell names its place
};

// Each formula follows a neighbour in its row, where a value cell would take no reference.
constexpr FormulaCell kCells[] = {
    {"a row's first cell", 1, 1, 1, "", "", "", true},
    {"a shared formula's first cell", 1, 2, 2, "A1+1", R"(t="shared" ref="B1:B2" si="0")", "A1+1",
     true},
    {"a number after a formula", 1, 3, 7, "", "", "", false},
    {"a row's first cell", 2, 1, 2, "", "", "", true},
    {"a shared formula's other cell", 2, 2, 3, "", R"(t="shared" si="0")", "A2+1", true},
    {"a row's first cell", 3, 1, 3, "", "", "", true},
    {"an array formula", 3, 2, 12, "SUM(A1:A3*2)", R"(t="array" ref="B3")", "SUM(A1:A3*2)", true},
    {"a plain formula", 3, 3, 24, "B3*2", "", "B3*2", true},
    {"a number after a number", 3, 4, 5, "", "", "", false},
};

std::string FormulaWorkbook() {
  WorkbookModel model;
  SheetModel& sheet = model.AddSheet("Sheet1");
  for (const FormulaCell& c : kCells) {
    Cell& cell = sheet.GetOrCreateCell(c.row, c.column);
    cell.value = c.value;
    if (*c.formula || *c.attributes) cell.Extras().formula = CellFormula{c.formula, c.attributes};
  }
  sheet.sharedFormulas = true;
  return WriteWorkbook(model, WorkbookKind::Workbook);
}

TEST(ReadersAgreeFormulas, EveryCellWithAFormulaNamesItsPlaceAndValuesThatFollowDoNot) {
  const std::string saved = FormulaWorkbook();
  const std::string sheetXml = Package::FromBytes(saved).ReadPart("xl/worksheets/sheet1.xml");
  std::vector<std::string> written;
  const std::regex cell(R"(<c(?=[ >/])[^>]*>)");
  for (auto it = std::sregex_iterator(sheetXml.begin(), sheetXml.end(), cell);
       it != std::sregex_iterator(); ++it)
    written.push_back(it->str());
  ASSERT_EQ(written.size(), std::size(kCells)) << sheetXml;

  const auto read = ReadWorkbook(saved);
  const SheetModel& sheet = *read->sheets().front();
  for (std::size_t i = 0; i < std::size(kCells); ++i) {
    const FormulaCell& c = kCells[i];
    SCOPED_TRACE(std::string(c.what) + " " + FormatArea(Area::Cell(c.row, c.column), false, false));
    EXPECT_EQ(written[i].find(" r=\"") != std::string::npos, c.named) << written[i];
    EXPECT_EQ(CellFormulaText(sheet, c.row, c.column), c.shows);
    EXPECT_EQ(sheet.FindCell(c.row, c.column)->value.Number(), c.value);
  }
}

TEST(ReadersAgreeFormulas, OpenpyxlReadsEveryCellAsOurReaderDoes) {
  const std::string python = testing_support::PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::string saved = FormulaWorkbook();
  const std::string ours = CellsAsWeReadThem(saved);
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, saved), ours);
  // Shared "A2+1" where the file means it, the array formula as one.
  EXPECT_NE(ours.find("B2|=A2+1|\n"), std::string::npos) << ours;
  EXPECT_NE(ours.find("B3|=SUM(A1:A3*2)|array"), std::string::npos) << ours;
}

using ReadersAgreeStrict = OutsideWorkbookTest;

long LineStyle(Worksheet& sheet, const char* cell, long edge) {
  return automation::CLng(sheet.Range(cell)->Borders(edge)->LineStyle());
}

// A thin line on the left edge, a double one on the right, as each form names them.
TEST_F(ReadersAgreeStrict, BordersAreWrittenByTheNamesOfTheWorkbooksForm) {
  const std::string styles = StylesWith(
      R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
      R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="1" applyBorder="1"/></cellXfs>)");
  const std::string bordered = std::regex_replace(
      styles, std::regex(R"(<borders count="1"><border/></borders>)"),
      R"(<borders count="2"><border/><border><left style="thin"><color auto="1"/></left>)"
      R"(<right style="double"><color auto="1"/></right><top/><bottom/><diagonal/></border>)"
      R"(</borders>)");
  ASSERT_NE(bordered, styles);
  const std::string usual = MinimalWorkbook(
      R"(<sheetData><row r="1"><c r="A1" s="1"><v>1</v></c></row></sheetData>)", bordered);
  const struct {
    const char* form;
    std::string file;
    const char* start;
    const char* end;
  } cases[] = {
      {"usual", usual, "left", "right"},
      {"Strict", ooxml_testing::InStrictForm(usual), "start", "end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    const Package saved = OpenSave(c.file, [](Worksheet& sheet) {
      EXPECT_EQ(LineStyle(sheet, "A1", xlEdgeLeft), xlContinuous);
      EXPECT_EQ(LineStyle(sheet, "A1", xlEdgeRight), xlDouble);
      sheet.Range("B1")->Borders(xlEdgeRight)->SetLineStyle(xlContinuous);
    });
    const std::string borders = Element(saved.ReadPart("xl/styles.xml"), "borders");
    for (const char* other : {"left", "right", "start", "end"}) {
      const bool expected = std::string_view(other) == c.start || std::string_view(other) == c.end;
      EXPECT_EQ(borders.find("<" + std::string(other)) != std::string::npos, expected)
          << other << "\n"
          << borders;
    }
    EXPECT_NE(borders.find("<" + std::string(c.end) + R"( style="double">)"), std::string::npos)
        << borders;
    // What was saved reads back with its lines.
    OpenSave(machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx")),
             [](Worksheet& sheet) {
               EXPECT_EQ(LineStyle(sheet, "A1", xlEdgeRight), xlDouble);
               EXPECT_EQ(LineStyle(sheet, "B1", xlEdgeRight), xlContinuous);
             });
  }
}

using ReadersAgreeChartSheets = OutsideWorkbookTest;

// A gallery of charts: one Strict workbook of two chart sheets, the second shown.
std::string ChartGallery() {
  const char* main =
      R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
  const char* chartsheetType =
      "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml";
  auto chartsheet = [&](const char* selected) {
    return std::string("<chartsheet ") + main + "><sheetViews><sheetView" + selected +
           R"( workbookViewId="0" zoomToFit="1"/></sheetViews></chartsheet>)";
  };
  return ooxml_testing::InStrictForm(PackageOf(
      {{"xl/workbook.xml", "",
        std::string("<workbook ") + main +
            R"(><bookViews><workbookView activeTab="1"/></bookViews><sheets>)"
            R"(<sheet name="Sales" sheetId="1" r:id="rId1"/>)"
            R"(<sheet name="Costs" sheetId="2" r:id="rId2"/></sheets></workbook>)"},
       {"xl/_rels/workbook.xml.rels", "",
        RelationshipsXml({{"rId1", "chartsheet", "chartsheets/sheet1.xml"},
                          {"rId2", "chartsheet", "chartsheets/sheet2.xml"}})},
       {"xl/chartsheets/sheet1.xml", chartsheetType, chartsheet("")},
       {"xl/chartsheets/sheet2.xml", chartsheetType, chartsheet(R"( tabSelected="1")")}}));
}

TEST_F(ReadersAgreeChartSheets, AWorkbookOfChartSheetsOnlyOpensAndKeepsThem) {
  const struct {
    const char* what;
    bool addSheet;
    std::vector<std::string> sheets;  // in the saved workbook's order
  } cases[] = {
      {"saved as it is", false, {"Sales", "Costs"}},
      {"with a worksheet added", true, {"Sales", "Costs", "Sheet1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSaveBook(ChartGallery(), [&](Workbook& book) {
      EXPECT_EQ(book.Worksheets()->Count(), 0);
      EXPECT_FALSE(book.ActiveSheet());
      if (c.addSheet) book.Worksheets()->Add()->Range("A1")->SetValue(Variant(1.0));
    });
    EXPECT_TRUE(saved.IsStrict());
    const std::string workbook = saved.ReadPart("xl/workbook.xml");
    std::vector<std::string> names;
    const std::regex name(R"re(<sheet name="([^"]*)")re");
    for (auto it = std::sregex_iterator(workbook.begin(), workbook.end(), name);
         it != std::sregex_iterator(); ++it)
      names.push_back((*it)[1]);
    EXPECT_EQ(names, c.sheets) << workbook;
    EXPECT_EQ(saved.ReadPart("xl/chartsheets/sheet1.xml").find("<chartsheet "), 0u);
    // And it opens again.
    const auto read =
        ReadWorkbook(machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx")));
    EXPECT_EQ(read->sheets().size(), c.addSheet ? 1u : 0u);
  }
}

// A workbook that names no sheet of any kind is still no workbook.
TEST(ReadersAgreeChartSheetsRefusal, AWorkbookWithoutAnySheetIsRefused) {
  std::string refusal;
  try {
    ReadWorkbook(PackageOf(
        {{"xl/workbook.xml", "",
          R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
          R"(<sheets/></workbook>)"}}));
  } catch (const automation::AutomationError& error) {
    refusal = error.description();
  }
  EXPECT_NE(refusal.find("a workbook without sheets"), std::string::npos) << refusal;
}

}  // namespace
}  // namespace platform::ooxml::excel
