// The filter editor's condition rows: made and destroyed, their lists by domain type, and which
// of their controls show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/UserControl1.h"
#include "platform/automation/Collection.h"
#include "tests/designer/filter/FilterEditorFixture.h"

namespace designer::filter {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;

// Helpers that build a field node, read a combo box's entries and gather one row's controls in a
// fixed order, so tests can compare rows control by control.
class frmFilterDataRowsTest : public FilterEditorTest {
 protected:
  // A current field of this type (with these enumeration texts).
  static std::shared_ptr<model::FilterNode> Field(std::string type,
                                                  std::vector<std::string> texts = {}) {
    auto node = std::make_shared<model::FilterNode>();
    node->QarnType = std::move(type);
    // A collection is made only when texts are given; otherwise QarnEnumerates keeps whatever the
    // new node already holds.
    if (!texts.empty()) {
      node->QarnEnumerates = std::make_shared<platform::automation::Collection>();
      // Each entry is the text, then "| ", then its 1-based position, so {"Open", "Closed"} gives
      // "Open| 1" and "Closed| 2".
      for (std::size_t i = 0; i < texts.size(); ++i)
        node->QarnEnumerates->Add(Variant(texts[i] + "| " + std::to_string(i + 1)));
    }
    return node;
  }
  static std::vector<std::string> Entries(const forms::ComboBox& list) {
    std::vector<std::string> entries;
    // Reads by index from 0 to ListCount() - 1, so an empty list gives an empty vector.
    for (int i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
    return entries;
  }
  // The eight controls of row i.
  static std::vector<forms::Control*> Row(frmFilterData& editor, int i) {
    // Entry k of one row is compared with entry k of another, so this order must stay the same for
    // every row; eight controls match the tab-index step of 8 between rows.
    return {&editor.ctlConstraint(i), &editor.ctlFilterType(i), &editor.ctlField(i),
            &editor.ctlFieldEnum(i),  &editor.ctlDTPicker(i),   &editor.txtLocation(i),
            &editor.cmdCellSelect(i), &editor.ctlConjunctor(i)};
  }
};

TEST_F(frmFilterDataRowsTest, AfterTheStartUpThreeRowsOfferEveryOperatorAndJoinWithConjunctors) {
  auto& editor = OpenFromExcel();
  // Rows count from 0, so three rows give a last index of 2.
  EXPECT_EQ(editor.LastRowIndex, 2);
  EXPECT_EQ(editor.ctlConstraint.Count(), 3);
  for (int i = 0; i <= 2; ++i) {
    SCOPED_TRACE(i);
    // Ten entries, starting with an empty one and ending with a resource text; the "long" case
    // below expects the same count of 10.
    EXPECT_THAT(
        Entries(editor.ctlConstraint(i)),
        ::testing::ElementsAre("", "equals", "does not equal", "is greater than",
                               "is greater than or equal to", "is less than",
                               "is less than or equal to", "is empty", "is not empty", Text(167)));
    EXPECT_THAT(Entries(editor.ctlFilterType(i)),
                ::testing::ElementsAre("Fixed Value", "Cell Value"));
    EXPECT_EQ(editor.ctlConjunctor(i).Object()->TypeName(), "UserControl1");
  }
  // Each row gets its own conjunctor object rather than a shared one.
  EXPECT_NE(editor.ctlConjunctor(1).Object(), editor.ctlConjunctor(0).Object());
}

TEST_F(frmFilterDataRowsTest, RowsComeAndGoButNeverBelowThree) {
  auto& editor = OpenFromExcel();
  // At three rows a removal changes nothing.
  editor.RemoveConditionRow();
  EXPECT_EQ(editor.LastRowIndex, 2);
  editor.AddConditionRow();
  editor.AddConditionRow();
  // Two additions give rows 0 to 4.
  EXPECT_EQ(editor.ctlConjunctor.Count(), 5);
  editor.RemoveConditionRow();
  editor.RemoveConditionRow();
  // The third removal would go below three rows and is ignored.
  editor.RemoveConditionRow();
  EXPECT_EQ(editor.LastRowIndex, 2);
  // Every control family must shrink together, with its count and upper bound agreeing.
  for (auto* family : {static_cast<forms::ControlArrayBase*>(&editor.ctlConstraint),
                       static_cast<forms::ControlArrayBase*>(&editor.ctlFieldEnum),
                       static_cast<forms::ControlArrayBase*>(&editor.ctlConjunctor)}) {
    EXPECT_EQ(family->Count(), 3) << family->Name();
    EXPECT_EQ(family->UBound(), 2) << family->Name();
  }
}

// Row 3 copies row 0 (so in Word without the value-source column) one row lower, hidden, eight
// places further in the tab order.
TEST_F(frmFilterDataRowsTest, ANewRowLiesBelowTheLastWithTheLayoutOfRowZero) {
  auto& editor = OpenFromWord("OrderNumber");
  editor.AddConditionRow();
  const auto previous = Row(editor, 2);
  const auto row = Row(editor, 3);
  for (std::size_t k = 0; k < row.size(); ++k) {
    SCOPED_TRACE(row[k]->Name());
    // Rows are 750 apart, and each control keeps its column.
    EXPECT_EQ(row[k]->Top(), previous[k]->Top() + 750);
    EXPECT_EQ(row[k]->TabIndex(), previous[k]->TabIndex() + 8);
    EXPECT_EQ(row[k]->Left(), previous[k]->Left());
    EXPECT_FALSE(row[k]->Visible());
  }
  // Row 0's constraint is at 240, so row 3's is at 240 + 2250 = 2490.
  EXPECT_EQ(editor.ctlConstraint(3).Top(), 240 + 3 * 750);
  EXPECT_EQ(editor.cmdCellSelect(3).Top(), 270 + 3 * 750);
  EXPECT_EQ(editor.ctlConjunctor(3).Top(), 600 + 3 * 750);
  // 2400 and 1620 are the Word positions, so the new row copies row 0's host layout.
  EXPECT_EQ(editor.ctlField(3).Left(), 2400);
  EXPECT_EQ(editor.ctlConjunctor(3).Left(), 1620);
  // The cell button lies below its location box in the z-order.
  EXPECT_LT(editor.cmdCellSelect(3).ZPosition(), editor.txtLocation(3).ZPosition());
  EXPECT_FALSE(editor.ctlField(3).Enabled());
  EXPECT_EQ(editor.ctlField(3).BackColor(), forms::vbButtonFace);
}

TEST_F(frmFilterDataRowsTest, ANewRowsListsFollowTheCurrentFieldsType) {
  auto& editor = OpenFromExcel();
  struct Case {
    std::shared_ptr<model::FilterNode> field;
    long operators;
    std::vector<std::string> enumeration;
  };
  // Operator counts by type are 10 for a number, 7 for an enumeration and 9 for string and date;
  // the enumeration list shows only the texts, without the "| n" part that Field adds.
  const Case cases[] = {
      {Field("long"), 10, {}},
      {Field("enum", {"Open", "Closed"}), 7, {"Open", "Closed"}},
      {Field("string"), 9, {}},
      {Field("date"), 9, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field->QarnType);
    editor.CurrentFilterNode = c.field;
    editor.AddConditionRow();
    // AddConditionRow alone does not fill the new row's lists, so FillConditionLists is called for
    // its index.
    const int n = static_cast<int>(editor.LastRowIndex);
    editor.FillConditionLists(n);
    EXPECT_EQ(editor.ctlConstraint(n).ListCount(), c.operators);
    EXPECT_EQ(Entries(editor.ctlFieldEnum(n)), c.enumeration);
    EXPECT_EQ(editor.ctlFilterType(n).ListCount(), 2);
  }
}

TEST_F(frmFilterDataRowsTest, TheRowsControlsShowByTypeAndValueSource) {
  auto& editor = OpenFromExcel();
  struct Case {
    const char* type;
    int source;  // -1 none, 0 fixed value, 1 cell value
    bool field, fieldEnum, picker, location;
  };
  // A cell source shows the location box and its button for any type; otherwise an enumeration
  // list, a date picker or the typed-value box shows.
  const Case cases[] = {
      {"enum", 1, false, false, false, true},    {"enum", 0, false, true, false, false},
      {"date", 0, false, false, true, false},    {"date", -1, true, false, false, false},
      {"time", 1, false, false, false, true},    {"long", 0, true, false, false, false},
      {"string", -1, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.source));
    editor.CurrentFilterNode = Field(c.type);
    editor.ctlFilterType(1).SetListIndex(c.source);
    // The box is hidden before each case, so a case that expects it visible proves that
    // UpdateRowVisibility showed it.
    editor.ctlField(1).SetVisible(false);
    editor.UpdateRowVisibility();
    EXPECT_EQ(editor.ctlField(1).Visible(), c.field);
    EXPECT_EQ(editor.ctlFieldEnum(1).Visible(), c.fieldEnum);
    EXPECT_EQ(editor.ctlDTPicker(1).Visible(), c.picker);
    EXPECT_EQ(editor.txtLocation(1).Visible(), c.location);
    EXPECT_EQ(editor.cmdCellSelect(1).Visible(), c.location);
    EXPECT_TRUE(editor.ctlConstraint(1).Visible());
    EXPECT_TRUE(editor.ctlFilterType(1).Visible());
  }
  // With a cell value the typed-value box keeps what it had.
  editor.CurrentFilterNode = Field("long");
  // With a cell source, a typed-value box that is already visible stays visible.
  editor.ctlFilterType(1).SetListIndex(1);
  editor.ctlField(1).SetVisible(true);
  editor.UpdateRowVisibility();
  EXPECT_TRUE(editor.ctlField(1).Visible());
}

TEST_F(frmFilterDataRowsTest, UpdateRowVisibilityLeavesTheLastJoinerAndWordsValueSources) {
  auto& editor = OpenFromWord("OrderNumber");
  editor.CurrentFilterNode = Field("long");
  editor.AddConditionRow();
  // After the addition, row 2 is no longer the last, so its conjunctor is shown again; the last
  // row's conjunctor is left as it was, hidden or visible.
  editor.ctlConjunctor(2).SetVisible(false);
  editor.UpdateRowVisibility();
  EXPECT_TRUE(editor.ctlConjunctor(2).Visible());
  EXPECT_FALSE(editor.ctlConjunctor(3).Visible());
  // In Word, no row shows its value-source list.
  for (int i = 0; i <= 3; ++i) EXPECT_FALSE(editor.ctlFilterType(i).Visible()) << i;
  editor.ctlConjunctor(3).SetVisible(true);
  editor.UpdateRowVisibility();
  EXPECT_TRUE(editor.ctlConjunctor(3).Visible());
}

}  // namespace
}  // namespace designer::filter
