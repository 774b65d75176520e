/*
 * Tests of Range: values written and read as arrays, held ranges and names following inserted or
 * deleted rows, and inserts that take the format above or paste copied rows. They also cover
 * borders, fonts and fills, comments and validation, address geometry, and a large write. Copy
 * mode, set by Copy on rows, decides whether a later Insert pastes the copied rows; the insert
 * then ends copy mode. The multi-block test builds two workbooks and compares one insert of all
 * blocks against the blocks inserted one by one from the bottom.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Array;
using automation::Bound;
using automation::Variant;

TEST_F(ExcelTest, ValuesGoInOneAssignmentAndComeBackAsArrays) {
  Array column(Bound{1, 3}, Bound{1, 1});
  column(1, 1) = Variant("a");
  column(2, 1) = Variant("2");
  column(3, 1) = Variant();
  // The three array elements fill B10:B12, and the Empty one leaves B12 empty. The text "2" is
  // stored as the number 2.
  sheet->Range("B10:B13")->SetValue(Variant(column));  // one more cell than the array holds

  // Reading B10:C11 gives a 1-based 2x2 array in which empty cells come back as Empty.
  const Variant read = sheet->Range("B10:C11")->Value();
  const Array& values = read.AsArray();
  EXPECT_EQ(values.UBound(1), 2);
  EXPECT_EQ(values.UBound(2), 2);
  EXPECT_EQ(values(1, 1).AsString(), "a");
  EXPECT_EQ(*values(2, 1).Get<double>(), 2.0);
  EXPECT_TRUE(values(1, 2).IsEmpty());
  EXPECT_TRUE(sheet->Range("B12")->Value().IsEmpty());
  EXPECT_TRUE(sheet->Range("B13")->Value().IsEmpty());

  // A scalar written to a range fills every cell. Text of several cells is their shared text, or
  // Null once they differ.
  sheet->Range("A1:C1")->SetValue(Variant("x"));
  EXPECT_EQ(sheet->Range("C1")->Value().AsString(), "x");
  EXPECT_EQ(sheet->Range("A1:C1")->Text().AsString(), "x");
  sheet->Range("B1")->SetValue(Variant("y"));
  EXPECT_TRUE(sheet->Range("A1:C1")->Text().IsNull());
  // Writing Empty to row 1 clears it, so UsedRange shrinks to what is left in B10:B11.
  sheet->Rows(1)->SetValue(Variant());
  EXPECT_EQ(sheet->UsedRange()->Address(), "$B$10:$B$11");
}

// Held Range objects move with their cells, but the active cell keeps its address.
TEST_F(ExcelTest, RangesFollowTheirCellsAndTheSelectionStaysPut) {
  auto group = sheet->Range("5:7");
  auto cell = sheet->Range("D6");
  sheet->Range("C6")->Select();
  sheet->Range("C6")->EntireRow()->Insert();
  EXPECT_EQ(group->Address(), "$5:$8");
  EXPECT_EQ(cell->Address(), "$D$7");
  EXPECT_EQ(excel->ActiveCell()->Address(), "$C$6");  // now the new, empty row

  // Row 7 now holds the cell that was D6, so the held cell raises kRangeDeleted, and the group
  // shrinks from 5:8 to three rows.
  sheet->Rows(7)->Delete();
  EXPECT_EQ(ErrorOf([&] { cell->Value(); }), kRangeDeleted);
  EXPECT_EQ(group->Rows()->Count(), 3);
}

TEST_F(ExcelTest, InsertedRowsTakeTheFormatOfTheRowAbove) {
  sheet->Rows(4)->Interior()->SetColorIndex(19);
  sheet->Range("C4")->Font()->SetBold(true);
  sheet->Range("C4")->SetValue(Variant("label"));
  // A row inserted with xlDown takes the fill and bold of the row above, but not its value.
  sheet->Rows(5)->Insert(xlDown);
  EXPECT_EQ(*sheet->Range("A5")->Interior()->ColorIndex().Get<std::int32_t>(), 19);
  EXPECT_TRUE(sheet->Range("C5")->Font()->Bold().AsBool());
  EXPECT_TRUE(sheet->Range("C5")->Value().IsEmpty());
  // What the field writer does after each inserted row.
  sheet->Rows(5)->Interior()->SetPattern(xlNone);
  EXPECT_EQ(*sheet->Range("A5")->Interior()->ColorIndex().Get<std::int32_t>(), xlColorIndexNone);
  EXPECT_EQ(*sheet->Range("A4")->Interior()->Pattern().Get<std::int32_t>(), xlSolid);
}

TEST_F(ExcelTest, CopiedRowsAreInsertedOnceForEveryRowOfTheTarget) {
  book->Names()->Add("QarnGroup0", "=Sheet1!$10:$12");
  sheet->Range("C11")->SetValue(Variant("template"));
  sheet->Range("C11")->SetNumberFormat(Variant("0.00"));
  sheet->Range("C12")->SetValue(Variant("closing"));

  sheet->Rows(11)->Copy();
  EXPECT_EQ(excel->CutCopyMode(), xlCopy);
  // In copy mode the three inserted rows each receive the copied row, and the old C12 moves down
  // to C15. QarnGroup0 ends on row 12, the insert point, so it grows from 10:12 to 10:15.
  sheet->Range("12:14")->Insert(xlDown);
  EXPECT_EQ(excel->CutCopyMode(), 0);
  for (const char* address : {"C12", "C13", "C14"}) {
    EXPECT_EQ(sheet->Range(address)->Value().AsString(), "template") << address;
    EXPECT_EQ(sheet->Range(address)->NumberFormat().AsString(), "0.00") << address;
  }
  EXPECT_EQ(sheet->Range("C15")->Value().AsString(), "closing");
  EXPECT_EQ(book->Names()->Item("QarnGroup0")->RefersTo(), "=Sheet1!$10:$15");

  // Without copy mode an insert is empty; a cleared clipboard ends copy mode.
  sheet->Rows(11)->Copy();
  // Clearing the clipboard ends copy mode, so the next insert is blank.
  machine->clipboard().Clear();
  sheet->Rows(11)->Insert();
  EXPECT_TRUE(sheet->Range("C11")->Value().IsEmpty());
  // An entire copied row cannot be inserted at the single cell B2, so this raises kExcelError.
  EXPECT_EQ(ErrorOf([&] {
              sheet->Rows(12)->Copy();
              sheet->Range("B2")->Insert();
            }),
            kExcelError);
}

// Inserting the blocks in one call must match inserting them one at a time from the lowest up. In
// that order no earlier insert shifts a block still to come.
TEST_F(ExcelTest, SeveralBlocksOfRowsTakeRowsAboveEachAsInsertedOneByOneFromTheBottom) {
  // The same sheet in two workbooks: one inserts the blocks at once, the other one by one.
  auto prepare = [](Workbook& workbook, Worksheet& s) {
    for (long row = 1; row <= 12; ++row) s.Cells(row, 1)->SetValue(Variant(std::to_string(row)));
    s.Rows(4)->Interior()->SetColorIndex(19);
    s.Range("B6")->Font()->SetBold(true);
    workbook.Names()->Add("Around", Variant(s.Range("2:9")));
    workbook.Names()->Add("Inside", Variant(s.Range("C5")));
    workbook.Names()->Add("Below", Variant(s.Range("11:12")));
    workbook.Names()->Add("Columns", Variant(s.Range("C:C")));
    // Pushed off the sheet, and cut at its end.
    workbook.Names()->Add("End", Variant(s.Range("1048575:1048576")));
    workbook.Names()->Add("ToEnd", Variant(s.Range("1048570:1048576,A5")));
  };
  // look joins into one string the held range's address, each name's RefersTo and, for rows 1 to
  // 20, column A's value and fill and column B's bold.
  auto look = [](Workbook& workbook, Worksheet& s, Range& held) {
    std::string seen = held.Address();
    for (const char* name : {"Around", "Inside", "Below", "Columns", "End", "ToEnd"})
      seen += " " + workbook.Names()->Item(name)->RefersTo();
    for (long row = 1; row <= 20; ++row)
      seen += " " + automation::CStr(s.Cells(row, 1)->Value()) + ":" +
              automation::CStr(s.Cells(row, 1)->Interior()->ColorIndex()) + ":" +
              automation::CStr(s.Cells(row, 2)->Font()->Bold());
    return seen;
  };
  for (const char* blocks : {"5:6,10:10", "10:10,5:6", "5:5,6:6", "2:3,7:7,9:10"}) {
    SCOPED_TRACE(blocks);
    auto atOnce = excel->Workbooks()->Add();
    auto other = excel->Workbooks()->Add();
    auto sheet = atOnce->Worksheets()->Item(1);
    auto otherSheet = other->Worksheets()->Item(1);
    prepare(*atOnce, *sheet);
    prepare(*other, *otherSheet);
    auto held = sheet->Range("A4:A8,B10");
    auto otherHeld = otherSheet->Range("A4:A8,B10");

    sheet->Range(blocks)->Insert();
    std::vector<std::string> areas;
    // Splits the block list at its commas into single areas.
    for (std::string_view rest = blocks; !rest.empty();) {
      const auto comma = rest.find(',');
      areas.emplace_back(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
    }
    // std::stol reads only the leading row, so "10:10" sorts as 10 and "5:6" as 5. Both orderings
    // of that pair therefore insert 10:10 first.
    std::sort(areas.begin(), areas.end(), [](const std::string& a, const std::string& b) {
      return std::stol(a) > std::stol(b);
    });
    for (const auto& area : areas) otherSheet->Range(area)->Insert();

    EXPECT_EQ(look(*atOnce, *sheet, *held), look(*other, *otherSheet, *otherHeld));
  }
  // Nothing moves when cells would be pushed off the sheet.
  for (long row = 1; row <= 3; ++row) sheet->Cells(row, 1)->SetValue(Variant(std::to_string(row)));
  sheet->Range("A1048576")->SetValue(Variant("last"));
  // Two inserted rows would push the filled A1048576 off the sheet, so the whole insert is refused
  // and no row moves.
  EXPECT_EQ(ErrorOf([&] { sheet->Range("2:2,4:4")->Insert(); }), kExcelError);
  EXPECT_EQ(sheet->Range("A1048576")->Value().AsString(), "last");
  EXPECT_EQ(automation::CStr(sheet->Range("A2")->Value()), "2");
}

TEST_F(ExcelTest, CopiedRowsWithAnEmptyRowOrAFormulaAreInsertedWhole) {
  sheet->Range("C10")->SetValue(Variant("a"));
  sheet->Range("C10")->Font()->SetBold(true);
  sheet->Range("C12")->SetNumberFormat(Variant("0.00"));
  sheet->Range("D12")->SetValue(Variant("c"));
  sheet->Range("10:12")->Copy();
  // The three copied rows repeat twice over the six target rows, starting at rows 20 and 23.
  sheet->Range("20:25")->Insert();
  sheet->Range("E10")->SetFormula(Variant("=C10"));
  sheet->Range("10:10")->Copy();
  sheet->Range("30:31")->Insert();

  for (long top : {20, 23}) {
    EXPECT_EQ(automation::CStr(sheet->Cells(top, 3)->Value()), "a");
    EXPECT_TRUE(sheet->Cells(top, 3)->Font()->Bold().AsBool());
    // The copied empty row comes in empty and not bold, because copied rows are pasted whole.
    EXPECT_FALSE(sheet->Cells(top + 1, 3)->Font()->Bold().AsBool());
    EXPECT_TRUE(sheet->Cells(top + 1, 3)->Value().IsEmpty());
    EXPECT_EQ(automation::CStr(sheet->Cells(top + 2, 3)->NumberFormat()), "0.00");
    EXPECT_EQ(automation::CStr(sheet->Cells(top + 2, 4)->Value()), "c");
  }
  // The relative formula is adjusted in each pasted row, so =C10 becomes =C30 and =C31.
  EXPECT_EQ(automation::CStr(sheet->Range("E30")->Formula()), "=C30");
  EXPECT_EQ(automation::CStr(sheet->Range("E31")->Formula()), "=C31");
  EXPECT_TRUE(sheet->Range("E30:E31")->HasFormula().AsBool());
  // HasFormula is Null for a range mixing formula and plain cells, and False where there are none.
  EXPECT_TRUE(sheet->Range("30:31")->HasFormula().IsNull());
  EXPECT_FALSE(sheet->Range("20:25")->HasFormula().AsBool());
}

TEST_F(ExcelTest, BordersFontsAndFillsOfCellsAndWholeRows) {
  auto row = sheet->Rows(5);
  for (long edge :
       {xlDiagonalDown, xlDiagonalUp, xlEdgeLeft, xlEdgeBottom, xlEdgeRight, xlInsideVertical})
    row->Borders(edge)->SetLineStyle(xlNone);
  row->Borders(xlEdgeTop)->SetLineStyle(xlDash);
  row->Borders(xlEdgeTop)->SetWeight(xlThin);
  row->Borders(xlEdgeTop)->SetColorIndex(xlColorIndexAutomatic);
  EXPECT_EQ(*sheet->Range("Q5")->Borders(xlEdgeTop)->LineStyle().Get<std::int32_t>(), xlDash);
  // Q6's top edge is row 5's bottom edge, which was set to xlNone.
  EXPECT_EQ(*sheet->Range("Q6")->Borders(xlEdgeTop)->LineStyle().Get<std::int32_t>(), xlNone);

  auto label = sheet->Range("C7");
  label->Borders(xlEdgeLeft)->SetWeight(xlThin);  // a weight alone draws a line
  label->Borders(xlEdgeLeft)->SetColorIndex(16);
  EXPECT_EQ(*label->Borders(xlEdgeLeft)->LineStyle().Get<std::int32_t>(), xlContinuous);
  EXPECT_EQ(*label->Borders(xlEdgeLeft)->ColorIndex().Get<std::int32_t>(), 16);
  label->Font()->SetFontStyle("Bold");
  EXPECT_TRUE(label->Font()->Bold().AsBool());
  EXPECT_EQ(label->Font()->FontStyle().AsString(), "Bold");
  // Setting a fill colour turns the pattern solid.
  label->Interior()->SetColorIndex(15);
  label->Interior()->SetPatternColorIndex(xlAutomatic);
  EXPECT_EQ(*label->Interior()->Pattern().Get<std::int32_t>(), xlSolid);

  auto block = sheet->Range("B2:D4");
  // An inside vertical border on B2:D4 lies between its columns, so C3's left edge has a line and
  // B3's outer left edge does not.
  block->Borders(xlInsideVertical)->SetLineStyle(xlContinuous);
  EXPECT_EQ(*sheet->Range("C3")->Borders(xlEdgeLeft)->LineStyle().Get<std::int32_t>(),
            xlContinuous);
  EXPECT_EQ(*sheet->Range("B3")->Borders(xlEdgeLeft)->LineStyle().Get<std::int32_t>(), xlNone);

  sheet->Rows(9)->Font()->SetStrikethrough(true);
  EXPECT_TRUE(sheet->Range("XFD9")->Font()->Strikethrough().AsBool());
  EXPECT_TRUE(sheet->Rows(9)->Font()->Strikethrough().AsBool());
  sheet->Range("C9")->Font()->SetStrikethrough(false);
  // Once one cell differs, the row's Strikethrough reads Null.
  EXPECT_TRUE(sheet->Rows(9)->Font()->Strikethrough().IsNull());
  sheet->Rows(9)->Font()->SetStrikethrough(false);
  EXPECT_FALSE(sheet->Range("C9")->Font()->Strikethrough().AsBool());
  // 4 is refused as a Borders index.
  EXPECT_EQ(ErrorOf([&] { label->Borders(4); }), kExcelError);
}

TEST_F(ExcelTest, CommentsAndValidation) {
  auto cell = sheet->Range("C5");
  EXPECT_EQ(cell->Comment(), nullptr);
  auto comment = cell->AddComment("Amount (Orders)\nRead from the ERP");
  comment->Shape()->SetWidth(130);
  comment->Shape()->SetHeight(50);
  // A cell can carry only one comment, so a second AddComment raises kExcelError.
  EXPECT_EQ(ErrorOf([&] { cell->AddComment("again"); }), kExcelError);
  EXPECT_EQ(cell->Comment()->Shape()->Width(), 130);
  sheet->Range("D5")->SetNoteText("note");
  sheet->Range("D5")->SetNoteText(sheet->Range("D5")->NoteText() + "\nmore");
  EXPECT_EQ(sheet->Range("D5")->Comment()->Text(), "note\nmore");
  // ClearComments deletes the comment objects themselves, so the held comment raises
  // office::kObjectDeleted and NoteText reads empty.
  sheet->Range("C5:D5")->ClearComments();
  EXPECT_EQ(cell->NoteText(), "");
  EXPECT_EQ(ErrorOf([&] { comment->Text(); }), office::kObjectDeleted);

  auto cells = sheet->Range("E2:E3");
  cells->Validation()->Add(xlValidateList, xlValidAlertStop, xlBetween, "Open,Closed");
  cells->Validation()->SetErrorTitle("Status");
  EXPECT_EQ(sheet->Range("E3")->Validation()->Formula1(), "Open,Closed");
  EXPECT_EQ(sheet->Range("E3")->Validation()->ErrorTitle(), "Status");
  // Validation cannot be added twice to cells that already have it. After Delete, reading Type
  // raises kExcelError.
  EXPECT_EQ(ErrorOf([&] { cells->Validation()->Add(xlValidateList); }), kExcelError);
  cells->Validation()->Delete();
  EXPECT_EQ(ErrorOf([&] { sheet->Range("E2")->Validation()->Type(); }), kExcelError);
}

TEST_F(ExcelTest, GeometryOfRanges) {
  auto areas = sheet->Range("A1:A3,C5");
  // A multi-area range reports the first area's Row and row count, but Count covers all its cells:
  // 3 + 1 = 4.
  EXPECT_EQ(areas->Row(), 1);
  EXPECT_EQ(areas->Rows()->Count(), 3);
  EXPECT_EQ(areas->Count(), 4);
  EXPECT_EQ(areas->Address(), "$A$1:$A$3,$C$5");
  // Offset(2, 1) from B2 reaches C4, and Resize(2, 3) stretches that to C4:E5.
  EXPECT_EQ(sheet->Range("B2")->Offset(2, 1)->Resize(2, 3)->Address(), "$C$4:$E$5");
  // Cells is relative to the range, so (2, 2) of B2:C3 is C3.
  EXPECT_EQ(sheet->Range("B2:C3")->Cells(2, 2)->Address(false, false), "C3");
  EXPECT_EQ(sheet->Range("C5")->EntireRow()->Count(), 1);
  EXPECT_EQ(sheet->Range("C5")->EntireColumn()->Address(), "$C:$C");
  EXPECT_EQ(sheet->Rows(5)->Address(xlA1, xlA1, xlR1C1), "R5");
  EXPECT_EQ(ErrorOf([&] { sheet->Range("A1")->Offset(-1, 0); }), kExcelError);
  EXPECT_EQ(ErrorOf([&] { sheet->Range("not an address"); }), kExcelError);

  sheet->Columns(3)->SetColumnWidth(20);
  EXPECT_EQ(*sheet->Range("C1:C9")->ColumnWidth().Get<double>(), 20);
  // ColumnWidth is Null across columns of differing width. A column inserted at C carries the
  // width over to D.
  EXPECT_TRUE(sheet->Range("B1:C1")->ColumnWidth().IsNull());
  sheet->Range("C:C")->Insert();
  EXPECT_EQ(*sheet->Columns(4)->ColumnWidth().Get<double>(), 20);

  book->Names()->Add("Here", "=Sheet1!$F$6:$G$7");
  // Range also accepts a defined name in place of an address.
  EXPECT_EQ(sheet->Range("Here")->Address(), "$F$6:$G$7");
  std::vector<std::string> order;
  for (const auto& c : sheet->Range("A1:B2")->Items()) order.push_back(c->Address(false, false));
  // Items walks a block row by row, left to right.
  EXPECT_EQ(order, (std::vector<std::string>{"A1", "B1", "A2", "B2"}));
}

TEST_F(ExcelTest, AHundredThousandRowsOfTenColumns) {
  constexpr long kRows = 100000;
  for (long c = 1; c <= 10; ++c) {
    Array column(Bound{1, kRows}, Bound{1, 1});
    // Each column gets one array assignment of r * c, so J100000 holds 1,000,000, and after a row
    // insert at 2 that value sits on row 100001.
    for (long r = 1; r <= kRows; ++r) column(r, 1) = Variant(static_cast<double>(r * c));
    sheet->Range(sheet->Cells(1, c), sheet->Cells(kRows, c))->SetValue(Variant(std::move(column)));
  }
  EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1:$J$100000");
  EXPECT_EQ(*sheet->Cells(kRows, 10)->Value().Get<double>(), kRows * 10.0);
  sheet->Rows(2)->Insert();
  EXPECT_EQ(*sheet->Cells(kRows + 1, 10)->Value().Get<double>(), kRows * 10.0);
}

}  // namespace
}  // namespace platform::excel
