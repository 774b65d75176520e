// The filter editor's row handlers, driven as the designer drives them, in Word and in Excel:
// after every edit the field's working filters are exactly those the rows show, in row order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/system/Beep.h"
#include "platform/system/Locale.h"
#include "tests/designer/filter/FilterRowsFixture.h"

namespace designer::filter {
namespace {

namespace forms = platform::forms;
using platform::automation::Date;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

// Parameterised by host through HostName: value 1 and value 2, the latter being the only value the
// Excel-only cell suites use.
class frmFilterDataEditTest : public FilterRowsTest {
 protected:
  // A list counts as open only when it is enabled and has the window background; IsClosed needs
  // both the opposite state and the button face, so a mixed state passes neither.
  bool IsOpen(const forms::Control& list) {
    return list.Enabled() && list.BackColor() == forms::vbWindowBackground;
  }
  bool IsClosed(const forms::Control& list) {
    return !list.Enabled() && list.BackColor() == forms::vbButtonFace;
  }
  // Row i of the "long" field: operator and typed value.
  void FillNumber(int row, int code, const std::string& value) {
    Operator(row, code);
    Type(row, value);
  }
};

// Each filter line reads "<operator> <join> <value>", where join 1 is And and 2 is Or.
TEST_P(frmFilterDataEditTest, TheFirstRowJoinsWithAndAndEachLaterRowAsTheJoinerAbove) {
  auto& editor = Open();
  Click("Number");
  // The joiner above row 0 does not exist: row 0's filter is And whatever its own joiner shows.
  Joiner(0)->SetOrSelectedValue(true);
  FillNumber(0, 1, "12");
  // Row 0 is stored with join 1 although its own joiner shows Or.
  EXPECT_THAT(Filters("Number"), ElementsAre("1 1 12"));
  EXPECT_TRUE(IsOpen(editor.ctlConstraint(1)));
  // Row 1 takes join 2 from row 0's Or.
  FillNumber(1, 3, "5");
  EXPECT_THAT(Filters("Number"), ElementsAre("1 1 12", "3 2 5"));
  // The joiner's rule builds the next row again.
  Joiner(0)->SetAndSelectedValue(true);
  EXPECT_THAT(Filters("Number"), ElementsAre("1 1 12", "3 1 5"));
  // Both the field's node and its parent are drawn bold once the field has a filter.
  EXPECT_TRUE(NodeAt("Number").Bold());
  EXPECT_TRUE(NodeAt("Number").Parent()->Bold());
  EXPECT_EQ(editor.ConstraintCollections.Item("Number")->Count(), 2);
}

TEST_P(frmFilterDataEditTest, AJoinerAddsARowOnlyOnTheLastRow) {
  auto& editor = Open();
  Click("Name");
  Joiner(0)->SetAndSelectedValue(true);
  // Rows 0 to 2 already exist, so a joiner on row 0 adds nothing; only the joiner on the last row,
  // row 2, adds row 3.
  EXPECT_EQ(editor.LastRowIndex, 2);
  EXPECT_TRUE(IsOpen(editor.ctlConstraint(1)));
  EXPECT_TRUE(IsClosed(editor.ctlConstraint(2)));
  Joiner(2)->SetOrSelectedValue(true);
  EXPECT_EQ(editor.LastRowIndex, 3);
  EXPECT_TRUE(IsOpen(editor.ctlConstraint(3)));
  // The added row is open but is not shown yet.
  EXPECT_FALSE(editor.ctlConstraint(3).Visible());
  // A "string" field offers the comparisons and the two tests for a value.
  EXPECT_EQ(editor.ctlConstraint(3).ListCount(), 9);
  // No row has an operator yet, so nothing is stored.
  EXPECT_THAT(Filters("Name"), IsEmpty());
}

TEST_P(frmFilterDataEditTest, TakingTheOperatorAwayReleasesTheRow) {
  auto& editor = Open();
  Click("Number");
  FillNumber(0, 1, "12");
  Joiner(0)->SetAndSelectedValue(true);
  FillNumber(1, 2, "14");
  Joiner(1)->SetAndSelectedValue(true);

  // Operator 0 releases row 0: its filter goes, its joiner is cleared and disabled, and its value
  // box is emptied and closed.
  Operator(0, 0);
  // Row 1's filter is now the first and keeps join 1.
  EXPECT_THAT(Filters("Number"), ElementsAre("2 1 14"));
  EXPECT_EQ(JoinerState(0), "");
  EXPECT_FALSE(Joiner(0)->Enabled());
  EXPECT_EQ(editor.ctlField(0).Text(), "");
  EXPECT_TRUE(IsClosed(editor.ctlField(0)));
  // Row 1 still has its operator: its lists stay open.
  EXPECT_TRUE(IsOpen(editor.ctlConstraint(1)));
  EXPECT_TRUE(IsOpen(editor.ctlFilterType(1)));
  EXPECT_TRUE(NodeAt("Number").Bold());

  Operator(1, 0);
  EXPECT_THAT(Filters("Number"), IsEmpty());
  EXPECT_EQ(JoinerState(1), "");
  // Row 2 has none: closed.
  EXPECT_TRUE(IsClosed(editor.ctlConstraint(2)));
  EXPECT_TRUE(IsClosed(editor.ctlFilterType(2)));
  EXPECT_FALSE(NodeAt("Number").Bold());
  EXPECT_FALSE(NodeAt("Number").Parent()->Bold());
}

TEST_P(frmFilterDataEditTest, EachValueControlGivesTheValueTextOfItsType) {
  struct Case {
    const char* field;
    const char* timeSeparator;
    const char* text;
  };
  // Dates are written as dd-MM-yyyy; the time part uses the locale's sTime separator; an
  // enumeration stores its number.
  const Case cases[] = {
      {"Since", ":", "05-03-2024"},
      {"Seen", ":", "05-03-2024 14:07:09"},
      {"Seen", ".", "05-03-2024 14.07.09"},
      {"Group", ":", " 3"},  // Export, the third value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.timeSeparator);
    machine().locale().SetValue("sTime", c.timeSeparator);
    auto& editor = Open();
    Click(c.field);
    Operator(0, 1);
    // Index 2 of the enumeration list is the third value, stored as " 3".
    if (std::string(c.field) == "Group")
      editor.ctlFieldEnum(0).UserSelect(2);
    else
      editor.ctlDTPicker(0).UserSetValue(Date::FromCivil(2024, 3, 5, 14, 7, 9));
    EXPECT_THAT(Filters(c.field), ElementsAre(std::string("1 1 ") + c.text));
    // Cancel closes the editor so each case opens a fresh one with its own locale setting.
    editor.cmdCancel.UserClick();
  }
}

TEST_P(frmFilterDataEditTest, ARefusedTypedValueBeepsAndPutsTheLastOneBack) {
  // The domain of the "Number" field now refuses "#".
  Sql("UPDATE domains SET illegal_characters = '#' WHERE name = 'CUSTNO'");
  auto& editor = Open();
  Click("Number");
  FillNumber(0, 1, "12");
  auto& box = editor.ctlField(0);
  // A letter in a numeric box is refused: the box goes back to "12" with the caret at its end and
  // one beep sounds.
  Type(0, "a");
  EXPECT_EQ(box.Text(), "12");
  EXPECT_EQ(box.SelStart(), 2);
  EXPECT_EQ(machine().Service<platform::system::Speaker>().beeps, 1);
  // Too long for the domain's six digits, or a character the domain refuses, pasted at once.
  for (const char* typed : {"1234567", "12#"}) {
    SCOPED_TRACE(typed);
    // The box gets the focus anew: 12 is the value to go back to.
    editor.trvFilterData.SetFocus();
    box.SetFocus();
    const long beeps = machine().Service<platform::system::Speaker>().beeps;
    // SetText puts the whole text in at once, as a paste does.
    box.SetText(typed);
    EXPECT_EQ(box.Text(), "12");
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_TRUE(box.HasFocus());
    EXPECT_EQ(machine().Service<platform::system::Speaker>().beeps, beeps + 1);
    // A refused text never reaches the stored filter.
    EXPECT_THAT(Filters("Number"), ElementsAre("1 1 12"));
  }
}

TEST_P(frmFilterDataEditTest, OperatorNineComparesWithTheTypedValueOnly) {
  auto& editor = Open();
  Click("Number");
  FillNumber(0, 1, "12");
  Operator(0, 9);
  EXPECT_THAT(Filters("Number"), ElementsAre("9 1 12"));
  // Operator 9 forces the value source to index 0 and disables the source list, the reference box
  // and the pick button.
  EXPECT_EQ(editor.ctlFilterType(0).ListIndex(), 0);
  EXPECT_FALSE(editor.ctlFilterType(0).Enabled());
  EXPECT_FALSE(editor.txtLocation(0).Enabled());
  EXPECT_FALSE(editor.cmdCellSelect(0).Enabled());
  editor.ctlField(0).SetFocus();
  // The value box stays disabled even after it is given the focus, while the filter keeps the
  // typed 12.
  EXPECT_FALSE(editor.ctlField(0).Enabled());
  // Another operator gives the row its value source and reference box back.
  Operator(0, 2);
  EXPECT_THAT(Filters("Number"), ElementsAre("2 1 12"));
  EXPECT_TRUE(IsOpen(editor.ctlFilterType(0)));
  EXPECT_TRUE(IsOpen(editor.ctlField(0)));
  EXPECT_TRUE(editor.txtLocation(0).Enabled());
  EXPECT_TRUE(editor.cmdCellSelect(0).Enabled());
}

TEST_P(frmFilterDataEditTest, WhileTheRowsAreBeingFilledNothingIsStored) {
  auto& editor = Open();
  Click("Number");
  // With RowsReady false the handlers neither store, check nor beep: "12a" stays, no collection
  // exists and the node is not bold.
  editor.RowsReady = false;
  editor.ctlConstraint(0).SetListIndex(1);
  editor.ctlField(0).SetText("12a");
  EXPECT_EQ(editor.ctlField(0).Text(), "12a");
  EXPECT_EQ(editor.ConstraintCollections.Item("Number"), nullptr);
  EXPECT_FALSE(NodeAt("Number").Bold());
  EXPECT_EQ(machine().Service<platform::system::Speaker>().beeps, 0);
  // The controls follow all the same.
  EXPECT_TRUE(Joiner(0)->Enabled());
  EXPECT_TRUE(IsOpen(editor.ctlField(0)));
}

// Rows that release a filter in the middle keep the rows below on their own filters.
TEST_P(frmFilterDataEditTest, EveryRowKeepsItsOwnFilterWhenARowAboveIsReleased) {
  auto& editor = Open();
  Click("Number");
  FillNumber(0, 1, "10");
  Joiner(0)->SetAndSelectedValue(true);
  FillNumber(1, 3, "20");
  Joiner(1)->SetOrSelectedValue(true);
  FillNumber(2, 5, "30");
  // Row 1 takes join 1 from row 0's And, and row 2 takes join 2 from row 1's Or.
  EXPECT_THAT(Filters("Number"), ElementsAre("1 1 10", "3 1 20", "5 2 30"));
  Operator(1, 0);
  // Releasing row 1 leaves row 2 with its own join 2.
  EXPECT_THAT(Filters("Number"), ElementsAre("1 1 10", "5 2 30"));
  Type(2, "5");
  // Type appends to the box's text, so "30" becomes "305".
  EXPECT_THAT(Filters("Number"), ElementsAre("1 1 10", "5 2 305"));
  FillNumber(1, 4, "25");
  // Refilling row 1 puts its filter back between the others, with join 1 from row 0.
  EXPECT_THAT(Filters("Number"), ElementsAre("1 1 10", "4 1 25", "5 2 305"));
  EXPECT_EQ(editor.LastRowIndex, 2);
}

// The same editor serves every case; "is empty" stores '' for a string, 0 for a date and an empty
// value for a number.
TEST_P(frmFilterDataEditTest, IsEmptyKeepsAFixedValueFilterOfItsType) {
  auto& editor = Open();
  struct Case {
    const char* field;
    const char* filter;
  };
  for (const auto& c : {Case{"Name", "7 1 ''"}, Case{"Since", "7 1 0"}, Case{"Limit", "7 1 "}}) {
    SCOPED_TRACE(c.field);
    Click(c.field);
    Operator(0, 1);
    Operator(0, 7);
    EXPECT_THAT(Filters(c.field), ElementsAre(c.filter));
    // Operator 7 clears the value source choice, yet the joiner stays enabled because the row is
    // complete.
    EXPECT_EQ(editor.ctlFilterType(0).ListIndex(), -1);
    EXPECT_TRUE(Joiner(0)->Enabled());
  }
}

TEST_P(frmFilterDataEditTest, AnEnumerationWithoutValuesLeavesTheRowIncomplete) {
  // With no constants for the domain, the enumeration list has nothing to select.
  Sql("DELETE FROM domain_constants WHERE domain = 'CUSTGROUP'");
  auto& editor = Open();
  Click("Group");
  Operator(0, 1);
  EXPECT_EQ(editor.ctlFieldEnum(0).ListIndex(), -1);
  EXPECT_THAT(Filters("Group"), IsEmpty());
  // An incomplete row stores nothing and keeps its joiner disabled.
  EXPECT_FALSE(Joiner(0)->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Hosts, frmFilterDataEditTest, ::testing::Values(1, 2), HostName);

// References of worksheet cells: Excel only.
class frmFilterDataEditCellsTest : public frmFilterDataEditTest {};

TEST_P(frmFilterDataEditCellsTest, AReferenceBuildsACellFilterOnceItNamesACell) {
  auto& editor = Open();
  Click("Number");
  Operator(0, 2);
  // Source 1 is a worksheet cell: the reference box replaces the value box.
  Source(0, 1);
  auto& location = editor.txtLocation(0);
  EXPECT_TRUE(location.Visible());
  EXPECT_FALSE(editor.ctlField(0).Visible());
  location.UserType("Sheet1!$C$5");
  // With a cell source operator 2 is stored as 11 (and operator 1 as 10 below); C5 is empty, so
  // nothing follows "|".
  EXPECT_THAT(Filters("Number"), ElementsAre("11 1 QarnFiltersOnThisCell0|"));
  EXPECT_TRUE(Joiner(0)->Enabled());
  for (const char* refused : {"Sheet1!$C", "Sheet1!$IW$5", "Sheet1!$A$65537", "Gone!$A$1"}) {
    SCOPED_TRACE(refused);
    // The joiner is enabled before each refused text so that disabling it can be seen again.
    Joiner(0)->SetEnabled(true);
    location.SetText(refused);
    EXPECT_FALSE(Joiner(0)->Enabled());
    // A refused reference leaves the last cell filter stored.
    EXPECT_THAT(Filters("Number"), ElementsAre("11 1 QarnFiltersOnThisCell0|"));
  }
  location.SetText("Sheet1!$IV$65536");
  // IV65536 passes and takes Name 1, since C5 still holds Name 0.
  EXPECT_THAT(Filters("Number"), ElementsAre("11 1 QarnFiltersOnThisCell1|"));

  // Back to a fixed value: the typed value decides again, and there is none yet.
  Source(0, 0);
  EXPECT_THAT(Filters("Number"), IsEmpty());
  Type(0, "7");
  EXPECT_THAT(Filters("Number"), ElementsAre("2 1 7"));
  Source(0, 1);
  // Switching back to the cell source restores the cell filter with its existing Name 1, and back
  // again gives the typed 7.
  EXPECT_THAT(Filters("Number"), ElementsAre("11 1 QarnFiltersOnThisCell1|"));
  Source(0, 0);
  EXPECT_THAT(Filters("Number"), ElementsAre("2 1 7"));
}

TEST_P(frmFilterDataEditCellsTest, ThePickButtonTakesTheCellTheAddInReturns) {
  auto& editor = Open();
  Click("Limit");
  Operator(0, 1);
  Source(0, 1);
  // The add-in's GetReferenceCell answer goes into the reference box, the window is restored to
  // normal and the box gets the focus.
  excelFixture.addIn().Returns("GetReferenceCell", platform::automation::Variant("Sheet1!$D$7"));
  editor.cmdCellSelect(0).UserClick();
  EXPECT_EQ(editor.txtLocation(0).Text(), "Sheet1!$D$7");
  EXPECT_EQ(editor.WindowState(), forms::vbNormal);
  EXPECT_TRUE(editor.txtLocation(0).HasFocus());
  EXPECT_THAT(Filters("Limit"), ElementsAre("10 1 QarnFiltersOnThisCell0|"));

  excelFixture.addIn().Script("GetReferenceCell",
                              [](auto&, auto&) -> platform::automation::Variant {
                                // A raised automation error is shown in a box titled with
                                // Text(164); after OK the earlier reference and filter stay
                                // unchanged.
                                platform::automation::Raise(1004, "Excel", "The add-in is busy");
                              });
  user.WillAnswer(forms::vbOK, "The add-in is busy");
  editor.cmdCellSelect(0).UserClick();
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, Text(164));
  EXPECT_EQ(editor.WindowState(), forms::vbNormal);
  EXPECT_EQ(editor.txtLocation(0).Text(), "Sheet1!$D$7");
  EXPECT_THAT(Filters("Limit"), ElementsAre("10 1 QarnFiltersOnThisCell0|"));
}

// Only host value 2 runs the cell suite.
INSTANTIATE_TEST_SUITE_P(Excel, frmFilterDataEditCellsTest, ::testing::Values(2), HostName);

}  // namespace
}  // namespace designer::filter
