// A workbook made by another office suite, opened through Excel's Workbooks.Open, one other cell
// edited, saved under another name and opened again: each part compared is as it was but for the
// edit. One test per kind of loss that such workbooks suffered.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "MinimalWorkbook.h"
#include "OtherSuiteWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using namespace platform::excel;

// Excel on a test machine with the other suite's workbook on its disk.
class XlsxFidelityTest : public ::testing::Test {
 protected:
  XlsxFidelityTest() : fixture_(machine_.machine()) {
    InstallWorkbookFiles(machine_.machine());
    folder_ = machine_->DocumentsFolder();
    machine_->files().CreateFolders(folder_);
    original_ = system::JoinPath(folder_, "Other.xlsx");
    saved_ = system::JoinPath(folder_, "Saved.xlsx");
    machine_->files().WriteFile(original_, ooxml_excel_testing::OtherSuiteWorkbook());
  }

  // Opens the original, lets `edit` change its sheet, saves it as another file; gives back the
  // original's and the saved file's packages.
  std::pair<Package, Package> OpenEditSave(const std::function<void(Worksheet&)>& edit) {
    CloseReopened();  // an open workbook keeps its file from being saved over by another Excel
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(original_);
    edit(*book->Worksheets()->Item(1));
    book->SaveAs(saved_);
    book->Close(false);
    return {Package::FromBytes(machine_->files().ReadFile(original_)),
            Package::FromBytes(machine_->files().ReadFile(saved_))};
  }

  // The saved workbook opened again.
  std::shared_ptr<Worksheet> Reopened() {
    CloseReopened();
    excel_ = fixture_.CreateExcel();
    reopened_ = excel_->Workbooks()->Open(saved_);
    return reopened_->Worksheets()->Item(1);
  }

  void CloseReopened() {
    if (reopened_) reopened_->Close(false);
    reopened_.reset();
  }

  static void EditOtherCell(Worksheet& sheet) { sheet.Range("A7")->SetValue(Variant("edited")); }

  testing_support::TestMachine machine_;
  testing_support::ExcelFixture fixture_;
  std::shared_ptr<Application> excel_;
  std::shared_ptr<Workbook> reopened_;
  std::string folder_, original_, saved_;
};

constexpr const char* kStylesPart = "xl/styles.xml";
constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";

TEST_F(XlsxFidelityTest, StylesKeepColoursFontsAndFills) {
  const auto [before, after] = OpenEditSave(EditOtherCell);
  const std::string was = before.ReadPart(kStylesPart), is = after.ReadPart(kStylesPart);
  // Fonts by theme, RGB, tint and system colour with family, charset and scheme; fills by RGB,
  // theme and gradient; borders by RGB, theme and automatic colour; the named style an xf is
  // based on, its alignment; the named styles.
  for (const char* part : {"fonts", "fills", "borders", "cellStyleXfs", "cellXfs", "cellStyles"})
    EXPECT_EQ(Element(is, part), Element(was, part)) << part;

  // ColorIndex reads the palette colour nearest to what the file gave.
  auto sheet = Reopened();
  EXPECT_EQ(automation::CDbl(sheet->Range("A1")->Font()->ColorIndex()), 2);       // white by RGB
  EXPECT_EQ(automation::CDbl(sheet->Range("A1")->Interior()->ColorIndex()), 47);  // 4472C4
  EXPECT_EQ(automation::CDbl(sheet->Range("B2")->Font()->ColorIndex()), 55);  // accent 1, darker
  EXPECT_EQ(automation::CDbl(sheet->Range("B4")->Font()->ColorIndex()),
            xlAutomatic);  // system colour
}

TEST_F(XlsxFidelityTest, TheFilesDefaultFontStaysTheDefault) {
  const auto [before, after] = OpenEditSave(EditOtherCell);
  // The new cell has no format of its own: it shows the file's default font, not Arial 10.
  const std::string sheet = after.ReadPart(kSheetPart);
  EXPECT_NE(sheet.find("<c r=\"A7\" t=\"s\">"), std::string::npos);
  auto reopened = Reopened();
  EXPECT_EQ(reopened->Range("A7")->Font()->Name().AsString(), "Liberation Sans");
  EXPECT_EQ(automation::CDbl(reopened->Range("A7")->Font()->Size()), 10);
  EXPECT_EQ(reopened->Range("H20")->Font()->Name().AsString(), "Liberation Sans");
}

TEST_F(XlsxFidelityTest, AnEditChangesOnlyTheAttributeItSets) {
  const auto [before, after] = OpenEditSave([](Worksheet& sheet) {
    sheet.Range("A1")->Font()->SetBold(false);
    sheet.Range("B2")->Interior()->SetColorIndex(6);
  });
  const std::string styles = after.ReadPart(kStylesPart);
  // Header text stays white, underlined and in its family, only no longer bold.
  EXPECT_NE(styles.find("<font><u/><sz val=\"11\"/><color rgb=\"FFFFFFFF\"/><name val=\"Calibri\"/>"
                        "<family val=\"2\"/></font>"),
            std::string::npos);
  EXPECT_NE(styles.find("<fill><patternFill patternType=\"solid\"><fgColor indexed=\"13\"/>"
                        "<bgColor indexed=\"64\"/></patternFill></fill>"),
            std::string::npos);
  auto sheet = Reopened();
  EXPECT_FALSE(sheet->Range("A1")->Font()->Bold().AsBool());
  EXPECT_EQ(automation::CDbl(sheet->Range("A1")->Font()->ColorIndex()), 2);
  EXPECT_EQ(automation::CDbl(sheet->Range("B2")->Interior()->ColorIndex()), 6);
  EXPECT_EQ(automation::CDbl(sheet->Range("B3")->Interior()->ColorIndex()),
            19);  // untouched: theme
}

// Cells without the reference that says where they are: a cell that follows its neighbour in the
// row may go without one (where the cells are, the reopened sheet tells).
std::string WithoutCellReferences(const std::string& xml) {
  return std::regex_replace(xml, std::regex(R"(<c r="[A-Z]+[0-9]+")"), "<c");
}

TEST_F(XlsxFidelityTest, FormulasKeepTheirTextAndLastValue) {
  const auto [before, after] = OpenEditSave(EditOtherCell);
  std::string is = WithoutCellReferences(Element(after.ReadPart(kSheetPart), "sheetData"));
  const std::string row7 = Element(is, "row", "r=\"7\"");
  ASSERT_FALSE(row7.empty());
  is.erase(is.find(row7), row7.size());
  // Shared formula, formula without a stored result, text and error results; rows with their
  // heights, custom or not, and hidden.
  EXPECT_EQ(is, WithoutCellReferences(Element(before.ReadPart(kSheetPart), "sheetData")));
  EXPECT_EQ(after.ReadPart("xl/calcChain.xml"), before.ReadPart("xl/calcChain.xml"));

  auto sheet = Reopened();
  EXPECT_EQ(automation::CDbl(sheet->Range("B5")->Value()), 6);
  EXPECT_EQ(sheet->Range("B5")->Formula().AsString(), "=SUM(B2:B4)");
  EXPECT_EQ(sheet->Range("D4")->Formula().AsString(), "=B4*2");
  EXPECT_TRUE(sheet->Range("C5")->Value().IsEmpty());
  EXPECT_EQ(sheet->Range("C5")->Formula().AsString(), "=B5*2");
  EXPECT_EQ(sheet->Range("D5")->Value().AsString(), "n=6");
  EXPECT_EQ(sheet->Range("A8")->Formula().AsString(), "8");
}

TEST_F(XlsxFidelityTest, AValueOverAFormulaEndsItAndTheChainThatNamesIt) {
  const auto [before, after] = OpenEditSave([](Worksheet& sheet) {
    sheet.Range("D2")->SetValue(Variant(10.0));  // the first cell of the shared formula
  });
  EXPECT_FALSE(after.HasPart("xl/calcChain.xml"));
  const std::string sheet = after.ReadPart(kSheetPart);
  EXPECT_NE(sheet.find("<c r=\"D2\"><v>10</v></c>"), std::string::npos);
  // The rest of the group keeps its formula, a group of its own.
  EXPECT_NE(sheet.find(R"(<c r="D3"><f t="shared" ref="D3:D4" si="0">B3*2</f><v>4</v></c>)"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find(R"(<c r="D4"><f t="shared" si="0"/><v>6</v></c>)"), std::string::npos);
}

TEST_F(XlsxFidelityTest, RichTextAndPhoneticHintsStayUntilTheTextIsSet) {
  const auto [before, after] = OpenEditSave(EditOtherCell);
  const std::string was = before.ReadPart("xl/sharedStrings.xml");
  const std::string is = after.ReadPart("xl/sharedStrings.xml");
  std::string items = was.substr(was.find("<si>"));
  items.erase(items.find("</sst>"));
  EXPECT_NE(is.find(items + "<si><t>edited</t></si></sst>"), std::string::npos) << is;
  EXPECT_EQ(Reopened()->Range("B1")->Value().AsString(), "Red total");

  // Setting the text makes it plain, as Excel does.
  const auto [unused, set] =
      OpenEditSave([](Worksheet& sheet) { sheet.Range("B1")->SetValue(Variant("Red total")); });
  EXPECT_EQ(set.ReadPart("xl/sharedStrings.xml").find("<rPh"), std::string::npos);
  EXPECT_EQ(Reopened()->Range("B1")->Value().AsString(), "Red total");
}

TEST_F(XlsxFidelityTest, ColumnsKeepTheirWidthsAsGiven) {
  const auto [before, after] = OpenEditSave(EditOtherCell);
  // A narrow column is not hidden, a hidden one stays hidden, one with only a format gets no
  // width.
  EXPECT_EQ(Element(after.ReadPart(kSheetPart), "cols"),
            "<cols><col min=\"1\" max=\"1\" width=\"0.5\" customWidth=\"1\"/>"
            "<col min=\"2\" max=\"2\" width=\"14.7109375\" customWidth=\"1\"/>"
            "<col min=\"3\" max=\"3\" width=\"12\" hidden=\"1\" customWidth=\"1\"/>"
            "<col min=\"5\" max=\"5\" style=\"2\"/></cols>");
  auto sheet = Reopened();
  EXPECT_EQ(automation::CDbl(sheet->Range("B1")->ColumnWidth()), 14);
  EXPECT_EQ(automation::CDbl(sheet->Range("C1")->ColumnWidth()), 0);
}

TEST_F(XlsxFidelityTest, CommentsKeepAuthorRichTextAndBox) {
  const auto [before, after] = OpenEditSave([](Worksheet& sheet) {
    EditOtherCell(sheet);
    sheet.Range("E2")->AddComment("mine");
  });
  const std::string was = before.ReadPart("xl/comments1.xml");
  const std::string is = after.ReadPart("xl/comments1.xml");
  // The new comment is the machine's user's.
  EXPECT_NE(is.find("<authors><author>user</author><author>Ann Other</author></authors>"),
            std::string::npos);
  EXPECT_NE(is.find("<comment ref=\"E2\" authorId=\"0\">"), std::string::npos);
  EXPECT_NE(is.find("<comment ref=\"B5\" authorId=\"1\">" + Element(was, "text") + "</comment>"),
            std::string::npos);
  const std::string vml = after.ReadPart("xl/drawings/vmlDrawing1.vml");
  // The note keeps its box (colours, position) but for its shape id, now the second.
  std::string shape = Element(before.ReadPart("xl/drawings/vmlDrawing1.vml"), "v:shape");
  shape.replace(shape.find("_x0000_s1025"), 12, "_x0000_s1026");
  EXPECT_NE(vml.find(shape), std::string::npos) << vml;
  auto sheet = Reopened();
  EXPECT_EQ(sheet->Range("B5")->Comment()->Text(), "Ann Other:\nthe total");
  EXPECT_EQ(sheet->Range("B5")->Comment()->Shape()->Width(), 150);
}

TEST_F(XlsxFidelityTest, AnEncryptedWorkbookIsRefusedAsProtected) {
  const std::string path = system::JoinPath(folder_, "Locked.xlsx");
  const std::string bytes = ooxml_testing::EncryptedOfficeFile();
  machine_->files().WriteFile(path, bytes);
  auto excel = fixture_.CreateExcel();
  try {
    excel->Workbooks()->Open(path);
    FAIL() << "opened";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), kExcelError);
    EXPECT_NE(error.description().find("is protected by a password"), std::string::npos);
  }
  EXPECT_EQ(machine_->files().ReadFile(path), bytes);
  // A compound file without an encrypted package is not a workbook of ours, and says so.
  machine_->files().WriteFile(path, bytes.substr(0, 512));
  try {
    excel->Workbooks()->Open(path);
    FAIL() << "opened";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.description().find("password"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
