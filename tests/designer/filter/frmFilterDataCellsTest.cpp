// Reference cells of cell-value filters in a small workbook: which references pass, how a cell is
// marked, named and released, and what the editor's filters of a row hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "designer/filter/FilterTexts.h"
#include "designer/filter/ReferenceCells.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/Beep.h"
#include "platform/system/FileSystem.h"
#include "tests/designer/filter/FilterEditorFixture.h"

namespace designer::filter {
namespace {

namespace excelmodel = platform::excel;
using platform::automation::CStr;
using platform::automation::Variant;

// Each test starts with the book's first worksheet renamed Data and B2 holding 42, so absolute
// Data references resolve and a "long" field marked on B2 reads back 42.
class frmFilterDataCellsTest : public FilterEditorTest {
 protected:
  frmFilterDataCellsTest() {
    book->Worksheets()->Item(1)->SetName("Data");
    sheet()->Range("B2")->SetValue(Variant(42.0));
  }
  // The sheet is looked up by its name on each call, so the rename in the constructor must come
  // before any use.
  std::shared_ptr<excelmodel::Worksheet> sheet() { return book->Worksheets()->Item("Data"); }
  std::shared_ptr<excelmodel::Range> Cell(const char* address) { return sheet()->Range(address); }
  // The Name refers to "=Data!" plus the address as given, so callers pass absolute addresses such
  // as "$A$1" to match what marking itself creates.
  void AddName(const std::string& name, const char* address) {
    book->Names()->Add(name, Variant("=Data!" + std::string(address)));
  }
  // Compares each Name of the book with == on the name it returns; the case test further down
  // relies on this to tell "qarnfiltersonthiscell1" apart.
  bool HasName(const std::string& name) {
    for (const auto& n : book->Names()->Items())
      if (n->Name() == name) return true;
    return false;
  }
  // The isMandatory callback captures this and reads the mandatory field only when marking asks
  // for it, so a test can flip mandatory between two marks of the same cell.
  CellMarking Marking() {
    return {.dateFormat = "dd.MM.yyyy",
            .dateTimeFormat = "dd.MM.yyyy HH:mm",
            .note = Text(211),
            .enumMessage = Text(205),
            .enumErrorTitle = Text(206),
            .locale = {},
            .isMandatory = [this] { return mandatory; }};
  }
  // The result has the form "<Name>|<cell value>", e.g. "QarnFiltersOnThisCell1|42" for B2.
  std::string Mark(const char* reference, const model::FilterNode& field) {
    return MarkReferenceCell(*excel, reference, field, Marking());
  }
  static model::FilterNode Typed(std::string type) {
    model::FilterNode field;
    field.QarnType = std::move(type);
    return field;
  }
  // Two entries keyed " 0" and " 1"; the marked cell's list shows the texts before "|" in lower
  // case ("open,closed"), as the enumeration test checks.
  static model::FilterNode Enumeration() {
    auto field = Typed("enum");
    field.QarnEnumerates = std::make_shared<platform::automation::Collection>();
    field.QarnEnumerates->Add(Variant("Open| 1"), " 0");
    field.QarnEnumerates->Add(Variant("Closed| 2"), " 1");
    return field;
  }
  // LineStyle comes back as a Variant; CLng turns it into the long that the xl constants are
  // compared with.
  static long Line(excelmodel::Range& cell, long border) {
    return platform::automation::CLng(cell.Borders(border)->LineStyle());
  }

  // Read through the Marking callback; false by default, which leaves the cell's validation
  // accepting a blank.
  bool mandatory = false;
};

TEST_F(frmFilterDataCellsTest, OnlyAbsoluteReferencesToAnExistingSheetPass) {
  // Refused: row 0 and row 65537, columns IW and ABC, relative or mixed addresses, a missing "!",
  // a quoted sheet, a range, an unknown sheet and stray text after "!"; accepted: IV65536 at the
  // edge, a lower-case column, and the sheet name in other letter case.
  const std::pair<const char*, bool> cases[] = {
      {"Data!$A$0", false},   {"Data!$A$65537", false},  {"Data!$IW$1", false},
      {"Data!$ABC$1", false}, {"Data!B7", false},        {"Data$B$7", false},
      {"'Data'!$B$7", false}, {"Data!$B$7:$C$8", false}, {"Other!$B$7", false},
      {"Data!$B7", false},    {"Data!x$B$7", false},     {"Data!$a$1", true},
      {"Data!$AZ$10", true},  {"Data!$IV$65536", true},  {"data!$B$2", true},
  };
  for (const auto& [reference, valid] : cases)
    EXPECT_EQ(IsValidCellReference(*excel, reference), valid) << reference;
}

TEST_F(frmFilterDataCellsTest, ANewReferenceCellIsMarkedAndTakesTheFirstFreeNumber) {
  // Numbers 0 and 2 are taken, so marking must fill the gap at 1 rather than append after the
  // highest.
  AddName("QarnFiltersOnThisCell0", "$A$1");
  AddName("QarnFiltersOnThisCell2", "$A$2");
  // The existing note stays; marking adds its own line below it with a newline.
  Cell("B2")->SetNoteText("Total");
  EXPECT_EQ(Mark("Data!$B$2", Typed("long")), "QarnFiltersOnThisCell1|42");
  auto cell = Cell("B2");
  EXPECT_EQ(cell->Name()->Name(), "QarnFiltersOnThisCell1");
  EXPECT_EQ(cell->NoteText(), "Total\n" + Text(211));
  // A "long" field sets the number format "0"; a "string" field further down gets "@" and a date
  // field gets the date format from Marking.
  EXPECT_EQ(CStr(cell->NumberFormat()), "0");
  // Marking draws the edges (thin top, medium right), leaves the diagonals without a line, and
  // fills with colour index 15 in the gray 75 pattern.
  EXPECT_EQ(Line(*cell, excelmodel::xlDiagonalDown), excelmodel::xlNone);
  EXPECT_EQ(Line(*cell, excelmodel::xlEdgeLeft), excelmodel::xlContinuous);
  EXPECT_EQ(platform::automation::CLng(cell->Borders(excelmodel::xlEdgeTop)->Weight()),
            excelmodel::xlThin);
  EXPECT_EQ(platform::automation::CLng(cell->Borders(excelmodel::xlEdgeRight)->Weight()),
            excelmodel::xlMedium);
  EXPECT_EQ(platform::automation::CLng(cell->Interior()->ColorIndex()), 15);
  EXPECT_EQ(platform::automation::CLng(cell->Interior()->Pattern()), excelmodel::xlGray75);

  // A Name in other letter case is the same Name: the next number is taken.
  book->Names()->Item("QarnFiltersOnThisCell1")->Delete();
  AddName("qarnfiltersonthiscell1", "$A$3");
  // 0 and 2 are still held and 1 is held in lower case, so the first free number is 3; an empty
  // B12 in AB gives an empty value after "|".
  EXPECT_EQ(Mark("Data!$AB$12", Typed("string")), "QarnFiltersOnThisCell3|");
  EXPECT_EQ(Cell("AB12")->Name()->Name(), "QarnFiltersOnThisCell3");
  EXPECT_EQ(CStr(Cell("AB12")->NumberFormat()), "@");
  // The lower-case Name is left on A3 untouched.
  EXPECT_EQ(Cell("A3")->Name()->Name(), "qarnfiltersonthiscell1");
}

TEST_F(frmFilterDataCellsTest, AMarkedCellKeepsItsNumberAndItsOneNoteLine) {
  // The first mark gives B2 Name 0; that Name is then replaced by Name 3 on the same cell.
  Mark("Data!$B$2", Typed("long"));
  book->Names()->Item("QarnFiltersOnThisCell0")->Delete();
  AddName("QarnFiltersOnThisCell3", "$B$2");
  // A date cell gives its value as a date in the regional format.
  EXPECT_EQ(Mark("Data!$B$2", Typed("date")), "QarnFiltersOnThisCell3|2/10/1900");
  // Marking again does not add a second note line; the single line from the first mark remains.
  EXPECT_EQ(Cell("B2")->NoteText(), Text(211));
  EXPECT_EQ(CStr(Cell("B2")->NumberFormat()), "dd.MM.yyyy");
  // The cell keeps its existing Name 3 instead of taking the free number 0 again.
  EXPECT_FALSE(HasName("QarnFiltersOnThisCell0"));
}

TEST_F(frmFilterDataCellsTest, AnEnumerationCellOffersItsTextsAndKeepsAValidChoice) {
  const auto field = Enumeration();
  // A new enumeration cell is set to the first text, so its value is "open".
  EXPECT_EQ(Mark("Data!$C$3", field), "QarnFiltersOnThisCell0|open");
  auto validation = Cell("C3")->Validation();
  EXPECT_EQ(validation->Type(), excelmodel::xlValidateList);
  EXPECT_EQ(validation->Formula1(), "open,closed");
  // True here because mandatory is still false.
  EXPECT_TRUE(validation->IgnoreBlank());
  EXPECT_TRUE(validation->InCellDropdown());
  EXPECT_EQ(validation->ErrorTitle(), Text(206));
  // The error message is the enumMessage text, a space, then the list texts joined by ", ".
  EXPECT_EQ(validation->ErrorMessage(), Text(205) + " open, closed");
  EXPECT_TRUE(validation->ShowInput());
  EXPECT_TRUE(validation->ShowError());
  EXPECT_EQ(CStr(Cell("C3")->NumberFormat()), "@");

  // The user's choice stays when the row is built again; a value outside the list does not.
  Cell("C3")->SetValue(Variant("closed"));
  // The next mark reads this through Marking, so the validation stops ignoring blanks.
  mandatory = true;
  EXPECT_EQ(Mark("Data!$C$3", field), "QarnFiltersOnThisCell0|closed");
  EXPECT_FALSE(Cell("C3")->Validation()->IgnoreBlank());
  Cell("C3")->SetValue(Variant("lost"));
  EXPECT_EQ(Mark("Data!$C$3", field), "QarnFiltersOnThisCell0|open");
  // A cell newly marked starts from the first text.
  Cell("D4")->SetValue(Variant("closed"));
  // D4 already holds "closed", yet a newly marked cell is reset to the first text; it takes number
  // 1 because C3 holds 0.
  EXPECT_EQ(Mark("Data!$D$4", field), "QarnFiltersOnThisCell1|open");
}

// A field's data cell picked as a reference: the filter's Name comes and goes beside the field's.
TEST_F(frmFilterDataCellsTest, AFieldsDataCellKeepsItsNameThroughMarkingAndRelease) {
  // The field's own Name sits on B2 before the filter marks it, together with a note of its own.
  AddName("CustomerName", "$B$2");
  Cell("B2")->SetNoteText("Total");
  Mark("Data!$B$2", Typed("long"));
  EXPECT_TRUE(HasName("CustomerName"));
  // A second mark keeps number 0 and one marking line, and leaves CustomerName in place.
  EXPECT_EQ(Mark("Data!$B$2", Typed("long")), "QarnFiltersOnThisCell0|42");
  EXPECT_EQ(Cell("B2")->NoteText(), "Total\n" + Text(211));

  // Release removes only the filter's Name and the note line equal to the given text; the field's
  // Name and the rest of the note stay.
  UnmarkReferenceCell(*excel, "Data!$B$2", Text(211));
  EXPECT_TRUE(HasName("CustomerName"));
  EXPECT_FALSE(HasName("QarnFiltersOnThisCell0"));
  EXPECT_EQ(Cell("B2")->NoteText(), "Total");
  auto cell = Cell("B2");
  for (long border : {excelmodel::xlDiagonalUp, excelmodel::xlEdgeLeft, excelmodel::xlEdgeBottom})
    EXPECT_EQ(Line(*cell, border), excelmodel::xlNone) << border;
  EXPECT_EQ(platform::automation::CLng(cell->Interior()->Pattern()), excelmodel::xlNone);
  // A note that is only the marking's line goes with it.
  Mark("Data!$C$2", Typed("long"));
  UnmarkReferenceCell(*excel, "Data!$C$2", Text(211));
  EXPECT_EQ(Cell("C2")->NoteText(), "");
}

TEST_F(frmFilterDataCellsTest, AMarkedCellSurvivesTheWorkbookFile) {
  platform::ooxml::excel::InstallWorkbookFiles(machine());
  Mark("Data!$C$3", Enumeration());
  // The folder is created before SaveAs so that the save has a target.
  const std::string folder = machine().DocumentsFolder();
  machine().files().CreateFolders(folder);
  const std::string path = platform::system::JoinPath(folder, "Marked.xlsx");
  book->SaveAs(path);
  book->Close(false);
  auto again = excel->Workbooks()->Open(path, true);
  auto cell = again->Worksheets()->Item("Data")->Range("C3");
  // After closing and reopening, the Name, note, format, bottom border, list and chosen value are
  // all read back from the saved file.
  EXPECT_EQ(cell->Name()->Name(), "QarnFiltersOnThisCell0");
  EXPECT_EQ(cell->NoteText(), Text(211));
  EXPECT_EQ(CStr(cell->NumberFormat()), "@");
  EXPECT_EQ(Line(*cell, excelmodel::xlEdgeBottom), excelmodel::xlContinuous);
  EXPECT_EQ(platform::automation::CLng(cell->Borders(excelmodel::xlEdgeBottom)->Weight()),
            excelmodel::xlMedium);
  EXPECT_EQ(cell->Validation()->Formula1(), "open,closed");
  EXPECT_EQ(CStr(cell->Value()), "open");
}

// The editor's side: the current field, the selected field's mandatory flag, the beep, and the
// release at OK only of a cell a row was loaded with, no longer shows and no filter still names.
TEST_F(frmFilterDataCellsTest, TheEditorBuildsARowsFilterAndReleasesItsOldCell) {
  // Makes the customer group field mandatory, which is why the cell filter built below stops its
  // validation from ignoring blanks.
  Sql("UPDATE fields SET mandatory = 1 WHERE name = 'SACUSCUSGROUP'");
  auto& editor = OpenFromExcel();
  editor.trvFilterData.SetSelectedItem(&NodeAt("CustomerGroup"));
  editor.LoadFieldData();
  editor.CurrentFilterNode = editor.FilterNodes.Item("CustomerGroup");

  // A fixed value keeps only the part before "|" (" 2"); a last argument of 0 gives
  // AndOrConstraint 2, and 1 gives 1 below.
  const auto fixed = editor.BuildPropertyFilter(1, false, " 2|Wholesale", 0);
  EXPECT_EQ(fixed->FilterType, 1);
  EXPECT_EQ(fixed->Filter, " 2");
  EXPECT_EQ(fixed->AndOrConstraint, 2);
  // With true and a reference, the filter becomes the cell's Name plus "|" plus the value marking
  // left in it.
  const auto cell = editor.BuildPropertyFilter(10, true, "Data!$B$2", 1);
  EXPECT_EQ(cell->FilterType, 10);
  EXPECT_EQ(cell->Filter, "QarnFiltersOnThisCell0|retail");
  EXPECT_EQ(cell->AndOrConstraint, 1);
  EXPECT_FALSE(Cell("B2")->Validation()->IgnoreBlank());
  // Enumeration number 3 maps to list index 2, as " 3" is the third entry.
  EXPECT_EQ(editor.FindEnumerateIndex(3), 2);
  EXPECT_TRUE(editor.IsValidCellReference("Data!$B$2"));
  EXPECT_FALSE(editor.IsValidCellReference("Data!B2"));

  editor.CurrentFilterNode = std::make_shared<model::FilterNode>(Typed("long"));
  editor.CurrentFilterNode->QarnSize = 4;
  // With QarnSize 4 and last accepted value 7, "12a" is refused, the text is reset to "7" and one
  // beep sounds.
  editor.LastLongValue = 7;
  std::string typed = "12a";
  EXPECT_FALSE(editor.CheckFieldValue(typed));
  EXPECT_EQ(typed, "7");
  EXPECT_EQ(machine().Service<platform::system::Speaker>().beeps, 1);

  // These marks give C3 Name 1 and D4 Name 2, since B2 already holds 0.
  editor.BuildPropertyFilter(10, true, "Data!$C$3", 1);
  editor.BuildPropertyFilter(10, true, "Data!$D$4", 1);
  const std::array<std::string, 3> loaded = {"Data!$B$2", "Data!$C$3", "Data!$D$4"};
  // Row 0 moved from B2 to E5, row 1 lost its reference, and row 2 still shows D4; only row 1's C3
  // ends up released.
  const std::array<std::string, 3> current = {"Data!$E$5", "", "Data!$D$4"};
  for (int row = 0; row <= 2; ++row) editor.ReleaseReferenceCell(loaded, current, row);
  // B2's Name is the one the template's stored customer group filter names: B2 stays marked.
  EXPECT_TRUE(HasName("QarnFiltersOnThisCell0"));
  EXPECT_FALSE(HasName("QarnFiltersOnThisCell1"));
  EXPECT_EQ(Cell("C3")->NoteText(), "");
  EXPECT_TRUE(HasName("QarnFiltersOnThisCell2"));
}

}  // namespace
}  // namespace designer::filter
