// A workbook as another suite writes it opens, and what the model does not understand (theme,
// drawing, printer settings, conditional formats, merged cells, page setup, frozen panes, named
// cell styles and differential formats, alignment) is written back unchanged.
#include <gtest/gtest.h>

#include "ForeignWorkbook.h"
#include "WorkbookCompare.h"
#include "ZipFixture.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// A missing cell throws, so a test stops at this lookup with a message instead of reading through
// a null pointer; the sheet is looked up by name on every call.
const Cell& At(const WorkbookModel& model, std::string_view sheet, long row, long column) {
  const Cell* cell = model.FindSheet(sheet)->FindCell(row, column);
  if (!cell) throw std::runtime_error("no cell");
  return *cell;
}

// The file lists "Report" first and the hidden "Data" sheet second, and it is the second sheet
// that is active, so the checks below cover sheet order, visibility and the active sheet's id
// apart from one another.
TEST(ForeignWorkbook, OpensWithItsValuesFormatsAndNames) {
  const auto model = ReadWorkbook(ooxml_excel_testing::ForeignWorkbook());
  ASSERT_EQ(model->sheets().size(), 2u);
  const SheetModel& report = *model->sheets()[0];
  EXPECT_EQ(report.name, "Report");
  EXPECT_EQ(report.codeName, "shtReport");
  EXPECT_EQ(model->sheets()[1]->visible, xlSheetHidden);
  EXPECT_EQ(model->activeSheet, model->sheets()[1]->id());
  EXPECT_EQ(report.activeRow, 3);
  EXPECT_EQ(report.activeColumn, 2);

  // Each kind of cell the file writes comes back as one CellValue: a shared text, a rich text, the
  // cached result of a formula (the formula itself is not evaluated), an inline text whose angle
  // brackets were escaped in the XML, a boolean, and an error, which compares equal to its display
  // text.
  EXPECT_TRUE(ooxml_excel_testing::SameValue(At(*model, "Report", 1, 1).value,
                                             CellValue(std::string("Name"))));
  EXPECT_TRUE(ooxml_excel_testing::SameValue(At(*model, "Report", 1, 2).value,
                                             CellValue(std::string("Bold & plain"))));
  EXPECT_TRUE(ooxml_excel_testing::SameValue(At(*model, "Report", 2, 2).value,
                                             CellValue(6.28318)));  // the formula's value
  EXPECT_TRUE(ooxml_excel_testing::SameValue(At(*model, "Report", 2, 3).value,
                                             CellValue(std::string("inline <text>"))));
  EXPECT_TRUE(ooxml_excel_testing::SameValue(At(*model, "Report", 2, 4).value, CellValue(true)));
  EXPECT_TRUE(ooxml_excel_testing::SameValue(At(*model, "Report", 2, 5).value,
                                             CellValue(std::string("#DIV/0!"))));
  EXPECT_TRUE(ooxml_excel_testing::SameValue(At(*model, "Report", 3, 2).value,
                                             CellValue(std::string("ab"))));
  EXPECT_TRUE(ooxml_excel_testing::SameValue(At(*model, "Report", 4, 1).value, CellValue(-0.0025)));
  // Row heights and column widths are read from the sheet's row and column records; the width is
  // optional and is dereferenced here because column 2 has one.
  EXPECT_EQ(model->FindSheet("Report")->rows().at(4).height, 30.0);
  EXPECT_EQ(*model->FindSheet("Report")->columns().at(2).width, 20.0);

  // A cell holds a style index into the workbook's style table, and Get resolves it to the
  // combined number format, font, fill and borders of that entry.
  const CellStyle& styled = model->styles().Get(At(*model, "Report", 2, 1).style);
  EXPECT_EQ(styled.numberFormat, "0.000");
  EXPECT_TRUE(styled.font.bold);
  EXPECT_TRUE(styled.font.strikethrough);
  EXPECT_EQ(styled.font.color.index, 3);
  EXPECT_EQ(styled.interior.color.index, 6);
  EXPECT_EQ(styled.interior.pattern, xlSolid);
  EXPECT_EQ(styled.border(Edge::Left).lineStyle, xlContinuous);
  EXPECT_EQ(styled.border(Edge::Top).lineStyle, xlDash);
  EXPECT_EQ(styled.border(Edge::Top).weight, xlMedium);
  EXPECT_EQ(model->styles().Get(At(*model, "Report", 3, 1).style).numberFormat, "m/d/yyyy");

  // The comment's text keeps its author line before the note, and its box size and visibility come
  // from the drawing that shapes it.
  const Cell& noted = At(*model, "Data", 2, 2);
  EXPECT_TRUE(ooxml_excel_testing::SameValue(noted.value, CellValue(7.0)));
  ASSERT_TRUE(noted.comment());
  EXPECT_EQ(noted.comment()->text, "Someone:\nseven");
  EXPECT_EQ(noted.comment()->width, 144);
  EXPECT_EQ(noted.comment()->height, 79.5);
  EXPECT_TRUE(noted.comment()->visible);

  // The workbook has exactly one custom property. Names are found by their text: a sheet-scoped
  // name such as the print area carries its sheet as a prefix, and FormatTarget renders the stored
  // reference back as an absolute A1 formula.
  ASSERT_EQ(model->properties()->entries().size(), 1u);
  EXPECT_EQ(model->properties()->entries()[0].record.value.AsString(), "Orders.xlt");
  EXPECT_EQ(model->FormatTarget(model->FindNameByText("Total")->refersTo), "=Data!$B$2");
  EXPECT_EQ(model->FormatTarget(model->FindNameByText("Report!_xlnm.Print_Area")->refersTo),
            "=Report!$A$1:$C$10");
}

// Reading and then writing must carry over, unchanged, the parts and attributes the model has no
// fields for.
TEST(ForeignWorkbook, WritesBackWhatTheModelDoesNotUnderstand) {
  const std::string original = ooxml_excel_testing::ForeignWorkbook();
  const auto model = ReadWorkbook(original);
  const std::string bytes = WriteWorkbook(*model, WorkbookKind::Workbook);
  const Package before = Package::FromBytes(original);
  const Package after = Package::FromBytes(bytes);
  // These parts are compared byte for byte, so any re-serialisation of them, even one that means
  // the same, fails the test.
  for (const char* part : {"xl/theme/theme1.xml", "xl/drawings/drawing1.xml", "xl/media/image1.png",
                           "xl/printerSettings/printerSettings1.bin", "docProps/core.xml"}) {
    ASSERT_TRUE(after.HasPart(part)) << part;
    EXPECT_EQ(after.ReadPart(part), before.ReadPart(part)) << part;
  }
  // The calculation chain still names the formulas the workbook has.
  EXPECT_EQ(after.ReadPart("xl/calcChain.xml"), before.ReadPart("xl/calcChain.xml"));

  // Unknown worksheet elements and attributes are kept verbatim, including the
  // markup-compatibility prefix that makes x14ac attributes optional to readers.
  const std::string sheet = after.ReadPart("xl/worksheets/sheet1.xml");
  for (const char* kept :
       {"<sheetPr codeName=\"shtReport\"><tabColor rgb=\"FF00B050\"/></sheetPr>",
        "state=\"frozen\"", "x14ac:dyDescent=\"0.25\"", "<mergeCell ref=\"C4:E4\"/>",
        "<cfRule type=\"cellIs\" dxfId=\"0\"", "<hyperlink ref=\"A1\" r:id=\"rId2\"/>",
        "<pageSetup paperSize=\"9\"", "<drawing r:id=\"rId1\"/>", "mc:Ignorable=\"x14ac\""})
    EXPECT_NE(sheet.find(kept), std::string::npos) << kept;
  // SpreadsheetML fixes the order of a worksheet's child elements, so kept elements must be put
  // back in their schema positions, not appended at the end.
  EXPECT_LT(sheet.find("<mergeCells"), sheet.find("<conditionalFormatting"));
  EXPECT_LT(sheet.find("<pageSetup"), sheet.find("<drawing"));
  // The drawing stays at relationship rId1, and the hyperlink keeps rId2 with its external target,
  // so the r:id values kept in the sheet XML still resolve.
  const Relationships& relationships = after.RelationshipsOf("xl/worksheets/sheet1.xml");
  EXPECT_EQ(after.TargetPart("xl/worksheets/sheet1.xml", *relationships.Find("rId1")),
            "xl/drawings/drawing1.xml");
  EXPECT_EQ(relationships.Find("rId2")->target, "https://example.com/");

  // Differential formats stay in order, because the kept cfRule points at dxfId 0.
  const std::string styles = after.ReadPart("xl/styles.xml");
  for (const char* kept :
       {"<dxf><font><color rgb=\"FF9C0006\"/></font></dxf>", "<alignment wrapText=\"1\"/>",
        "defaultTableStyle=\"TableStyleMedium2\""})
    EXPECT_NE(styles.find(kept), std::string::npos) << kept;
  const std::string workbook = after.ReadPart("xl/workbook.xml");
  for (const char* kept :
       {"<calcPr calcId=\"191029\"/>", "<fileVersion appName=\"xl\"", "windowWidth=\"28800\""})
    EXPECT_NE(workbook.find(kept), std::string::npos) << kept;

  const std::string custom = after.ReadPart("docProps/custom.xml");
  EXPECT_NE(custom.find("<vt:clsid>{00000000-0000-0000-0000-000000000001}</vt:clsid>"),
            std::string::npos);

  // And it reads as the same workbook.
  ooxml_excel_testing::ExpectSameWorkbook(*model, *ReadWorkbook(bytes));
}

// The copy is inserted at position 2 and is written as sheet3.xml. Its drawing is duplicated as
// drawing2.xml, while the printer settings stay with the original only, which leaves the copy
// exactly two relationships.
TEST(ForeignWorkbook, SheetsDeletedOrCopiedTakeTheirPartsAlong) {
  auto model = ReadWorkbook(ooxml_excel_testing::ForeignWorkbook());
  const SheetId report = model->FindSheet("Report")->id();
  model->CopySheet(report, 2);
  // The copy keeps its merges and conditional formats, takes the drawing and the hyperlink under
  // relationships of its own, and leaves the printer settings to the original.
  Package copied = Package::FromBytes(WriteWorkbook(*model, WorkbookKind::Workbook));
  // Saving the written package again and reading it must give the model that was written.
  const auto reread = ReadWorkbook(copied.Save());
  ooxml_excel_testing::ExpectSameWorkbook(*model, *reread);
  const std::string copy = copied.ReadPart("xl/worksheets/sheet3.xml");
  EXPECT_NE(copy.find("<mergeCell ref=\"C4:E4\"/>"), std::string::npos);
  const Relationships& own = copied.RelationshipsOf("xl/worksheets/sheet3.xml");
  const Relationship* drawing = own.FindByType(schemas::kDrawingRelationship);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(drawing->target, "../drawings/drawing2.xml");
  EXPECT_NE(copy.find("<drawing r:id=\"" + drawing->id + "\"/>"), std::string::npos) << copy;
  EXPECT_EQ(own.items().size(), 2u);  // the drawing and the link

  // Deleting the original drops its drawing and printer settings. The image stays because the
  // copy's drawing still uses it, and the theme belongs to the workbook, not to a sheet.
  model->DeleteSheet(report);
  const Package after = Package::FromBytes(WriteWorkbook(*model, WorkbookKind::Workbook));
  EXPECT_FALSE(after.HasPart("xl/drawings/drawing1.xml"));
  EXPECT_TRUE(after.HasPart("xl/drawings/drawing2.xml"));
  EXPECT_TRUE(after.HasPart("xl/media/image1.png"));  // the copy's picture
  EXPECT_FALSE(after.HasPart("xl/printerSettings/printerSettings1.bin"));
  EXPECT_TRUE(after.HasPart("xl/theme/theme1.xml"));
  // The copy and "Data" remain.
  EXPECT_EQ(ReadWorkbook(after.Save())->sheets().size(), 2u);
}

}  // namespace
}  // namespace platform::ooxml::excel
