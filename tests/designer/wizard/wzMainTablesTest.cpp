// The wizard's tables step on the demo template "Customer Overview" (root tables Customers
// SACUSCUS and Items STITMITM), with the recently used tables in the test machine's settings
// store, and the table tree of step 3.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "designer/wizard/frmTableSelect.h"
#include "designer/wizard/wzMain.h"
#include "model/DictionaryTree.h"
#include "model/Tree.h"
#include "platform/bridge/BridgeClasses.h"
#include "tests/designer/wizard/WizardFixture.h"

namespace designer::wizard {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;
using Recorded = std::vector<std::pair<std::string, std::string>>;

// Application name under which every settings entry of these tests is saved and read; the recently
// used tables live in its kSection section, and the last browsed table lives in its
// "LastUsedTable" section.
constexpr const char* kApp = "Marrowby";
constexpr const char* kSection = "frmAdd";

// Fixture for the tables step: it seeds and reads back the machine settings store that holds the
// recent tables, and turns the two table lists and the tree into plain texts so that each test can
// compare whole lists at once.
class wzMainTablesTest : public WizardTest {
 protected:
  platform::system::Settings& settings() { return machine().settings(); }
  void Record(const Recorded& entries) {
    // Each pair is saved in the given order, so a test can predict the order in which the entries
    // are read back.
    for (const auto& [key, value] : entries) settings().SaveSetting(kApp, kSection, key, value);
  }
  // All pairs of the recent-tables section in the order the store returns them; tests compare them
  // as ordered vectors, so a deleted entry must leave the others in their order.
  Recorded RecordNow() {
    Recorded entries;
    for (auto& entry : settings().GetAllSettings(kApp, kSection)) entries.push_back(entry);
    return entries;
  }
  // A row group on rows 8 to 10 holding the item code: a group of the Items table.
  void ItemsGroup() {
    // The group's name covers whole rows 8 to 10, and ItemCode lies inside it at B9, so a
    // selection in C9 falls within a group of Items.
    book->Names()->Add("QarnGroup0", Variant("=Sheet1!$8:$10"));
    book->Names()->Add("ItemCode", Variant("=Sheet1!$B$9"));
  }
  wzMain& OnTablesStep() {
    // Started is on step 0, one Next leads to the location step and a second to the tables step,
    // step 2.
    wzMain& wizard = Started();
    Press(wizard, "NN");
    return wizard;
  }

  // "text=tag", and for the recent tables "/" and the hidden code.
  static Texts Rows(forms::ListView& list) {
    Texts rows;
    // Only the recent-tables list has a second, hidden column with the code, so only its rows get
    // "/code"; a table that came back from the right without a record shows an empty code, as in
    // "Sales orders=SAORDHDR/".
    const bool withCode = list.ColumnHeaders().Count() > 1;
    for (auto* item : list.ListItems().All())
      rows.push_back(item->Text() + "=" + item->Tag().AsString() +
                     (withCode ? "/" + item->SubItems(1) : ""));
    return rows;
  }
  // The tree's top-level nodes, each with "+" when its only child is the placeholder.
  static Texts Roots(wzMain& wizard) {
    Texts roots;
    // Child nodes are skipped, so each table added on the right gives exactly one entry here.
    for (auto* node : wizard.TreeView1.Nodes().All()) {
      if (node->Parent()) continue;
      // A root whose only child is the placeholder has not yet been expanded, e.g. "SACUSCUS$ 1|+"
      // right after the tables step fills the tree.
      const bool placeholder =
          node->Children() == 1 && node->Child()->Text() == model::kPlaceholderText;
      roots.push_back(node->Key() + (placeholder ? "+" : ""));
    }
    return roots;
  }
  std::size_t DictionaryReads() {
    // Counts the mapping manager's calls of id 119; the expand test compares this count before and
    // after expanding, so only the difference matters.
    return erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 119).size();
  }

  // Recorded: a table, a column width, a table already in the spreadsheet, one of an older store
  // without description, and a second table of the same description.
  const Recorded kMixed = {{"SAORDHDR", "Sales orders"},
                           {"Column1Width", "3495"},
                           {"SACUSCUS", "Customers"},
                           {"SACUSADR", ""},
                           {"SAORDLIN", "Sales orders"}};
};

TEST_F(wzMainTablesTest, StartUpFillsBothListsAndTheTreeAndARowGroupFreezesTheStep) {
  // inGroup puts the group at rows 8 to 10, around the selected cell C9, rather than at rows 20 to
  // 22; recorded seeds kMixed into the store.
  struct Case {
    bool inGroup;
    bool recorded;
    Texts right, left, roots;
    bool frozen, addEnabled;
  };
  const Texts bothRoots{"SACUSCUS$ 1|+", "STITMITM$ 1|+"};
  // With kMixed recorded and no group, the left list holds SAORDHDR and SACUSADR: Column1Width is
  // no table, Customers is already on the right, and SAORDLIN is left out because its description
  // repeats that of SAORDHDR; SACUSADR, which has no description, shows its code as its text.
  const Case cases[] = {
      {false,
       true,
       {"Customers=SACUSCUS", "Items=STITMITM"},
       {"Sales orders=SAORDHDR/SAORDHDR", "SACUSADR=SACUSADR/SACUSADR"},
       bothRoots,
       false,
       true},
      {false, false, {"Customers=SACUSCUS", "Items=STITMITM"}, {}, bothRoots, false, false},
      {true,
       true,
       {"Items=STITMITM"},
       {"Sales orders=SAORDHDR/SAORDHDR", "Customers=SACUSCUS/SACUSCUS",
        "SACUSADR=SACUSADR/SACUSADR"},
       {"STITMITM$ 1|+"},
       true,
       true},
      {true, false, {"Items=STITMITM"}, {}, {"STITMITM$ 1|+"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.inGroup) + std::to_string(c.recorded));
    // The store is emptied between cases so that an unrecorded case starts with no recent tables.
    if (!RecordNow().empty()) settings().DeleteSetting(kApp, kSection, {});
    if (c.recorded) Record(kMixed);
    book->Names()->Add("QarnGroup0", Variant(c.inGroup ? "=Sheet1!$8:$10" : "=Sheet1!$20:$22"));
    book->Names()->Add("ItemCode", Variant(c.inGroup ? "=Sheet1!$B$9" : "=Sheet1!$B$21"));
    // C9 lies inside rows 8 to 10 but outside rows 20 to 22, so only the inGroup cases select a
    // cell of the Items group.
    book->Worksheets()->Item("Sheet1")->Range("C9")->Select();
    wzMain& wizard = OnTablesStep();
    EXPECT_EQ(Rows(wizard.lvwSelectedTables), c.right);
    EXPECT_EQ(Rows(wizard.lvwTables), c.left);
    EXPECT_EQ(Roots(wizard), c.roots);
    // Inside the group the step is frozen: its frame is disabled and only the group's table,
    // Items, is on the right, while Customers moves to the recorded list.
    EXPECT_EQ(wizard.WizardFrame[2].Enabled(), !c.frozen);
    EXPECT_EQ(wizard.lvwTables.IsReachable(), !c.frozen);
    if (!c.frozen) {
      // Add is checked only when the step is not frozen; it is enabled exactly when something is
      // recorded, so that the left list has an entry.
      EXPECT_EQ(wizard.cmdAddSingle.Enabled(), c.addEnabled);
    }
    // Next stays enabled in every case because the right list always holds at least one table.
    EXPECT_TRUE(wizard.cmdNext.Enabled());
    Close(wizard);
  }
}

TEST_F(wzMainTablesTest, LeavingTheRowGroupUnfreezesTheStepAndOffersEveryRootAgain) {
  ItemsGroup();
  Record(kMixed);
  book->Worksheets()->Item("Sheet1")->Range("C9")->Select();
  wzMain& wizard = Started();
  // This Next only reaches the location step; a new location outside rows 8 to 10 is then typed in
  // before going on.
  wizard.cmdNext.UserClick();
  wizard.txtLocation.SetFocus();
  wizard.txtLocation.SetText("Sheet1!$C$5");
  wizard.cmdNext.UserClick();
  ASSERT_EQ(wizard.CurrentStep, 2);
  EXPECT_TRUE(wizard.lvwTables.IsReachable());
  // Items, the table of the group, stays first, and Customers follows it once the step is no
  // longer frozen.
  EXPECT_EQ(Rows(wizard.lvwSelectedTables), (Texts{"Items=STITMITM", "Customers=SACUSCUS"}));
  EXPECT_EQ(Rows(wizard.lvwTables),
            (Texts{"Sales orders=SAORDHDR/SAORDHDR", "SACUSADR=SACUSADR/SACUSADR"}));
  EXPECT_TRUE(wizard.cmdAddSingle.Enabled() && wizard.cmdRemoveAll.Enabled());
  Close(wizard);
}

TEST_F(wzMainTablesTest, AddAndRemoveMoveTheSelectedTablesAndTheirTreeRoots) {
  Record(
      {{"SAORDHDR", "Sales orders"}, {"PEEMPEMP", "Sales employees"}, {"SAORDLIN", "Order lines"}});
  wzMain& wizard = OnTablesStep();
  auto& tree = process->State<model::Tree>();
  // The model's root count is taken before the adds, so that the later checks see only the roots
  // these moves create.
  const long modelRoots = tree.RootNodes().Count();

  Pick(wizard.lvwTables, {"Sales orders", "Order lines"});
  wizard.cmdAddSingle.UserClick();
  // Added tables are appended in list order after the tables already on the right, and each gets
  // an unexpanded root in the tree.
  EXPECT_EQ(Rows(wizard.lvwSelectedTables),
            (Texts{"Customers=SACUSCUS", "Items=STITMITM", "Sales orders=SAORDHDR",
                   "Order lines=SAORDLIN"}));
  EXPECT_EQ(Rows(wizard.lvwTables), Texts{"Sales employees=PEEMPEMP/PEEMPEMP"});
  EXPECT_EQ(Roots(wizard),
            (Texts{"SACUSCUS$ 1|+", "STITMITM$ 1|+", "SAORDHDR$ 1|+", "SAORDLIN$ 1|+"}));
  ASSERT_TRUE(tree.GetRootNode("SAORDHDR$ 1|"));
  EXPECT_EQ(tree.GetRootNode("SAORDHDR$ 1|")->Description, "Sales orders");
  EXPECT_EQ(tree.RootNodes().Count(), modelRoots + 2);
  EXPECT_TRUE(wizard.lvwTables.HasFocus());
  // The item that stays on the left becomes the selection, so a second Add would move it.
  EXPECT_EQ(Selected(wizard.lvwTables), Texts{"Sales employees"});
  EXPECT_TRUE(wizard.cmdAddSingle.Default());

  // Back to the left without the record's code, its root and all below it out of the tree; again
  // to the right under the same key, with its placeholder, and no second root table.
  wizard.TreeView1.Nodes().Item(Variant("SAORDHDR$ 1|")).SetExpanded(true);
  Pick(wizard.lvwSelectedTables, {"Sales orders"});
  wizard.cmdRemoveSingle.UserClick();
  // A removed table goes back to the end of the left list with an empty code, since it did not
  // come from the record.
  EXPECT_EQ(Rows(wizard.lvwTables),
            (Texts{"Sales employees=PEEMPEMP/PEEMPEMP", "Sales orders=SAORDHDR/"}));
  EXPECT_EQ(wizard.TreeView1.Nodes().Find("SAORDHDR$ 1|"), nullptr);
  for (auto* node : wizard.TreeView1.Nodes().All())
    EXPECT_NE(node->Key().rfind("SAORDHDR$ 1|", 0), 0u) << node->Key();
  EXPECT_TRUE(wizard.lvwSelectedTables.HasFocus());
  EXPECT_EQ(Selected(wizard.lvwSelectedTables), Texts{"Order lines"});
  Pick(wizard.lvwTables, {"Sales orders"});
  wizard.cmdAddSingle.UserClick();
  EXPECT_EQ(Roots(wizard).back(), "SAORDHDR$ 1|+");
  // Adding SAORDHDR again reuses its model root: the model still holds only two roots more than at
  // the start.
  EXPECT_EQ(tree.RootNodes().Count(), modelRoots + 2);
  EXPECT_TRUE(wizard.cmdNext.Enabled());

  // Remove all: every table to the left, no root in the tree, the root tables of the model stay.
  wizard.cmdRemoveAll.UserClick();
  EXPECT_EQ(wizard.lvwSelectedTables.ListItems().Count(), 0);
  // Five tables are on the left: Sales employees, and the four that were on the right.
  EXPECT_EQ(wizard.lvwTables.ListItems().Count(), 5);
  EXPECT_EQ(wizard.TreeView1.Nodes().Count(), 0);
  // The tree is emptied, yet the model keeps every root it was given, including Customers and
  // Items.
  EXPECT_EQ(tree.RootNodes().Count(), modelRoots + 2);
  EXPECT_FALSE(wizard.cmdNext.Enabled());
  EXPECT_FALSE(wizard.cmdRemoveSingle.Enabled() || wizard.cmdRemoveAll.Enabled());
  // A move with nothing selected moves nothing.
  wizard.lvwTables.SetSelectedItem(nullptr);
  for (auto* item : wizard.lvwTables.ListItems().All()) item->SetSelected(false);
  wizard.cmdAddSingle.UserClick();
  EXPECT_EQ(wizard.lvwSelectedTables.ListItems().Count(), 0);
  Close(wizard);
}

TEST_F(wzMainTablesTest, MoreTablesRecordsTheBrowsersChoiceAndSelectsItOnTheLeft) {
  Record({{"PEEMPEMP", "Sales employees"}});
  wzMain& wizard = OnTablesStep();
  wizard.lvwTables.UserClickItem(ByText(wizard.lvwTables, "Sales employees"));

  // Package "SA", module "ORD", table "HDR".
  Browse({2, 2, 1});
  wizard.cmdMore.UserClick();
  // The browser's choice is recorded under its code with its description, and it also becomes the
  // last used table.
  EXPECT_EQ(settings().GetSetting(kApp, kSection, "SAORDHDR", "(none)"), "Sales orders");
  EXPECT_EQ(settings().GetSetting(kApp, "LastUsedTable", "1"), "SAORDHDR");
  EXPECT_EQ(Rows(wizard.lvwTables),
            (Texts{"Sales employees=PEEMPEMP/PEEMPEMP", "Sales orders=SAORDHDR/SAORDHDR"}));
  EXPECT_EQ(Selected(wizard.lvwTables), Texts{"Sales orders"});
  EXPECT_EQ(wizard.lvwTables.SelectedItem(), &ByText(wizard.lvwTables, "Sales orders"));
  EXPECT_TRUE(wizard.lvwTables.HasFocus());

  // A table already in the spreadsheet: recorded, not offered, nothing selected.
  Browse({2, 1, 2});
  wizard.cmdMore.UserClick();
  EXPECT_EQ(settings().GetSetting(kApp, kSection, "SACUSCUS", "(none)"), "Customers");
  // Customers is recorded but not listed, so the list keeps its two rows.
  EXPECT_EQ(wizard.lvwTables.ListItems().Count(), 2);
  EXPECT_TRUE(Selected(wizard.lvwTables).empty());

  // The browser cancelled: nothing recorded, the lists as they were.
  const Recorded before = RecordNow();
  Browse({});
  wizard.cmdMore.UserClick();
  EXPECT_EQ(RecordNow(), before);
  // A cancelled browse keeps the last used table from the browse before it.
  EXPECT_EQ(settings().GetSetting(kApp, "LastUsedTable", "1"), "SACUSCUS");
  EXPECT_EQ(wizard.lvwTables.ListItems().Count(), 2);
  Close(wizard);
}

TEST_F(wzMainTablesTest, DeleteTakesTheCurrentTableOffTheRecordAndKeepsAnUnrecordedOne) {
  Record(
      {{"SAORDHDR", "Sales orders"}, {"PEEMPEMP", "Sales employees"}, {"SAORDLIN", "Order lines"}});
  wzMain& wizard = OnTablesStep();
  const auto deleteOn = [&](const std::string& text) {
    wizard.lvwTables.UserClickItem(ByText(wizard.lvwTables, text));
    wizard.lvwTables.UserPressKey(forms::vbKeyDelete);
  };

  deleteOn("Sales orders");
  // Delete removes both the list row and the store entry of the clicked table; the other entries
  // keep their order.
  EXPECT_EQ(RecordNow(), (Recorded{{"PEEMPEMP", "Sales employees"}, {"SAORDLIN", "Order lines"}}));
  EXPECT_EQ(Selected(wizard.lvwTables), Texts{"Sales employees"});
  deleteOn("Order lines");
  EXPECT_EQ(RecordNow(), (Recorded{{"PEEMPEMP", "Sales employees"}}));
  EXPECT_EQ(Selected(wizard.lvwTables), Texts{"Sales employees"});

  // Items came back from the right and was never recorded: nothing changes.
  Pick(wizard.lvwSelectedTables, {"Items"});
  wizard.cmdRemoveSingle.UserClick();
  // Items has no store entry, so Delete here changes neither the store nor the list, and the row
  // stays with its empty code.
  deleteOn("Items");
  EXPECT_EQ(RecordNow(), (Recorded{{"PEEMPEMP", "Sales employees"}}));
  EXPECT_EQ(Rows(wizard.lvwTables),
            (Texts{"Sales employees=PEEMPEMP/PEEMPEMP", "Items=STITMITM/"}));
  Close(wizard);
}

TEST_F(wzMainTablesTest, KeysAndMouseMoveLikeTheButtonsAndHeaderClicksFlipTheOrder) {
  Record(
      {{"SAORDHDR", "Sales orders"}, {"PEEMPEMP", "Sales employees"}, {"SAORDLIN", "Order lines"}});
  wzMain& wizard = OnTablesStep();
  auto& left = wizard.lvwTables;
  auto& right = wizard.lvwSelectedTables;

  // A double-click moves a table to the right just as Add does, giving three tables there.
  left.UserDblClickItem(ByText(left, "Order lines"));
  EXPECT_EQ(right.ListItems().Count(), 3);
  // Enter moves the one selected table, not a second one through the default button.
  left.UserClickItem(ByText(left, "Sales orders"));
  EXPECT_TRUE(wizard.cmdAddSingle.Default());
  left.UserPressKey(forms::vbKeyReturn);
  EXPECT_EQ(Rows(left), Texts{"Sales employees=PEEMPEMP/PEEMPEMP"});
  right.UserClickItem(ByText(right, "Customers"));
  EXPECT_TRUE(wizard.cmdRemoveSingle.Default());
  // Space and a double-click on the right list each remove one table, as Remove does.
  right.UserPressKey(forms::vbKeySpace);
  right.UserDblClickItem(ByText(right, "Items"));
  EXPECT_EQ(Rows(right), (Texts{"Order lines=SAORDLIN", "Sales orders=SAORDHDR"}));
  // Once focus leaves both lists, Next becomes the default button again.
  wizard.cmdBack.UserFocus();
  EXPECT_TRUE(wizard.cmdNext.Default());

  // Two header clicks: descending, then ascending, with no arrow.
  auto& header = left.ColumnHeaders().Item(1L);
  const auto order = [&] {
    Texts texts;
    for (auto* item : left.ListItems().All()) texts.push_back(item->Text());
    return texts;
  };
  // Customers and Items were appended at the end when they were removed, so the list is unsorted
  // before the first header click.
  EXPECT_EQ(order(), (Texts{"Sales employees", "Customers", "Items"}));
  left.UserClickColumn(header);
  EXPECT_EQ(order(), (Texts{"Sales employees", "Items", "Customers"}));
  left.UserClickColumn(header);
  EXPECT_EQ(order(), (Texts{"Customers", "Items", "Sales employees"}));
  // Unlike the field lists, this header shows no sort arrow after its clicks.
  EXPECT_TRUE(header.Icon().IsEmpty());
  Close(wizard);
}

TEST_F(wzMainTablesTest, ExpandingARootListsItsRelatedTablesOnceAndItsFields) {
  wzMain& wizard = OnTablesStep();
  const std::size_t readsBefore = DictionaryReads();
  // Step 3 selects and expands the first root.
  wizard.cmdNext.UserClick();
  forms::Node& customers = wizard.TreeView1.Nodes().Item(Variant("SACUSCUS$ 1|"));
  EXPECT_EQ(wizard.TreeView1.SelectedItem(), &customers);
  EXPECT_GT(customers.Children(), 0);
  EXPECT_NE(customers.Child()->Text(), model::kPlaceholderText);
  EXPECT_EQ(DictionaryReads(), readsBefore + 2);
  ASSERT_GT(wizard.ListView1.ListItems().Count(), 0);
  EXPECT_EQ(wizard.ListView1.ListItems().Item(Variant(1L)).Key().rfind("SACUSCUS$ 1|", 0), 0u);
  EXPECT_EQ(wizard.ListView1.ColumnHeaders().Item(1L).Text(), Text(239) + " Customers");
  EXPECT_FALSE(wizard.cmdNext.Default());

  // Expanding again reads the fields only; a click on another node lists its fields.
  customers.SetExpanded(false);
  customers.SetExpanded(true);
  // The related tables are loaded only once, so collapsing and expanding again costs one read
  // only.
  EXPECT_EQ(DictionaryReads(), readsBefore + 3);
  forms::Node& items = wizard.TreeView1.Nodes().Item(Variant("STITMITM$ 1|"));
  wizard.TreeView1.UserClickNode(items);
  EXPECT_EQ(wizard.ListView1.ColumnHeaders().Item(1L).Text(), Text(239) + " Items");
  EXPECT_EQ(wizard.ListView1.ListItems().Item(Variant(1L)).Key().rfind("STITMITM$ 1|", 0), 0u);
  // A click lists a node's fields without expanding it, so Items still has only its placeholder.
  EXPECT_EQ(items.Child()->Text(), model::kPlaceholderText);
  Close(wizard);
}

}  // namespace
}  // namespace designer::wizard
