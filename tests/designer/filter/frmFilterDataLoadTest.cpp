// Loading a field's stored filters into the condition rows: one filter a row with its joiner,
// operator, value source and value; the lists fitted to the field's type; the start-up's choice
// of the field; tables and "text" fields emptying the rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/excel/Names.h"
#include "tests/designer/filter/FilterRowsFixture.h"

namespace designer::filter {
namespace {

namespace forms = platform::forms;
using platform::automation::Date;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

class frmFilterDataLoadTest : public FilterRowsTest {
 protected:
  // Each row: operator, value source, typed value, and the joiner below it.
  Lines Rows() {
    Lines rows;
    auto& editor = Editor();
    for (int i = 0; i <= editor.LastRowIndex; ++i)
      rows.push_back(std::to_string(editor.ctlConstraint(i).ListIndex()) + " " +
                     std::to_string(editor.ctlFilterType(i).ListIndex()) + " [" +
                     editor.ctlField(i).Text() + "] " + JoinerState(i));
    return rows;
  }
};

TEST_P(frmFilterDataLoadTest, EveryStoredFilterGetsARowWithItsJoiner) {
  const char* joins[] = {"0", "1", "2", "1", "2"};
  for (int k = 1; k <= 5; ++k) StoreFilter("Number", k, joins[k - 1], k, std::to_string(k * 10));
  StoreFilter("Limit", 1, "2", 3, "2.5");
  StoreFilter("Name", 1, "0", 1, "'ab'");
  StoreFilter("Name", 2, "2", 2, "'cd'");
  auto& editor = Open();

  Click("Number");
  // The first filter's join is not shown: there is no row above it.
  EXPECT_THAT(Rows(), ElementsAre("1 0 [10] And", "2 0 [20] Or", "3 0 [30] And", "4 0 [40] Or",
                                  "5 0 [50] "));
  EXPECT_THAT(Filters("Number"), ElementsAre("1 0 10", "2 1 20", "3 2 30", "4 1 40", "5 2 50"));
  EXPECT_TRUE(editor.ctlConjunctor(2).Visible());

  Click("Limit");
  EXPECT_THAT(Rows(), ElementsAre("3 0 [2.5] ", "-1 -1 [] ", "-1 -1 [] "));
  // Row 2 was no last row while five rows showed; the last row's joiner keeps its visibility.
  EXPECT_TRUE(editor.ctlConjunctor(2).Visible());
  EXPECT_EQ(editor.ctlConjunctor.Count(), 3);

  Click("Name");
  EXPECT_THAT(Rows(), ElementsAre("1 0 [ab] Or", "2 0 [cd] ", "-1 -1 [] "));
  EXPECT_EQ(editor.frameFilter.Caption(), "Customer name");
  EXPECT_TRUE(editor.RowsReady);

  // The rows go on from what they show.
  Editor().ctlField(1).SetText("ce");
  EXPECT_THAT(Filters("Name"), ElementsAre("1 0 'ab'", "2 2 'ce'"));
}

TEST_P(frmFilterDataLoadTest, TheOperatorListsFollowTheFieldsType) {
  struct Case {
    const char* first;
    const char* then;
    long entries;
  };
  const Case cases[] = {
      {"Group", "Number", 10},  // 7, 8 and 9 added
      {"Number", "Name", 10},   // 9 kept
      {"Group", "Name", 9},     // 7 and 8 added
      {"Name", "Group", 7},     // only an enumeration takes entries away
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.then);
    auto& editor = Open();
    Click(c.first);
    Click(c.then);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(editor.ctlConstraint(i).ListCount(), c.entries);
    editor.cmdCancel.UserClick();
  }
}

TEST_P(frmFilterDataLoadTest, EachTypeShowsItsStoredValue) {
  Sql("INSERT INTO domains (name, type, size, adjustment) VALUES ('CENTRED', 'string', 6, 99)");
  Sql("UPDATE fields SET domain = 'CENTRED' WHERE name = 'SACUSCUSNAME'");
  StoreFilter("Since", 1, "0", 1, "24-12-2023");
  StoreFilter("Since", 2, "1", 7, "24-12-2023");
  StoreFilter("Since", 3, "1", 2, "31-01-2024");
  StoreFilter("Since", 4, "1", 3, "no date");
  StoreFilter("Group", 1, "0", 1, " 3");
  StoreFilter("Group", 2, "1", 1, " 9");
  StoreFilter("Group", 3, "1", 1, "none");
  StoreFilter("Number", 1, "0", 9, "12");
  StoreFilter("Name", 1, "0", 2, "  '  AB'  ");
  StoreFilter("Name", 2, "1", 1, "'");
  auto& editor = Open();
  const Date february = Date::FromCivil(2024, 2, 15);
  for (int i = 0; i <= 2; ++i) editor.ctlDTPicker(i).SetValue(february);

  Click("Since");
  EXPECT_EQ(editor.ctlDTPicker(0).Value(), Date::FromCivil(2023, 12, 24));
  EXPECT_EQ(editor.ctlFilterType(0).ListIndex(), 0);
  // "is empty" leaves the picker alone and has no value source.
  EXPECT_EQ(editor.ctlDTPicker(1).Value(), february);
  EXPECT_EQ(editor.ctlFilterType(1).ListIndex(), -1);
  // The whole date at once: the 31st is no day of the picker's February.
  EXPECT_EQ(editor.ctlDTPicker(2).Value(), Date::FromCivil(2024, 1, 31));
  EXPECT_EQ(editor.ctlDTPicker(3).Value(), february);
  EXPECT_EQ(editor.ctlDTPicker(0).CustomFormat(), editor.DateFormat);

  Click("Group");
  EXPECT_EQ(editor.ctlFieldEnum(0).ListIndex(), 2);
  EXPECT_EQ(editor.ctlFieldEnum(1).ListIndex(), -1);
  // No number: the choice stays as it was, none in the list just filled.
  EXPECT_EQ(editor.ctlFieldEnum(2).ListIndex(), -1);
  EXPECT_EQ(editor.ctlFieldEnum(0).List(2), "Export");

  Click("Number");
  EXPECT_EQ(editor.ctlFilterType(0).ListIndex(), 0);
  EXPECT_FALSE(editor.ctlFilterType(0).Enabled());
  EXPECT_FALSE(editor.txtLocation(0).Enabled());
  EXPECT_FALSE(editor.cmdCellSelect(0).Enabled());
  EXPECT_EQ(editor.ctlField(0).Text(), "12");

  // A centred value shows without its padding, and keeps the padding it had when built again.
  Click("Name");
  EXPECT_EQ(editor.ctlField(0).Text(), "AB");
  EXPECT_EQ(editor.ctlField(1).Text(), "");
  EXPECT_THAT(Filters("Name"), ElementsAre("2 0 '  AB'", "1 1 '"));
  Operator(0, 1);
  EXPECT_THAT(Filters("Name"), ElementsAre("1 1 '  AB'", "1 1 '"));
}

TEST_P(frmFilterDataLoadTest, ATextFieldOrATableEmptiesTheRows) {
  StoreFilter("Number", 1, "0", 1, "12");
  for (int k = 2; k <= 4; ++k) StoreFilter("Number", k, "1", 1, std::to_string(k));
  auto& editor = Open();
  std::vector<float> progress;
  std::vector<std::string> status;  // while the bar moves
  editor.ctlProgressBar.Subscribe([&](std::string_view property) {
    if (property != "Value") return;
    progress.push_back(editor.ctlProgressBar.Value());
    status.push_back(editor.ctlStatusBar.Panels().Item(1L).Text());
  });
  Click("Number");
  const auto number = editor.CurrentFilterNode;
  EXPECT_EQ(editor.LastRowIndex, 3);
  // One row added, the lists, then a fifth of the rest for each of rows 0 to 4.
  EXPECT_THAT(progress, ElementsAre(0, 10, 40, 50, 60, 70, 80, 90, 100));
  progress.clear();

  Click("Notes");
  EXPECT_EQ(editor.frameFilter.Caption(), Text(169));
  EXPECT_EQ(editor.CurrentFilterNode, number);
  EXPECT_EQ(editor.LastRowIndex, 2);
  for (int i = 0; i <= 2; ++i) {
    EXPECT_EQ(editor.ctlConstraint(i).ListIndex(), -1);
    EXPECT_FALSE(editor.ctlConstraint(i).Enabled());
    EXPECT_FALSE(editor.ctlField(i).Enabled());
    EXPECT_TRUE(editor.ctlField(i).Visible());
    EXPECT_EQ(editor.ctlField(i).Text(), "");
    EXPECT_EQ(editor.ctlFilterType(i).Visible(), InExcel());
  }
  EXPECT_THAT(progress, ElementsAre(0, 10, 40, 60, 80, 100));
  EXPECT_FALSE(editor.ctlProgressBar.Visible());
  EXPECT_EQ(status.back(), Text(201));
  EXPECT_EQ(editor.ctlStatusBar.Panels().Item(1L).Text(), Text(202));
  // The stored filters stay.
  EXPECT_EQ(Filters("Number").size(), 4u);

  Click(NodeAt("Number").Parent()->Key());
  EXPECT_EQ(editor.frameFilter.Caption(), "");
  EXPECT_EQ(editor.ctlConstraint(0).ListIndex(), -1);
}

TEST_P(frmFilterDataLoadTest, TheStartUpLoadsTheFieldItWasOpenedFor) {
  StoreFilter("Number", 1, "0", 4, "7");
  auto& editor =
      InExcel() ? ShowFromExcel("Number", TemplateName()) : ShowFromWord("Number", TemplateName());
  StartUp();
  EXPECT_EQ(editor.trvFilterData.SelectedItem(), &NodeAt("Number"));
  EXPECT_EQ(editor.ctlConstraint(0).ListIndex(), 4);
  EXPECT_EQ(editor.ctlField(0).Text(), "7");
  EXPECT_TRUE(editor.RowsReady);
  EXPECT_TRUE(user.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, frmFilterDataLoadTest, ::testing::Values(1, 2), HostName);

// Filters on worksheet cells: Excel only.
class frmFilterDataLoadCellsTest : public frmFilterDataLoadTest {
 protected:
  void NameCell(const std::string& name, const std::string& cell) {
    book->Names()->Add(name, platform::automation::Variant("=Sheet1!" + cell));
  }
};

TEST_P(frmFilterDataLoadCellsTest, ACellFilterShowsItsCell) {
  NameCell("QarnFiltersOnThisCell0", "$B$3");
  NameCell("QarnFiltersOnThisCell1", "$C$4");
  StoreFilter("Limit", 1, "0", 2, "QarnFiltersOnThisCell0|4.5", 2);
  StoreFilter("Limit", 2, "2", 3, "QarnFiltersOnThisCell1", 2);
  StoreFilter("Limit", 3, "2", 1, "QarnFiltersOnThisCell5|1", 2);
  auto& editor = Open();
  Click("Limit");
  EXPECT_THAT(Rows(), ElementsAre("2 1 [] Or", "3 1 [] Or", "1 1 [] "));
  EXPECT_EQ(editor.txtLocation(0).Text(), "Sheet1!$B$3");
  EXPECT_EQ(editor.txtLocation(1).Text(), "Sheet1!$C$4");
  EXPECT_EQ(editor.txtLocation(2).Text(), "");  // no such Name
  EXPECT_TRUE(editor.txtLocation(0).Visible());
  EXPECT_THAT(editor.LoadedReferences, ElementsAre("Sheet1!$B$3", "Sheet1!$C$4", ""));
  EXPECT_THAT(Filters("Limit"),
              ElementsAre("11 0 QarnFiltersOnThisCell0|4.5", "12 2 QarnFiltersOnThisCell1",
                          "10 2 QarnFiltersOnThisCell5|1"));
}

TEST_P(frmFilterDataLoadCellsTest, AFilterCellsNameOpensTheEditorOnItsField) {
  NameCell("QarnFiltersOnThisCell0", "$B$3");
  StoreFilter("Limit", 1, "0", 1, "QarnFiltersOnThisCell0|4.5", 2);
  auto& editor = ShowFromExcel("QarnFiltersOnThisCell0", TemplateName());
  StartUp();
  EXPECT_EQ(context().OfficeReference, "Limit");
  EXPECT_EQ(editor.trvFilterData.SelectedItem(), &NodeAt("Limit"));
  EXPECT_EQ(editor.txtLocation(0).Text(), "Sheet1!$B$3");
  editor.cmdCancel.UserClick();

  // A filter cell no filter names, or no reference: no field.
  for (const char* reference : {"QarnFiltersOnThisCell7", ""}) {
    SCOPED_TRACE(reference);
    auto& again = ShowFromExcel(reference, TemplateName());
    StartUp();
    EXPECT_EQ(context().OfficeReference, reference);
    EXPECT_EQ(again.CurrentFilterNode, nullptr);
    EXPECT_EQ(again.frameFilter.Caption(), "");
    again.cmdCancel.UserClick();
  }
}

INSTANTIATE_TEST_SUITE_P(Excel, frmFilterDataLoadCellsTest, ::testing::Values(2), HostName);

// The demo company's templates as a designer opens them: on a filter cell's Name in Excel, on a
// filtered field in Word.
class frmFilterDataLoadDemoTest : public FilterEditorTest {};

TEST_F(frmFilterDataLoadDemoTest, TheDemoTemplatesOpenOnTheirStoredConditions) {
  auto& excelEditor = OpenFromExcel("QarnFiltersOnThisCell0");
  EXPECT_EQ(context().OfficeReference, "CustomerGroup");
  EXPECT_EQ(excelEditor.ctlConstraint(0).ListIndex(), 1);
  EXPECT_EQ(excelEditor.ctlFieldEnum(0).Text(), "Retail");
  EXPECT_EQ(excelEditor.ctlConstraint(1).ListIndex(), 1);
  EXPECT_EQ(excelEditor.ctlFilterType(1).ListIndex(), 1);
  EXPECT_TRUE(excelEditor.txtLocation(1).Visible());
  excelEditor.cmdCancel.UserClick();

  auto& wordEditor = OpenFromWord("Quantity");
  EXPECT_EQ(wordEditor.ctlConstraint(0).ListIndex(), 3);
  EXPECT_EQ(wordEditor.ctlField(0).Text(), "0");
  EXPECT_EQ(wordEditor.frameFilter.Caption(), "Quantity");
  EXPECT_TRUE(user.Boxes().empty());
}

}  // namespace
}  // namespace designer::filter
