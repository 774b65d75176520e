// A template as the system makes them survives being written and read: a row group with its
// dashed border and named data cells, comments with their size, formats, a validation list,
// custom properties of every type, a hidden backup sheet with its own names.
#include <gtest/gtest.h>

#include "ForeignWorkbook.h"
#include "WorkbookCompare.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PartStream.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;
using automation::Variant;

std::unique_ptr<WorkbookModel> TemplateModel() {
  auto model = std::make_unique<WorkbookModel>();
  SheetModel& data = model->AddSheet("Data");
  data.codeName = "shtData";
  SheetModel& backup = model->AddSheet("Qarn Duplicate of Data");
  backup.visible = xlSheetHidden;
  SheetModel& secret = model->AddSheet("Secret");
  secret.visible = xlSheetVeryHidden;
  model->activeSheet = data.id();
  StyleTable& styles = model->styles();

  // The row group: label row 5 with a dashed top border, data row 6, closing row 7.
  CellStyle dashed;
  dashed.border(Edge::Top) = {xlDash, xlThin, {xlAutomatic}};
  data.Row(5).style = styles.Intern(dashed);
  data.GetOrCreateCell(5, 3).value = std::string("Amount");
  CellStyle date;
  date.numberFormat = "m/d/yyyy h:mm";
  date.font.bold = true;
  data.GetOrCreateCell(6, 3).value = 45000.5;
  data.GetOrCreateCell(6, 3).style = styles.Intern(date);
  CellStyle struck;
  struck.font = {"Courier New", 12, false, true, true, {3}};
  data.GetOrCreateCell(6, 4).value = std::string("\xC3\x84rger & <Co> \"quoted\"");
  data.GetOrCreateCell(6, 4).style = styles.Intern(struck);
  data.GetOrCreateCell(6, 5).value = true;
  data.GetOrCreateCell(6, 8).value = false;
  CellStyle solid;
  solid.interior = {{6}, xlSolid, {xlAutomatic}};
  data.GetOrCreateCell(6, 6).value = -1.5e-7;
  data.GetOrCreateCell(6, 6).style = styles.Intern(solid);
  CellStyle pattern;
  pattern.interior = {{36}, 17, {5}};
  pattern.numberFormat = "#,##0.00 \"EUR\";[Red]-#,##0.00";
  data.GetOrCreateCell(6, 7).value = 1234567.125;
  data.GetOrCreateCell(6, 7).style = styles.Intern(pattern);
  CellStyle boxed;
  boxed.border(Edge::Left) = {xlContinuous, xlMedium, {10}};
  boxed.border(Edge::Right) = {xlContinuous, xlThick, {xlAutomatic}};
  boxed.border(Edge::Bottom) = {xlDouble, xlThick, {xlAutomatic}};
  boxed.border(Edge::DiagonalUp) = {xlDot, xlThin, {4}};
  boxed.numberFormat = "@";
  data.GetOrCreateCell(7, 3).style = styles.Intern(boxed);
  data.Row(6).height = 30;
  data.Row(9).style = styles.Intern(solid);  // a formatted row without cells

  // Texts that XML cannot carry as they stand.
  data.GetOrCreateCell(1, 1).value = std::string(" two\nlines\r\n\x01 _x0041_ ");
  data.GetOrCreateCell(1, 2).value = std::string("Amount");  // shared with C5
  data.GetOrCreateCell(1, 3).value = std::string();

  data.FindCell(6, 3)->Extras().comment = CellComment{"Field: Amount", 150, 80.25, true};
  data.FindCell(1, 1)->Extras().comment = CellComment{"plain & <simple>"};
  CellValidation list;
  list.type = xlValidateList;
  list.formula1 = "Yes,No,\"Maybe\"";
  list.inputTitle = "Choose";
  list.inputMessage = "One of the list";
  list.errorMessage = "Not in the list";
  list.alertStyle = xlValidAlertWarning;
  list.inCellDropdown = false;
  for (long row = 6; row <= 8; ++row) data.GetOrCreateCell(row, 4).Extras().validation = list;
  CellValidation range = list;
  range.formula1 = "=$A$1:$A$3";
  data.GetOrCreateCell(7, 5).Extras().validation = range;
  CellValidation whole;
  whole.type = xlValidateWholeNumber;
  whole.op = 5;
  whole.formula1 = "10";
  data.GetOrCreateCell(7, 6).Extras().validation = whole;

  data.Column(3).width = 20.5;
  for (long c = 4; c <= 6; ++c) data.Column(c) = ColumnData{styles.Intern(boxed), 12};
  data.Column(10).width = 0;
  data.Column(11).style = styles.Intern(solid);
  data.selection = {Area{6, 3, 7, 4}, Area::Cell(9, 1)};
  data.activeRow = 6;
  data.activeColumn = 3;

  backup.GetOrCreateCell(6, 3).value = 17.0;
  backup.codeName = "Sheet9";

  model->DefineName(0, "QarnGroup0", Reference{data.id(), {Area::Rows(5, 7)}});
  model->DefineName(0, "Amount", Reference{data.id(), {Area::Cell(6, 3)}});
  model->DefineName(0, "Columns", Reference{data.id(), {Area::Columns(3, 4), Area::Cell(1, 1)}});
  const NameId rows = model->DefineName(0, "QarnRows1", Reference{data.id(), {Area::Rows(6, 6)}});
  model->FindName(rows)->visible = false;
  model->DefineName(0, "Rate", std::string("=0.5"));
  model->DefineName(backup.id(), "QarnGroup0", Reference{backup.id(), {Area::Rows(5, 7)}});
  model->DefineName(backup.id(), "Amount", Reference{backup.id(), {Area::Cell(6, 3)}});

  auto& properties = *model->properties();
  using namespace platform::office;
  properties.Put({"UseFromExcel", msoPropertyTypeBoolean, Variant(true)});
  properties.Put({"UseFromQarn", msoPropertyTypeBoolean, Variant(false)});
  properties.Put({"QarnGroup0", msoPropertyTypeNumber, Variant(std::int32_t{-42})});
  properties.Put({"Ratio", msoPropertyTypeFloat, Variant(2.5)});
  properties.Put({"Generated", msoPropertyTypeDate, Variant(automation::Date{45000.25})});
  properties.Put({"Template", msoPropertyTypeString, Variant("Orders & <More>.xlt")});
  properties.Put({"Linked", msoPropertyTypeString, Variant("x"), true, "Amount"});
  return model;
}

TEST(WorkbookRoundTrip, KeepsWhatTheSystemWrites) {
  const auto model = TemplateModel();
  const std::string bytes = WriteWorkbook(*model, WorkbookKind::Template);
  const auto read = ReadWorkbook(bytes);
  ooxml_excel_testing::ExpectSameWorkbook(*model, *read);

  // Written again from what was read, the same workbook comes back.
  const auto again = ReadWorkbook(WriteWorkbook(*read, WorkbookKind::Workbook));
  ooxml_excel_testing::ExpectSameWorkbook(*model, *again);

  // The kind follows the file: a template, then a workbook.
  EXPECT_EQ(Package::FromBytes(bytes).ContentTypeOf("xl/workbook.xml"),
            "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");
}

// A sheet larger than a chunk of the stream that writes it, with more texts than the shared
// strings' table first has room for, each text many cells show written once.
TEST(WorkbookRoundTrip, ALargeSheetKeepsEveryCellAndWritesEachTextOnce) {
  WorkbookModel model;
  SheetModel& sheet = model.AddSheet("Data");
  model.activeSheet = sheet.id();
  constexpr long kRows = 6000;
  for (long row = 1; row <= kRows; ++row) {
    sheet.GetOrCreateCell(row, 1).value = "Customer " + std::to_string(row);
    sheet.GetOrCreateCell(row, 2).value = "Town " + std::to_string(row % 7);
    sheet.GetOrCreateCell(row, 3).value = row / 8.0;
  }
  const std::string bytes = WriteWorkbook(model, WorkbookKind::Workbook);
  ooxml_excel_testing::ExpectSameWorkbook(model, *ReadWorkbook(bytes));
  const Package package = Package::FromBytes(bytes);
  EXPECT_GT(package.ReadPart("xl/worksheets/sheet1.xml").size(), PartStream::kChunk);
  EXPECT_NE(package.ReadPart("xl/sharedStrings.xml")
                .find("count=\"" + std::to_string(2 * kRows) + "\" uniqueCount=\"" +
                      std::to_string(kRows + 7) + "\""),
            std::string::npos);
}

TEST(WorkbookRoundTrip, ChangedWorkbookDropsWhatItNoLongerHas) {
  auto model = ReadWorkbook(WriteWorkbook(*TemplateModel(), WorkbookKind::Template));
  // Comments removed, a sheet deleted, another copied: no stale part stays behind.
  SheetModel& data = *model->FindSheet("Data");
  for (auto&& [row, cells] : data.rows())
    for (Cell& cell : cells.cells)
      if (cell.comment()) cell.Extras().comment.reset();
  model->DeleteSheet(model->FindSheet("Secret")->id());
  model->CopySheet(data.id(), 0);
  const std::string bytes = WriteWorkbook(*model, WorkbookKind::Workbook);
  const Package package = Package::FromBytes(bytes);
  for (const std::string& part : package.PartNames()) {
    EXPECT_EQ(part.find("comments"), std::string::npos) << part;
    EXPECT_EQ(part.find("vmlDrawing"), std::string::npos) << part;
  }
  const auto read = ReadWorkbook(bytes);
  ooxml_excel_testing::ExpectSameWorkbook(*model, *read);
  EXPECT_EQ(read->sheets().front()->name, "Data (2)");
}

// The data cell of a field written back has ColorIndex xlNone and then Pattern xlSolid: it is
// saved as no fill (not as a solid fill in the automatic colour, which shows black) and opens
// again without colour.
TEST(WorkbookRoundTrip, SolidWithoutColourIsNoFill) {
  WorkbookModel model;
  SheetModel& sheet = model.AddSheet("Sheet1");
  CellStyle writtenBack;
  writtenBack.interior = {{xlColorIndexNone}, xlSolid, {xlAutomatic}};
  writtenBack.numberFormat = "@";
  sheet.GetOrCreateCell(5, 2).style = model.styles().Intern(writtenBack);
  const auto read = ReadWorkbook(WriteWorkbook(model, WorkbookKind::Template));
  const Cell* cell = read->sheets().front()->FindCell(5, 2);
  ASSERT_NE(cell, nullptr);
  const CellStyle& style = read->styles().Get(cell->style);
  EXPECT_EQ(style.numberFormat, "@");
  EXPECT_EQ(style.interior.color.index, xlColorIndexNone);
  EXPECT_EQ(style.interior.pattern, xlNone);
}

}  // namespace
}  // namespace platform::ooxml::excel
