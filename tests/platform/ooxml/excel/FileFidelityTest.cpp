// Workbooks as other writers leave them, each as small as the fault it shows: opened through
// Excel's Workbooks.Open, saved under another name, and the part that matters compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "MinimalWorkbook.h"
#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/CoreProperties.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using namespace platform::excel;

class FileFidelityTest : public OutsideWorkbookTest {};

constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";
constexpr const char* kStylesPart = "xl/styles.xml";

// A formula left uncalculated (an empty value) opens as the formula without a value, and is
// saved as that formula; an empty value without a formula is no value at all.
TEST_F(FileFidelityTest, AnEmptyNumberIsNoValue) {
  struct Case {
    const char* cell;
    const char* formula;  // the formula Excel shows, "" for none
  } const cases[] = {
      {R"(<c r="A1"><f>1+1</f><v></v></c>)", "=1+1"},
      {R"(<c r="A1"><f>1+1</f><v/></c>)", "=1+1"},
      {R"(<c r="A1"><v></v></c>)", ""},
      {R"(<c r="A1"><v/></c>)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const std::string body =
        std::string(R"(<sheetData><row r="1">)") + c.cell + "</row></sheetData>";
    std::string formula;
    const Package saved = OpenSave(MinimalWorkbook(body), [&](Worksheet& sheet) {
      formula = automation::CStr(sheet.Range("A1")->Formula());
    });
    EXPECT_EQ(formula, c.formula);
    const std::string sheet = saved.ReadPart(kSheetPart);
    if (*c.formula) {
      EXPECT_NE(sheet.find("<f>1+1</f>"), std::string::npos) << sheet;
    }
  }
}

// The numFmtId values of a list of xfs, in order.
std::vector<std::string> FormatIds(const std::string& xfs) {
  std::vector<std::string> ids;
  const std::string key = "numFmtId=\"";
  for (std::size_t at = xfs.find(key); at != std::string::npos; at = xfs.find(key, at + 1))
    ids.push_back(xfs.substr(at + key.size(), xfs.find('"', at + key.size()) - at - key.size()));
  return ids;
}

// Built-in formats without a <numFmt>: the accounting ones (41-44) read as their codes, those
// that depend on the locale or that the model cannot show (14, 27, 50) travel as their ids, in
// the named styles too; a format set by the model is written as the model writes it.
TEST_F(FileFidelityTest, BuiltInNumberFormatsKeepTheirIds) {
  const std::string styles =
      R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
      R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
      R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
      R"(<borders count="1"><border/></borders>)"
      R"(<cellStyleXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
      R"(<xf numFmtId="43" fontId="0" fillId="0" borderId="0"/>)"
      R"(<xf numFmtId="44" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
      R"(<cellXfs count="7"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
      R"(<xf numFmtId="44" fontId="0" fillId="0" borderId="0" xfId="2" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="41" fontId="0" fillId="0" borderId="0" xfId="1" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="27" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="50" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="42" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
      R"(</cellXfs>)"
      R"(<cellStyles count="3"><cellStyle name="Normal" xfId="0" builtinId="0"/>)"
      R"(<cellStyle name="Comma" xfId="1" builtinId="3"/>)"
      R"(<cellStyle name="Currency" xfId="2" builtinId="4"/></cellStyles>)";
  std::string body = R"(<sheetData><row r="1">)";
  for (int s = 1; s <= 6; ++s)
    body += "<c r=\"" + std::string(1, static_cast<char>('A' + s - 1)) + "1\" s=\"" +
            std::to_string(s) + "\"><v>1234.5</v></c>";
  body += "</row></sheetData>";
  std::string accounting, general;
  const Package saved = OpenSave(MinimalWorkbook(body, styles), [&](Worksheet& sheet) {
    accounting = automation::CStr(sheet.Range("A1")->NumberFormat());
    general = automation::CStr(sheet.Range("C1")->NumberFormat());
    sheet.Range("F1")->SetNumberFormat(Variant("0.00"));
  });
  EXPECT_EQ(accounting, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))");
  EXPECT_EQ(general, "General");
  const std::string written = saved.ReadPart(kStylesPart);
  EXPECT_EQ(FormatIds(Element(written, "cellStyleXfs")),
            (std::vector<std::string>{"0", "43", "44"}));
  const std::vector<std::string> cellIds = FormatIds(Element(written, "cellXfs"));
  for (const char* id : {"44", "41", "27", "14", "50"})
    EXPECT_NE(std::find(cellIds.begin(), cellIds.end(), id), cellIds.end()) << id << written;
  EXPECT_EQ(cellIds.back(), "2") << written;  // "0.00", set on F1
}

// The named styles' formats keep their apply flags as read: another program reads a missing
// flag as set.
TEST_F(FileFidelityTest, NamedStyleFormatsKeepTheirApplyFlags) {
  const std::string styleXfs =
      R"(<cellStyleXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
      R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" applyNumberFormat="0")"
      R"( applyFont="0" applyFill="0" applyBorder="0" applyAlignment="0" applyProtection="0"/>)"
      R"(</cellStyleXfs>)";
  const std::string styles =
      R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
      R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
      R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
      R"(<borders count="1"><border/></borders>)" +
      styleXfs +
      R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
      R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="1"/></cellXfs>)"
      R"(<cellStyles count="2"><cellStyle name="Normal" xfId="0" builtinId="0"/>)"
      R"(<cellStyle name="Good" xfId="1" builtinId="26"/></cellStyles>)";
  const Package saved = OpenSave(MinimalWorkbook(
      R"(<sheetData><row r="1"><c r="A1" s="1"><v>1</v></c></row></sheetData>)", styles));
  EXPECT_EQ(Element(saved.ReadPart(kStylesPart), "cellStyleXfs"), styleXfs);
}

// Frozen panes keep the selection of every pane while the model shows the same one; a selection
// the model changed is written into the active pane.
TEST_F(FileFidelityTest, FrozenPanesKeepTheirSelections) {
  const std::string views =
      R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0">)"
      R"(<pane xSplit="1" ySplit="1" topLeftCell="B2" activePane="bottomRight" state="frozen"/>)"
      R"(<selection pane="topRight" activeCell="B1" sqref="B1"/>)"
      R"(<selection pane="bottomLeft" activeCell="A2" sqref="A2"/>)"
      R"(<selection pane="bottomRight" activeCell="C3" sqref="C3"/>)"
      R"(</sheetView></sheetViews>)";
  const std::string bytes =
      MinimalWorkbook(views + R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)");
  EXPECT_EQ(Element(OpenSave(bytes).ReadPart(kSheetPart), "sheetViews"), views);

  const std::string changed = Element(
      OpenSave(bytes, [](Worksheet& sheet) { sheet.Range("D4")->Select(); }).ReadPart(kSheetPart),
      "sheetViews");
  EXPECT_NE(changed.find(R"(<selection pane="bottomRight" activeCell="D4" sqref="D4"/>)"),
            std::string::npos)
      << changed;
  EXPECT_EQ(changed.find("topRight"), std::string::npos) << changed;
}

// Cells that only carry a validation stay out of the cell data: no empty cells, no rows.
TEST_F(FileFidelityTest, AValidationMakesNoCells) {
  const std::string bytes = MinimalWorkbook(
      R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)"
      R"(<dataValidations count="1"><dataValidation type="whole" operator="between" sqref="B1:B3">)"
      R"(<formula1>1</formula1><formula2>9</formula2></dataValidation></dataValidations>)");
  const std::string sheet = OpenSave(bytes).ReadPart(kSheetPart);
  EXPECT_EQ(Element(sheet, "sheetData"),
            R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)");
  EXPECT_NE(sheet.find(R"(sqref="B1:B3")"), std::string::npos) << sheet;
}

// A column with a format and no width of its own keeps its format.
TEST_F(FileFidelityTest, AColumnWithAFormatAndNoWidthStays) {
  const std::string styles =
      R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font>)"
      R"(<font><b/><sz val="11"/><name val="Calibri"/></font></fonts>)"
      R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
      R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
      R"(<borders count="1"><border/></borders>)"
      R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
      R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>)";
  for (const char* col : {R"(<col min="2" max="2" style="1"/>)",
                          R"(<col min="2" max="3" style="1" customFormat="1"/>)"}) {
    SCOPED_TRACE(col);
    bool bold = false;
    const std::string sheet =
        OpenSave(
            MinimalWorkbook(std::string("<cols>") + col +
                                R"(</cols><sheetData><row r="1"><c r="A1"><v>1</v></c>)"
                                R"(</row></sheetData>)",
                            styles),
            [&](Worksheet& sheet) { bold = automation::CBool(sheet.Range("B5")->Font()->Bold()); })
            .ReadPart(kSheetPart);
    EXPECT_TRUE(bold);
    EXPECT_NE(Element(sheet, "cols").find(R"(min="2")"), std::string::npos) << sheet;
    EXPECT_NE(Element(sheet, "cols").find(R"(style=")"), std::string::npos) << sheet;
  }
}

// The dimension is written in the cell form, also when a cell sits in the last column.
TEST_F(FileFidelityTest, TheDimensionIsWrittenAsCells) {
  struct Case {
    const char* cells;
    const char* dimension;
  } const cases[] = {
      {R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="3"><c r="XFD3"><v>2</v></c></row>)",
       R"(<dimension ref="A1:XFD3"/>)"},
      {R"(<row r="2"><c r="B2"><v>1</v></c></row>)", R"(<dimension ref="B2"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells);
    const std::string sheet =
        OpenSave(MinimalWorkbook(std::string("<sheetData>") + c.cells + "</sheetData>"))
            .ReadPart(kSheetPart);
    EXPECT_EQ(Element(sheet, "dimension"), c.dimension);
  }
}

// The last column holds only what Excel keeps there: a border cleared along whole rows (as the
// designer clears a group's edges) makes no cell in it, a border drawn there does, and an
// insert that shifts cells right pushes a formatted cell of the last column off the sheet.
TEST_F(FileFidelityTest, TheLastColumnHoldsOnlyWhatExcelKeeps) {
  struct Case {
    const char* what;
    std::function<void(Worksheet&)> edit;
    const char* dimension;
  } const cases[] = {
      {"a cleared edge",
       [](Worksheet& sheet) {
         for (long index : {xlEdgeLeft, xlEdgeRight, xlEdgeBottom})
           sheet.Rows(2)->Borders(index)->SetLineStyle(xlNone);
         sheet.Rows(2)->Borders(xlEdgeTop)->SetLineStyle(xlDash);
       },
       R"(<dimension ref="A1"/>)"},
      {"a drawn edge",
       [](Worksheet& sheet) { sheet.Rows(2)->Borders(xlEdgeRight)->SetLineStyle(xlContinuous); },
       R"(<dimension ref="A1:XFD2"/>)"},
      {"an insert",
       [](Worksheet& sheet) {
         sheet.Range("XFD2")->Interior()->SetColorIndex(6);
         sheet.Range("B2:B3")->Insert(xlToRight);
       },
       R"(<dimension ref="A1"/>)"},
  };
  const std::string bytes =
      MinimalWorkbook(R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string sheet = OpenSave(bytes, c.edit).ReadPart(kSheetPart);
    EXPECT_EQ(Element(sheet, "dimension"), c.dimension);
  }
}

// The text of the first element of a part with that name ("" when there is none).
std::string Text(const std::string& xml, const std::string& name) {
  const std::string element = Element(xml, name);
  const std::size_t open = element.find('>');
  const std::size_t close = element.rfind("</");
  return open == std::string::npos || close == std::string::npos || close < open
             ? std::string()
             : element.substr(open + 1, close - open - 1);
}

// A workbook made new records who made it and when, and lists its sheets; each save records who
// saved it and when. A workbook from outside keeps what its file says of it, but the save.
TEST_F(FileFidelityTest, WorkbooksRecordWhoMadeAndSavedThem) {
  auto& clock = machine_->clock();
  const std::string made = CorePropertyTime(clock.Now());
  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Add();
  clock.Advance(3600 * 1000);
  const std::string path = system::JoinPath(folder_, "New.xlsx");
  book->SaveAs(path);
  book->Close(false);
  const std::string saved = CorePropertyTime(clock.Now());
  const Package fresh = Package::Open(machine_->files(), path);
  const auto corePart = fresh.RelatedPart("", schemas::kCorePropertiesRelationship);
  ASSERT_TRUE(corePart);
  const std::string core = fresh.ReadPart(*corePart);
  EXPECT_EQ(Text(core, "dc:creator"), machine_->userName());
  EXPECT_EQ(Text(core, "cp:lastModifiedBy"), machine_->userName());
  EXPECT_EQ(Text(core, "dcterms:created"), made);
  EXPECT_EQ(Text(core, "dcterms:modified"), saved);
  const auto appPart = fresh.RelatedPart("", schemas::kExtendedPropertiesRelationship);
  ASSERT_TRUE(appPart);
  EXPECT_NE(fresh.ReadPart(*appPart).find("<vt:lpstr>Sheet1</vt:lpstr><vt:lpstr>Sheet2</vt:lpstr>"
                                          "<vt:lpstr>Sheet3</vt:lpstr>"),
            std::string::npos);

  // The same workbook opened again, as a file from outside, by another user.
  std::string bytes = machine_->files().ReadFile(path);
  clock.Advance(3600 * 1000);
  const Package again = OpenSave(bytes);
  const std::string resaved = again.ReadPart(*corePart);
  EXPECT_EQ(Text(resaved, "dc:creator"), machine_->userName());
  EXPECT_EQ(Text(resaved, "dcterms:created"), made);
  EXPECT_EQ(Text(resaved, "dcterms:modified"), CorePropertyTime(clock.Now()));
  EXPECT_EQ(again.ReadPart(*appPart), fresh.ReadPart(*appPart));
}

// A value that is not a number in a number cell still refuses the file, naming its part.
TEST_F(FileFidelityTest, ANumberThatIsNotOneIsStillRefused) {
  const std::string original = system::JoinPath(folder_, "Bad.xlsx");
  const std::string bytes =
      MinimalWorkbook(R"(<sheetData><row r="1"><c r="A1"><v>x1</v></c></row></sheetData>)");
  machine_->files().WriteFile(original, bytes);
  auto excel = fixture_.CreateExcel();
  try {
    excel->Workbooks()->Open(original);
    ADD_FAILURE() << "opened";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), kExcelError);
    EXPECT_NE(error.description().find("sheet1.xml"), std::string::npos) << error.description();
  }
  EXPECT_EQ(machine_->files().ReadFile(original), bytes);
}

}  // namespace
}  // namespace platform::ooxml::excel
