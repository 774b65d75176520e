// Find Table: depth-first rounds over the host's tree from the selected or last found node, whole
// texts or substrings without regard to case, and searches that end when nodes leave the tree.
#include "designer/select/frmFind.h"

#include "platform/automation/Text.h"
#include "tests/designer/select/CompanionsFixture.h"

namespace designer::select {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;

class frmFindTest : public CompanionsTest {
 protected:
  // Sales            a
  //   Lines          a1
  //     Orders       a1x
  //   Orders         a2
  // Customers        b
  //   orders         b1
  // Order lines      c
  frmFindTest() {
    Root("a", "Sales");
    Child("a", "a1", "Lines");
    Child("a1", "a1x", "Orders");
    Child("a", "a2", "Orders");
    Root("b", "Customers");
    Child("b", "b1", "orders");
    Root("c", "Order lines");
  }
  void Root(const char* key, const char* text) {
    treeView().Nodes().Add({}, forms::tvwNext, key, text);
  }
  void Child(const char* parent, const char* key, const char* text) {
    treeView().Nodes().Add(Variant(parent), forms::tvwChild, key, text);
  }
  void Select(const char* key) {
    treeView().SetSelectedItem(&treeView().Nodes().Item(Variant(key)));
  }
  std::string Selected() {
    forms::Node* node = treeView().SelectedItem();
    return node ? node->Key() : "(none)";
  }

  // The dialog opened as the field selection dialog opens it, searching for `text`.
  frmFind& Open(const std::string& text, bool substrings = false) {
    find = forms::DefaultInstance<frmFind>(*process);
    find->MainForm = host;
    find->Show();
    find->fldFind.UserType(text);
    if (substrings) find->fldSubstrings.UserClick();
    return *find;
  }
  // Find Next; the key of the tree's selected node afterwards.
  std::string FindNext() {
    find->cmdFindNext.UserClick();
    return Selected();
  }
  std::string NotFound(const std::string& text) {
    return platform::automation::Replace(Text(136), "%s", text);
  }
  void ExpectBox(const std::string& prompt) { user.WillAnswer(forms::vbOK, prompt); }

  std::shared_ptr<frmFind> find;
};

TEST_F(frmFindTest, RoundsGoDepthFirstWrapAndComeBackToTheirStart) {
  Select("b");
  Open("orders");
  EXPECT_EQ(find->Caption(), Text(165));
  EXPECT_EQ(find->lblNote.Caption(), Text(149));
  EXPECT_EQ(find->Height(), 120 + 390 + 1440);

  EXPECT_EQ(FindNext(), "b1");
  EXPECT_EQ(FindNext(), "a1x");  // past the last node, on from the first root
  EXPECT_TRUE(treeView().Nodes().Item(Variant("a1")).Expanded());
  EXPECT_EQ(FindNext(), "a2");
  ExpectBox(Text(137));
  EXPECT_EQ(FindNext(), "b");  // back where the round began
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, Text(135));
  EXPECT_EQ(user.Boxes()[0].icon, forms::vbInformation);
  EXPECT_EQ(FindNext(), "b1");  // the next round
}

TEST_F(frmFindTest, WholeTextsOrSubstringsWithoutRegardToCase) {
  struct Case {
    const char* search;
    bool substrings;
    const char* start;
    const char* found;  // nullptr: text 136, the start node stays selected
  } cases[] = {
      {"ord", false, "a", nullptr},  {"ord", true, "a", "a1x"}, {"order LINES", false, "a", "c"},
      {"ORDERS", false, "a2", "a2"},  // the selected node is tested first
      {"", true, "b", "b"},           // an empty text is in every text
      {"", false, "b", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.search) + (c.substrings ? " (substrings)" : ""));
    Select(c.start);
    Open(c.search, c.substrings);
    if (!c.found) ExpectBox(NotFound(c.search));
    EXPECT_EQ(FindNext(), c.found ? c.found : c.start);
    find->cmdCancel.UserClick();
  }
  EXPECT_TRUE(user.AllUsed());
}

TEST_F(frmFindTest, WithoutASelectedNodeOrAMatchItSaysSo) {
  Open("Orders");
  ExpectBox(NotFound("Orders"));
  EXPECT_EQ(FindNext(), "(none)");

  treeView().Nodes().Clear();
  Root("only", "Items");
  Select("only");
  ExpectBox(NotFound("Orders"));
  EXPECT_EQ(FindNext(), "only");
  ExpectBox(NotFound("Orders"));  // and again: nothing is left over from the first round
  EXPECT_EQ(FindNext(), "only");
}

TEST_F(frmFindTest, AClickInTheTreeDoesNotMoveTheSearchButANewSearchStartsThere) {
  Select("b");
  Open("orders");
  EXPECT_EQ(FindNext(), "b1");
  treeView().UserClickNode(treeView().Nodes().Item(Variant("a2")));
  EXPECT_EQ(FindNext(), "a1x");  // on after the last found node

  treeView().UserClickNode(treeView().Nodes().Item(Variant("a2")));
  find->fldSubstrings.UserClick();
  EXPECT_EQ(FindNext(), "a2");  // a new search, beginning at the selected node
}

TEST_F(frmFindTest, TheSearchEndsWhenItsNodesLeaveTheTree) {
  Select("b");
  Open("orders");
  EXPECT_EQ(FindNext(), "b1");

  // The last found node and the start node go: a new search from the node now selected.
  treeView().Nodes().Remove(Variant("b"));
  EXPECT_EQ(Selected(), "c");
  EXPECT_EQ(FindNext(), "a1x");

  // The start node of this round (c) goes: the round begins again at the last found node.
  treeView().Nodes().Remove(Variant("c"));
  EXPECT_EQ(FindNext(), "a2");
  ExpectBox(Text(137));
  EXPECT_EQ(FindNext(), "a1x");

  // The search moves to another form's tree: nothing remembered from this one counts there.
  auto other = forms::New<TreeHostForm>(*process);
  other->TreeView1.Nodes().Add({}, forms::tvwNext, "x", "Orders");
  other->TreeView1.SetSelectedItem(&other->TreeView1.Nodes().Item(Variant("x")));
  find->MainForm = other;
  find->cmdFindNext.UserClick();
  EXPECT_EQ(other->TreeView1.SelectedItem()->Key(), "x");
  EXPECT_TRUE(user.AllUsed());
}

}  // namespace
}  // namespace designer::select
