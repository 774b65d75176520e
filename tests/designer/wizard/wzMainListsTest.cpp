// The wizard's field, group-by and write lists on the demo template "Customer Overview": fields
// chosen under the tree's nodes in step 3, grouped in step 4 and written back in step 5, each
// chosen field held once in ListView2, lvwDummy and one list of each pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "designer/wizard/wzMain.h"
#include "tests/designer/wizard/WizardFixture.h"

namespace designer::wizard {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;

class wzMainListsTest : public WizardTest {
 protected:
  // Every chosen field is in lvwDummy and in exactly one list of each pair, under its key, and
  // nothing else is in them; its Write marker stands exactly while it is written back.
  void ExpectOneItemPerList(wzMain& wizard) {
    auto sorted = [](Texts keys) {
      std::sort(keys.begin(), keys.end());
      return keys;
    };
    const Texts chosen = sorted(Keys(wizard.ListView2));
    EXPECT_EQ(sorted(Keys(wizard.lvwDummy)), chosen);
    Texts grouping = Keys(wizard.lvwFieldsToGroup), writing = Keys(wizard.lvwPropertiesToWrite);
    for (const auto& key : Keys(wizard.lvwGroupedFields)) grouping.push_back(key);
    for (const auto& key : Keys(wizard.lvwWriteProperties)) writing.push_back(key);
    EXPECT_EQ(sorted(grouping), chosen);
    EXPECT_EQ(sorted(writing), chosen);
    for (auto* dummy : wizard.lvwDummy.ListItems().All()) {
      const bool written = wizard.lvwWriteProperties.ListItems().Find(dummy->Key()) != nullptr;
      EXPECT_EQ(dummy->SubItems(1), written ? Text(213) : "") << dummy->Key();
      EXPECT_EQ(dummy->Tag().AsString(),
                wizard.ListView2.ListItems().Item(Variant(dummy->Key())).Tag().AsString());
    }
  }
  // The keys of every list of chosen fields, to see that nothing moved.
  static std::vector<Texts> AllLists(wzMain& wizard) {
    std::vector<Texts> lists;
    for (forms::ListView* list :
         {&wizard.ListView1, &wizard.ListView2, &wizard.lvwFieldsToGroup, &wizard.lvwGroupedFields,
          &wizard.lvwPropertiesToWrite, &wizard.lvwWriteProperties, &wizard.lvwDummy})
      lists.push_back(Keys(*list));
    return lists;
  }
};

TEST_F(wzMainListsTest, SelectChoosesAFieldIntoEveryListWithItsTextTagAndDomain) {
  wzMain& wizard = OnFieldsStep();
  EXPECT_EQ(Buttons(wizard), "B--");
  // A key field's text starts with a blank.
  Choose(wizard, {" Customer number"});
  // The same field name under another node: another key, text and tag.
  forms::Node& addresses = NodeOf(wizard, "Addresses");
  wizard.TreeView1.UserClickNode(addresses);
  Choose(wizard, {" Customer number"});

  EXPECT_EQ(TextsOf(wizard.ListView2),
            (Texts{" Customer number (Customers)", " Customer number (Addresses)"}));
  const auto& first = wizard.lvwDummy.ListItems().Item(Variant(1L));
  const auto& second = wizard.lvwDummy.ListItems().Item(Variant(2L));
  EXPECT_NE(first.Key(), second.Key());
  EXPECT_EQ(second.Key().rfind(addresses.Key(), 0), 0u);
  const std::string tag1 = first.Tag().AsString(), tag2 = second.Tag().AsString();
  EXPECT_FALSE(tag1.empty());
  EXPECT_LE(tag1.size(), 15u);
  EXPECT_NE(tag1, tag2);
  EXPECT_EQ(first.SubItems(2), "long");
  EXPECT_EQ(first.SubItems(3), "0");
  EXPECT_EQ(first.SmallIcon(), wizard.ListView2.ListItems().Item(Variant(1L)).Icon());
  for (forms::ListView* list : {&wizard.lvwFieldsToGroup, &wizard.lvwPropertiesToWrite})
    EXPECT_EQ(TextsOf(*list), TextsOf(wizard.ListView2));
  EXPECT_TRUE(wizard.lvwGroupedFields.ListItems().Count() == 0 &&
              wizard.lvwWriteProperties.ListItems().Count() == 0);
  ExpectOneItemPerList(wizard);
  // Gone from the node's fields, whose next field is selected for the next Select.
  EXPECT_THROW(ByText(wizard.ListView1, " Customer number"), std::runtime_error);
  ASSERT_NE(wizard.ListView1.SelectedItem(), nullptr);
  EXPECT_TRUE(wizard.ListView1.SelectedItem()->Selected());
  EXPECT_EQ(Buttons(wizard), "BNF");
  EXPECT_TRUE(wizard.cmdUnselect.Enabled() && wizard.cmdUnselectAll.Enabled());

  // A text of fewer than four letters and digits is named "Field" and a number.
  wizard.AddChosenField("SACUSCUS$ 1|X|", "X (?)", 7);
  const std::string shortTag =
      wizard.ListView2.ListItems().Item(Variant("SACUSCUS$ 1|X|")).Tag().AsString();
  EXPECT_EQ(shortTag.rfind("Field", 0), 0u);
  EXPECT_TRUE(shortTag.size() > 5 && std::all_of(shortTag.begin() + 5, shortTag.end(),
                                                 [](char c) { return c >= '0' && c <= '9'; }))
      << shortTag;
  Close(wizard);
}

TEST_F(wzMainListsTest, MovesWithNothingToMoveChangeNothingAndNeverFail) {
  wzMain& wizard = OnFieldsStep();
  for (auto* item : wizard.ListView1.ListItems().All()) item->SetSelected(false);
  const auto before = AllLists(wizard);
  wizard.cmdSelect.UserClick();
  EXPECT_EQ(AllLists(wizard), before);
  EXPECT_TRUE(wizard.cmdUnselect.Enabled() && wizard.cmdUnselectAll.Enabled());
  EXPECT_EQ(Buttons(wizard), "B--");
  wizard.ListView2.UserDblClick();
  wizard.ListView2.UserPressKey(forms::vbKeySpace);

  Choose(wizard, {"Customer name"});
  Press(wizard, "N");
  const auto chosen = AllLists(wizard);
  // Double-clicks and keys on the empty lists of each pair.
  wizard.lvwGroupedFields.UserDblClick();
  wizard.lvwGroupedFields.UserPressKey(forms::vbKeyReturn);
  Press(wizard, "N");
  wizard.lvwWriteProperties.UserDblClick();
  wizard.lvwWriteProperties.UserPressKey(forms::vbKeySpace);
  EXPECT_EQ(AllLists(wizard), chosen);
  EXPECT_EQ(wizard.CurrentStep, 5);
  EXPECT_TRUE(Keys(wizard.lvwWriteProperties).empty());
  ExpectOneItemPerList(wizard);
  Close(wizard);
}

TEST_F(wzMainListsTest, SelectAllChoosesEveryFieldOfTheNodeOneAfterTheOther) {
  wzMain& wizard = OnFieldsStep();
  wizard.TreeView1.UserClickNode(NodeOf(wizard, "Items"));
  const Texts fields = TextsOf(wizard.ListView1);
  ASSERT_GE(fields.size(), 3u);
  wizard.cmdSelectAll.UserClick();
  Texts expected;
  for (const auto& field : fields) expected.push_back(field + " (Items)");
  EXPECT_EQ(TextsOf(wizard.ListView2), expected);
  EXPECT_EQ(wizard.ListView1.ListItems().Count(), 0);
  ExpectOneItemPerList(wizard);
  EXPECT_EQ(Buttons(wizard), "BNF");
  Close(wizard);
}

TEST_F(wzMainListsTest, UnselectRemovesTheFieldEverywhereAndItComesBackWithItsNode) {
  wzMain& wizard = OnFieldsStep();
  Choose(wizard, {"Credit limit", "Customer name"});
  // Written back and grouped, then unselected and chosen again: read only, not grouped.
  Press(wizard, "N");
  Pick(wizard.lvwFieldsToGroup, {"Credit limit (Customers)"});
  wizard.cmdGroupField.UserClick();
  Press(wizard, "N");
  Pick(wizard.lvwPropertiesToWrite, {"Credit limit (Customers)"});
  wizard.cmdWrite.UserClick();
  ExpectOneItemPerList(wizard);
  Press(wizard, "BB");

  // Unselected while another node's fields are listed: back only when its node is clicked.
  wizard.TreeView1.UserClickNode(NodeOf(wizard, "Items"));
  Pick(wizard.ListView2, {"Credit limit (Customers)"});
  wizard.cmdUnselect.UserClick();
  EXPECT_EQ(TextsOf(wizard.ListView2), Texts{"Customer name (Customers)"});
  ExpectOneItemPerList(wizard);
  EXPECT_THROW(ByText(wizard.ListView1, "Credit limit"), std::runtime_error);
  EXPECT_TRUE(wizard.ListView2.HasFocus());
  EXPECT_TRUE(wizard.ListView2.SelectedItem()->Selected());
  wizard.TreeView1.UserClickNode(NodeOf(wizard, "Customers"));
  Choose(wizard, {"Credit limit"});
  EXPECT_EQ(TextsOf(wizard.lvwFieldsToGroup),
            (Texts{"Customer name (Customers)", "Credit limit (Customers)"}));
  EXPECT_EQ(TextsOf(wizard.lvwPropertiesToWrite),
            (Texts{"Customer name (Customers)", "Credit limit (Customers)"}));
  EXPECT_FALSE(ByText(wizard.lvwDummy, "Credit limit (Customers)").Tag().AsString().empty());
  ExpectOneItemPerList(wizard);

  // The last one unselected by Enter: Next and Finish off, the node's fields to hand.
  wizard.ListView2.UserClickItem(ByText(wizard.ListView2, "Customer name (Customers)"));
  wizard.ListView2.UserPressKey(forms::vbKeyReturn);
  wizard.ListView2.UserClickItem(ByText(wizard.ListView2, "Credit limit (Customers)"));
  wizard.ListView2.UserDblClickItem(ByText(wizard.ListView2, "Credit limit (Customers)"));
  EXPECT_EQ(wizard.ListView2.ListItems().Count(), 0);
  ExpectOneItemPerList(wizard);
  EXPECT_EQ(Buttons(wizard), "B--");
  EXPECT_TRUE(wizard.ListView1.HasFocus());
  Close(wizard);
}

TEST_F(wzMainListsTest, GroupAndWriteMoveBetweenTheirPairsInListOrder) {
  wzMain& wizard = OnFieldsStep();
  Choose(wizard, {"Customer name", "Credit limit", "Customer since"});
  Press(wizard, "N");
  EXPECT_TRUE(wizard.cmdGroupField.Enabled() && wizard.cmdGroupAllFields.Enabled());
  EXPECT_FALSE(wizard.cmdUngroupField.Enabled() || wizard.cmdUngroupAllFields.Enabled());
  // Group all with one already selected moves every field.
  Pick(wizard.lvwFieldsToGroup, {"Credit limit (Customers)"});
  EXPECT_TRUE(wizard.cmdGroupField.Default());
  wizard.cmdGroupAllFields.UserClick();
  EXPECT_EQ(TextsOf(wizard.lvwGroupedFields),
            (Texts{"Customer name (Customers)", "Credit limit (Customers)",
                   "Customer since (Customers)"}));
  EXPECT_FALSE(wizard.cmdGroupField.Enabled() || wizard.cmdGroupAllFields.Enabled());
  EXPECT_TRUE(wizard.cmdUngroupField.Enabled() && wizard.cmdUngroupAllFields.Enabled());
  wizard.lvwGroupedFields.UserDblClickItem(
      ByText(wizard.lvwGroupedFields, "Credit limit (Customers)"));
  EXPECT_EQ(TextsOf(wizard.lvwFieldsToGroup), Texts{"Credit limit (Customers)"});
  EXPECT_TRUE(wizard.lvwGroupedFields.HasFocus());
  EXPECT_EQ(Selected(wizard.lvwGroupedFields), Texts{"Customer since (Customers)"});
  ExpectOneItemPerList(wizard);
  for (auto* dummy : wizard.lvwDummy.ListItems().All()) EXPECT_EQ(dummy->SubItems(1), "");

  // Write all: in list order, each marked.
  Press(wizard, "N");
  Pick(wizard.lvwPropertiesToWrite, {"Customer since (Customers)"});
  wizard.cmdWriteAll.UserClick();
  EXPECT_EQ(TextsOf(wizard.lvwWriteProperties),
            (Texts{"Customer name (Customers)", "Credit limit (Customers)",
                   "Customer since (Customers)"}));
  EXPECT_TRUE(wizard.lvwWriteProperties.HasFocus());
  ExpectOneItemPerList(wizard);
  Pick(wizard.lvwWriteProperties, {"Customer name (Customers)", "Customer since (Customers)"});
  wizard.cmdUnwrite.UserClick();
  EXPECT_EQ(TextsOf(wizard.lvwPropertiesToWrite),
            (Texts{"Customer name (Customers)", "Customer since (Customers)"}));
  EXPECT_TRUE(wizard.lvwWriteProperties.HasFocus());
  EXPECT_TRUE(wizard.cmdWrite.Enabled() && wizard.cmdUnwrite.Enabled());
  ExpectOneItemPerList(wizard);
  wizard.cmdUnwriteAll.UserClick();
  EXPECT_EQ(wizard.lvwWriteProperties.ListItems().Count(), 0);
  EXPECT_TRUE(wizard.lvwPropertiesToWrite.HasFocus());
  EXPECT_FALSE(wizard.cmdUnwrite.Enabled() || wizard.cmdUnwriteAll.Enabled());
  ExpectOneItemPerList(wizard);
  Close(wizard);
}

TEST_F(wzMainListsTest, HeaderClicksFlipEachListsSortOrder) {
  wzMain& wizard = OnFieldsStep();
  Choose(wizard, {"Customer name", "Credit limit", "Customer since"});
  for (forms::ListView* list : {&wizard.ListView1, &wizard.ListView2, &wizard.lvwFieldsToGroup,
                                &wizard.lvwPropertiesToWrite}) {
    SCOPED_TRACE(list->Name());
    // Made visible by its step, for the user to click.
    while (!list->IsReachable()) wizard.cmdNext.UserClick();
    auto& header = list->ColumnHeaders().Item(1L);
    list->UserClickColumn(header);
    Texts texts = TextsOf(*list);
    EXPECT_TRUE(std::is_sorted(texts.rbegin(), texts.rend())) << texts.front();
    EXPECT_EQ(header.Icon().AsString(), "Descending");
    list->UserClickColumn(header);
    texts = TextsOf(*list);
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end())) << texts.front();
    EXPECT_EQ(header.Icon().AsString(), "Ascending");
    EXPECT_TRUE(list->Sorted());
    EXPECT_EQ(list->SortKey(), 0);
  }
  Close(wizard);
}

TEST_F(wzMainListsTest, UnselectAllEmptiesEveryListAndListsTheNodesFieldsAgain) {
  wzMain& wizard = OnFieldsStep();
  const Texts fields = TextsOf(wizard.ListView1);
  Choose(wizard, {"Customer name", "Credit limit"});
  Press(wizard, "NN");
  wizard.cmdWriteAll.UserClick();
  Press(wizard, "BB");
  wizard.cmdUnselectAll.UserClick();
  const auto lists = AllLists(wizard);
  for (std::size_t i = 1; i < lists.size(); ++i) EXPECT_TRUE(lists[i].empty()) << i;
  EXPECT_EQ(TextsOf(wizard.ListView1), fields);
  EXPECT_EQ(wizard.TreeView1.SelectedItem(), &NodeOf(wizard, "Customers"));
  EXPECT_EQ(Buttons(wizard), "B--");
  EXPECT_FALSE(wizard.cmdUnselect.Enabled() || wizard.cmdUnselectAll.Enabled());
  Close(wizard);
}

TEST_F(wzMainListsTest, MissingKeyFieldsOfAWrittenTableJoinEveryList) {
  wzMain& wizard = OnFieldsStep();
  Choose(wizard, {"Credit limit"});
  Press(wizard, "NN");
  wizard.cmdWriteAll.UserClick();
  user.WillAnswer(forms::vbOK);
  wizard.cmdNext.UserClick();
  EXPECT_EQ(wizard.CurrentStep, 6);
  ASSERT_EQ(wizard.ListView2.ListItems().Count(), 2);
  // Read only, not grouped, with its name in ListView2 too.
  ExpectOneItemPerList(wizard);
  const auto& key = ByText(wizard.lvwDummy, " Customer number (Customers)");
  EXPECT_EQ(key.SubItems(1), "");
  EXPECT_EQ(key.SubItems(2), "long");
  EXPECT_FALSE(key.Tag().AsString().empty());
  EXPECT_NE(wizard.lvwPropertiesToWrite.ListItems().Find(key.Key()), nullptr);
  EXPECT_NE(wizard.lvwFieldsToGroup.ListItems().Find(key.Key()), nullptr);

  // Back on the fields step it is chosen like any other field.
  Press(wizard, "BBB");
  Choose(wizard, {"Customer name"});
  ExpectOneItemPerList(wizard);
  Close(wizard);
}

}  // namespace
}  // namespace designer::wizard
