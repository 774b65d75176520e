/*
 * Tests of workbook Names under the edits that move cells: inserts and deletes of rows and cells,
 * sheet copies and sheet deletions. Each test adds names with Names()->Add, makes an edit through
 * a Worksheet, Range or the sheets collection, and then reads back RefersTo, RefersToRange or the
 * listing from Items to see where each name now points. Lookups by text ignore case, and the
 * listing is in text order. A deleted Name object raises office::kObjectDeleted. A name whose
 * cells are gone refers to #REF!, and asking for its range raises kExcelError.
 */
#include <functional>

#include "platform/excel/Constants.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;

// One edit and the three references expected after it. A "#REF!" in field means the Amount cell
// itself was removed.
struct EditCase {
  const char* what;
  std::function<void(Worksheet&)> edit;
  const char* group;  // QarnGroup1, first on rows 5 to 7
  const char* field;  // Amount, first on D6 (value 42, a comment)
  const char* label;  // Label, first on C5
};

// For example, a row inserted at 3 shifts 5:7 to 6:8 and D6 to D7. A row inserted at 6 stretches
// the group to 5:8 and moves only cells from row 6 down, so Label stays on C5.
TEST_F(ExcelTest, InsertsAndDeletesMoveCellsAndNames) {
  const EditCase cases[] = {
      {"row inserted above", [](Worksheet& s) { s.Rows(3)->Insert(); }, "=Sheet1!$6:$8",
       "=Sheet1!$D$7", "=Sheet1!$C$6"},
      {"row inserted at the group's first row", [](Worksheet& s) { s.Rows(5)->Insert(); },
       "=Sheet1!$6:$8", "=Sheet1!$D$7", "=Sheet1!$C$6"},
      {"row inserted inside", [](Worksheet& s) { s.Rows(6)->Insert(); }, "=Sheet1!$5:$8",
       "=Sheet1!$D$7", "=Sheet1!$C$5"},
      {"two rows inserted inside", [](Worksheet& s) { s.Range("6:7")->Insert(); }, "=Sheet1!$5:$9",
       "=Sheet1!$D$8", "=Sheet1!$C$5"},
      {"row inserted below the last row", [](Worksheet& s) { s.Rows(8)->Insert(); },
       "=Sheet1!$5:$7", "=Sheet1!$D$6", "=Sheet1!$C$5"},
      {"row deleted above", [](Worksheet& s) { s.Rows(2)->Delete(); }, "=Sheet1!$4:$6",
       "=Sheet1!$D$5", "=Sheet1!$C$4"},
      {"row deleted inside", [](Worksheet& s) { s.Rows(6)->Delete(); }, "=Sheet1!$5:$6",
       "=Sheet1!#REF!", "=Sheet1!$C$5"},
      {"the group's rows deleted", [](Worksheet& s) { s.Range("5:7")->Delete(); }, "=Sheet1!#REF!",
       "=Sheet1!#REF!", "=Sheet1!#REF!"},
      {"cells inserted xlToRight across the group's rows",
       [](Worksheet& s) { s.Range("C5:C7")->Insert(xlToRight); }, "=Sheet1!$5:$7", "=Sheet1!$E$6",
       "=Sheet1!$D$5"},
      {"a cell inserted xlToRight in one row",
       [](Worksheet& s) { s.Range("C6")->Insert(xlToRight); }, "=Sheet1!$5:$7", "=Sheet1!$E$6",
       "=Sheet1!$C$5"},
      {"a cell inserted xlDown in the field's column",
       [](Worksheet& s) { s.Range("D4")->Insert(xlDown); }, "=Sheet1!$5:$7", "=Sheet1!$D$7",
       "=Sheet1!$C$5"},
      {"cells deleted xlToLeft", [](Worksheet& s) { s.Range("C5:C7")->Delete(xlToLeft); },
       "=Sheet1!$5:$7", "=Sheet1!$C$6", "=Sheet1!#REF!"},
      {"the field's cell deleted xlUp", [](Worksheet& s) { s.Range("D6")->Delete(xlUp); },
       "=Sheet1!$5:$7", "=Sheet1!#REF!", "=Sheet1!$C$5"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh workbook, so the edits of one case never reach the names of the next.
    auto workbook = excel->Workbooks()->Add();
    auto s = workbook->Worksheets()->Item("Sheet1");
    auto names = workbook->Names();
    names->Add("QarnGroup1", "=Sheet1!$5:$7");
    // Amount is added from a Range object and the others from reference text. The expectations
    // show both forms read back in the same "=Sheet1!$D$6" notation.
    names->Add("Amount", Variant(s->Range("D6")));
    names->Add("Label", "=Sheet1!$C$5");
    s->Range("D6")->SetValue(Variant(42.0));
    s->Range("D6")->AddComment("note");
    s->Range("D6")->Interior()->SetColorIndex(15);

    c.edit(*s);

    EXPECT_EQ(names->Item("QarnGroup1")->RefersTo(), c.group);
    EXPECT_EQ(names->Item("Amount")->RefersTo(), c.field);
    EXPECT_EQ(names->Item("Label")->RefersTo(), c.label);
    auto amount = names->Item("Amount");
    // An expected reference with #REF! means the cell is gone, so RefersToRange must raise.
    // Otherwise the cell it reaches must still carry 42, the note and colour index 15.
    if (std::string(c.field).find("#REF!") != std::string::npos) {
      EXPECT_EQ(ErrorOf([&] { amount->RefersToRange(); }), kExcelError);
    } else {
      // The cell's value, comment and format went where its Name went.
      auto cell = amount->RefersToRange();
      // If Value holds no double, the expression yields 0, so the check fails instead of
      // dereferencing an empty result.
      EXPECT_EQ(cell->Value().Get<double>() ? *cell->Value().Get<double>() : 0, 42.0);
      EXPECT_EQ(cell->NoteText(), "note");
      EXPECT_EQ(*cell->Interior()->ColorIndex().Get<std::int32_t>(), 15);
    }
    workbook->Close(false);
  }
}

TEST_F(ExcelTest, NamesAreSortedAndLookedUpWithoutRegardToCase) {
  auto names = book->Names();
  book->Worksheets()->Item(2)->SetName("Data 2");
  for (const char* name : {"beta", "QarnGroup2", "Alpha", "QarnGroup10", "qarnDestroy0"})
    names->Add(name, "=Sheet1!$A$1");
  names->Add("'Data 2'!Total", "='Data 2'!$B$2");

  std::vector<std::string> listed;
  for (const auto& n : names->Items()) listed.push_back(n->Name());
  // "'Data 2'!Total" sorts first because of its leading quote. The rest compare by character
  // without case, so "qarnDestroy0" precedes "QarnGroup10", and "QarnGroup10" precedes
  // "QarnGroup2".
  EXPECT_EQ(listed, (std::vector<std::string>{"'Data 2'!Total", "Alpha", "beta", "qarnDestroy0",
                                              "QarnGroup10", "QarnGroup2"}));
  EXPECT_EQ(names->Item("ALPHA")->Name(), "Alpha");
  // Index is the 1-based place in that sorted listing, so "beta" is third after "'Data 2'!Total"
  // and "Alpha".
  EXPECT_EQ(names->Item("BETA")->Index(), 3);
  EXPECT_EQ(names->Item("'data 2'!TOTAL")->RefersTo(), "='Data 2'!$B$2");
  EXPECT_EQ(names->Item(2)->Name(), "Alpha");
  // A sheet's own Names hold only the names scoped to it; here that is the single Total.
  EXPECT_EQ(book->Worksheets()->Item("data 2")->Names()->Count(), 1);
  EXPECT_EQ(book->Worksheets()->Item("Data 2")->Names()->Item("total")->Name(), "'Data 2'!Total");
  EXPECT_EQ(ErrorOf([&] { names->Item("Missing"); }), kExcelError);
  EXPECT_EQ(ErrorOf([&] { names->Item(7); }), kExcelError);

  // Adding an existing name (in any case) redefines it: same object, same spelling, new range.
  auto alpha = names->Item("Alpha");
  // Adding "ALPHA" keeps the existing object, so the held alpha keeps its spelling, sees the new
  // reference, and the count stays 6.
  names->Add("ALPHA", Variant(sheet->Range("C3")));
  EXPECT_EQ(names->Count(), 6);
  EXPECT_EQ(alpha->Name(), "Alpha");
  EXPECT_EQ(alpha->RefersTo(), "=Sheet1!$C$3");
  EXPECT_EQ(alpha.get(), names->Item("alpha").get());

  // The refused texts are A1 and R1C1 addresses in either case, a lone "r", a leading digit, a
  // space and the empty text.
  for (const char* invalid : {"A1", "xfd100", "R1C1", "r", "1abc", "has space", ""})
    EXPECT_EQ(ErrorOf([&] { names->Add(invalid, "=Sheet1!$A$1"); }), kExcelError) << invalid;
}

// Range::Name answers the Name whose reference is exactly this range. A range that only overlaps
// or contains a named one raises kExcelError.
TEST_F(ExcelTest, RangeNameIsTheNameOfExactlyThatRange) {
  auto names = book->Names();
  names->Add("Block", Variant(sheet->Range("C5:D6")));
  names->Add("QarnDestroy3", Variant(sheet->Rows(7)));
  names->Add("Other", "=Sheet1!$C$5");

  EXPECT_EQ(sheet->Range("c5:d6")->Name()->Name(), "Block");
  EXPECT_EQ(sheet->Range("C5")->Name()->Name(), "Other");
  EXPECT_EQ(sheet->Rows(7)->Name()->Name(), "QarnDestroy3");
  EXPECT_EQ(sheet->Range("A7")->EntireRow()->Name()->Name(), "QarnDestroy3");
  EXPECT_EQ(ErrorOf([&] { sheet->Range("C5:D7")->Name(); }), kExcelError);
  EXPECT_EQ(ErrorOf([&] { sheet->Rows(8)->Name(); }), kExcelError);

  // Range::SetName adds a workbook name referring to the range's absolute address.
  sheet->Range("E1")->SetName("ViaRange");
  EXPECT_EQ(names->Item("ViaRange")->RefersTo(), "=Sheet1!$E$1");

  // The answer follows the names as they come, go, move with the cells and are pointed elsewhere;
  // of several over one range, the first listed.
  names->Add("AaFirst", Variant(sheet->Rows(7)));
  // "AaFirst" lists before "QarnDestroy3", so with two names on row 7 it wins. Deleting it hands
  // the answer back to the other name.
  EXPECT_EQ(sheet->Rows(7)->Name()->Name(), "AaFirst");
  names->Item("AaFirst")->Delete();
  EXPECT_EQ(sheet->Rows(7)->Name()->Name(), "QarnDestroy3");
  // A row inserted above moves QarnDestroy3 to row 8, so row 7 has no name any more.
  sheet->Rows(2)->Insert();
  EXPECT_EQ(sheet->Rows(8)->Name()->Name(), "QarnDestroy3");
  EXPECT_EQ(ErrorOf([&] { sheet->Rows(7)->Name(); }), kExcelError);
  names->Item("QarnDestroy3")->SetRefersTo(Variant(sheet->Rows(9)));
  EXPECT_EQ(sheet->Rows(9)->Name()->Name(), "QarnDestroy3");
  EXPECT_EQ(ErrorOf([&] { sheet->Rows(8)->Name(); }), kExcelError);
  sheet->Rows(9)->Delete();
  // The row that moves up into place 9 is not the one the name pointed at, so it answers no name.
  EXPECT_EQ(ErrorOf([&] { sheet->Rows(9)->Name(); }), kExcelError) << "its cells are gone";
}

// A deleted Name object stays dead: every member raises office::kObjectDeleted, even after a new
// name of the same text is added. Constants are names too. Plain text is kept as a quoted formula,
// and a constant has no range.
TEST_F(ExcelTest, DeletedNameRaisesAndConstantsHaveNoRange) {
  auto names = book->Names();
  auto gone = names->Add("Gone", "=Sheet1!$A$1");
  names->Add("Kept", "=Sheet1!$B$1");
  names->Add("Five", "=5");
  names->Add("Words", "plain text");

  gone->Delete();
  EXPECT_EQ(names->Count(), 3);
  EXPECT_EQ(ErrorOf([&] { gone->Name(); }), office::kObjectDeleted);
  EXPECT_EQ(ErrorOf([&] { gone->RefersToRange(); }), office::kObjectDeleted);
  // A new name of the same text does not bring the old object back.
  names->Add("Gone", "=Sheet1!$A$2");
  EXPECT_EQ(ErrorOf([&] { gone->RefersTo(); }), office::kObjectDeleted);

  EXPECT_EQ(names->Item("Five")->RefersTo(), "=5");
  EXPECT_EQ(names->Item("Words")->RefersTo(), "=\"plain text\"");
  EXPECT_EQ(ErrorOf([&] { names->Item("Five")->RefersToRange(); }), kExcelError);
  EXPECT_EQ(names->Item("Kept")->RefersToRange()->Address(), "$B$1");
}

// The copy lands last as "Data (2)", becomes the active sheet and gets its own code name. Each
// workbook name pointing into Data is repeated as a name scoped to the copy, and these follow the
// copy's later rename.
TEST_F(ExcelTest, SheetCopyCarriesItsNamesAsNamesOfTheCopy) {
  auto sheets = book->Worksheets();
  auto data = sheets->Item(1);
  data->SetName("Data");
  sheets->Item(2)->SetName("Summary");
  auto names = book->Names();
  names->Add("Amount", Variant(data->Range("C4")));
  names->Add("QarnGroup0", Variant(data->Range("5:6")));
  names->Add("Total", Variant(sheets->Item("Summary")->Range("B2")));
  data->Range("C4")->SetValue(Variant("kept"));

  // Passing nullptr as "before" and the last sheet as "after" puts the copy at the end, which is
  // the fourth place.
  data->Copy(nullptr, sheets->Item(sheets->Count()));
  auto copy = sheets->Item(4);
  EXPECT_EQ(copy->Name(), "Data (2)");
  EXPECT_EQ(excel->ActiveSheet().Shared().get(), copy.get());
  EXPECT_NE(copy->CodeName(), data->CodeName());
  copy->SetName("Qarn Duplicate of Data");
  copy->SetVisible(Variant(false));

  std::vector<std::string> listed;
  for (const auto& n : names->Items()) listed.push_back(n->Name() + " " + n->RefersTo());
  // The copy's scoped names list first because the quoted sheet name starts with a quote, and each
  // points at the same address on the copy. Total lives on Summary, so it is not repeated.
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "'Qarn Duplicate of Data'!Amount ='Qarn Duplicate of Data'!$C$4",
                        "'Qarn Duplicate of Data'!QarnGroup0 ='Qarn Duplicate of Data'!$5:$6",
                        "Amount =Data!$C$4", "QarnGroup0 =Data!$5:$6", "Total =Summary!$B$2"}));
  // Item(1) is the copy's Amount; it reaches the copy's C4, which holds "kept".
  EXPECT_EQ(names->Item(1)->RefersToRange()->Value().AsString(), "kept");
  // The copy's cells are its own.
  data->Range("C4")->SetValue(Variant("changed"));
  EXPECT_EQ(copy->Range("C4")->Value().AsString(), "kept");
  EXPECT_EQ(copy->Visible(), xlSheetHidden);
}

// Deleting a sheet drops the names scoped to it and turns references into it into #REF! while
// keeping the cell part, as in "=#REF!$C$4". Objects held from the sheet stop working.
TEST_F(ExcelTest, DeletingASheetTakesItsNamesAndBreaksReferencesToIt) {
  auto sheets = book->Worksheets();
  auto doomed = sheets->Item("Sheet2");
  auto names = book->Names();
  names->Add("Elsewhere", Variant(doomed->Range("C4")));
  names->Add("Sheet2!Local", Variant(doomed->Range("A1")));
  auto cell = doomed->Range("C4");

  doomed->Delete();
  EXPECT_EQ(names->Count(), 1);
  EXPECT_EQ(names->Item("Elsewhere")->RefersTo(), "=#REF!$C$4");
  EXPECT_EQ(ErrorOf([&] { names->Item("Elsewhere")->RefersToRange(); }), kExcelError);
  EXPECT_EQ(ErrorOf([&] { doomed->Name(); }), office::kObjectDeleted);
  EXPECT_NE(ErrorOf([&] { cell->Value(); }), 0);

  // With Sheet2 deleted and Sheet3 hidden, Sheet1 is the last visible sheet, so deleting or hiding
  // it is refused.
  sheets->Item("Sheet3")->SetVisible(Variant(false));
  EXPECT_EQ(ErrorOf([&] { sheets->Item("Sheet1")->Delete(); }), kExcelError);
  EXPECT_EQ(ErrorOf([&] { sheets->Item("Sheet1")->SetVisible(Variant(false)); }), kExcelError);
  // These renames are refused: a name already taken, one containing "/", and one of 32 characters,
  // past the 31 Excel allows.
  EXPECT_EQ(ErrorOf([&] { sheets->Item("Sheet1")->SetName("Sheet3"); }), kExcelError);
  EXPECT_EQ(ErrorOf([&] { sheets->Item("Sheet1")->SetName("a/b"); }), kExcelError);
  EXPECT_EQ(ErrorOf([&] { sheets->Item("Sheet1")->SetName(std::string(32, 'x')); }), kExcelError);
}

}  // namespace
}  // namespace platform::excel
