/*
 * Tests the tree view, list view and image list controls on one form that builds a report-style
 * list with three column headers and an image list holding two pictures. Each test makes a fresh
 * fixture and form, drives the collections by key or by index, and checks order, selection, hit
 * tests and the automation error numbers raised for bad keys and indexes. Keys match without
 * regard to letter case. Indexes count from 1 in the order each collection holds its members.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

using ::testing::ElementsAre;

// The members below are built in declaration order before the constructor body runs, so the body
// can already set ListView1's view, size and columns.
class frmLists : public Form {
 public:
  explicit frmLists(system::Process& process) : Form(process, "frmLists") {
    ListView1.SetView(lvwReport);
    ListView1.Move(0, 0, 4000, 2000);
    // The first column is 2000 wide, which the hit test at x 2100 further down relies on. The
    // other two columns have width zero and carry the keys that are looked up later, such as
    // domaintype.
    ListView1.ColumnHeaders().Add({}, {}, "Field", 2000.0f);
    ListView1.ColumnHeaders().Add({}, "domaintype", "Type", 0.0f);
    ListView1.ColumnHeaders().Add({}, "digitsafter", "Digits", 0.0f);
    images.ListImages().Add({}, "Ascending", "up.bmp");
    images.ListImages().Add({}, "Descending", "down.bmp");
  }
  TreeView& TreeView1 = Add<TreeView>("TreeView1");
  ListView& ListView1 = Add<ListView>("ListView1");
  ImageList& images = Add<ImageList>("ImageList2");
};

// Collects the keys in the order given, so ElementsAre checks order as well as membership.
std::vector<std::string> Keys(const std::vector<Node*>& nodes) {
  std::vector<std::string> keys;
  for (const Node* node : nodes) keys.push_back(node->Key());
  return keys;
}

std::vector<std::string> Texts(ListView& list) {
  std::vector<std::string> texts;
  for (const ListItem* item : list.ListItems().All()) texts.push_back(item->Text());
  return texts;
}

// Returns the automation error number the call raises, or 0 if it returns normally. Any other
// exception passes through.
long ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const automation::AutomationError& e) {
    return e.number();
  }
  return 0;
}

TEST(TreeView, RelationshipsPlaceNodesAmongTheirSiblings) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  NodesCollection& nodes = form->TreeView1.Nodes();
  // Trace under root: b is added; d goes after b; c goes before d; a goes first among c's
  // siblings; e goes last among d's siblings, giving a, b, c, d, e. Index counts additions over
  // the whole collection (root 1, b 2, d 3, c 4), which is why index 3 names d and c.Index() is 4.
  Node& root = nodes.Add({}, tvwNext, "root", "Root", 1);
  nodes.Add("root", tvwChild, "b", "B");
  nodes.Add("b", tvwNext, "d", "D");
  nodes.Add("d", tvwPrevious, "c", "C");
  nodes.Add("c", tvwFirst, "a", "A");
  nodes.Add(3L, tvwLast, "e", "E");  // relative by index: "d"
  nodes.Add({}, tvwNext, "root2", "Root 2");
  std::vector<Node*> children;
  for (Node* n = root.Child(); n; n = n->Next()) children.push_back(n);
  EXPECT_THAT(Keys(children), ElementsAre("a", "b", "c", "d", "e"));
  Node& c = nodes("C");  // keys ignore letter case
  EXPECT_EQ(c.Parent(), &root);
  EXPECT_EQ(c.Previous()->Key(), "b");
  EXPECT_EQ(c.FirstSibling()->Key(), "a");
  EXPECT_EQ(c.LastSibling()->Key(), "e");
  EXPECT_EQ(c.Root(), &root);
  EXPECT_EQ(root.Children(), 5);
  EXPECT_EQ(root.Next()->Key(), "root2");
  EXPECT_EQ(c.Index(), 4);  // order of addition
  // FullPath joins the node texts, not the keys, from the root down with a backslash.
  EXPECT_EQ(c.FullPath(), "Root\\C");
  EXPECT_EQ(ErrorOf([&] { nodes.Add({}, tvwNext, "c", "again"); }), err::kKeyNotUnique);
  EXPECT_EQ(ErrorOf([&] { nodes("missing"); }), err::kElementNotFound);
  EXPECT_EQ(ErrorOf([&] { nodes(99L); }), err::kIndexOutOfBounds);
  // A relative that does not exist is reported as a missing element, the same error as a failed
  // lookup.
  EXPECT_EQ(ErrorOf([&] { nodes.Add("missing", tvwChild, "x", "X"); }), err::kElementNotFound);
}

TEST(TreeView, RemoveTakesTheSubtreeAndTheSelectionMovesOn) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  NodesCollection& nodes = form->TreeView1.Nodes();
  nodes.Add({}, tvwNext, "r1", "R1");
  nodes.Add({}, tvwNext, "r2", "R2");
  nodes.Add({}, tvwNext, "r3", "R3");
  nodes.Add("r2", tvwChild, "r2a", "A");
  Node& deep = nodes.Add("r2a", tvwChild, "r2a1", "A1");
  // The shared pointer keeps the removed node's object alive, so the test can see that it is
  // marked removed and that using it raises kControlRemoved.
  auto held = std::static_pointer_cast<Node>(deep.shared_from_this());
  form->TreeView1.SetSelectedItem(&deep);
  // Removing r2 also removes r2a and r2a1, so the count falls from 5 to 2 and r3 moves from index
  // 3 to 2. The selected node lay inside the removed subtree, so the selection moves on.
  nodes.Remove("r2");
  EXPECT_EQ(nodes.Count(), 2);
  EXPECT_THAT(Keys(nodes.All()), ElementsAre("r1", "r3"));
  EXPECT_EQ(nodes("r3").Index(), 2);
  EXPECT_EQ(form->TreeView1.SelectedItem()->Key(), "r3");  // the next sibling of the removed node
  EXPECT_EQ(nodes.Find("r2a1"), nullptr);
  EXPECT_TRUE(held->IsRemoved());
  EXPECT_EQ(ErrorOf([&] { held->Parent(); }), err::kControlRemoved);
}

TEST(TreeView, HitTestFindsTheLabelButNotTheIndentationBeforeIt) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  NodesCollection& nodes = form->TreeView1.Nodes();
  nodes.Add({}, tvwNext, "r", "Root");
  Node& child = nodes.Add("r", tvwChild, "c", "Child");
  // PointOf gives no point while the parent is collapsed, because the child has no row on screen.
  EXPECT_EQ(form->TreeView1.PointOf(child), std::nullopt);  // collapsed: not shown
  nodes("r").SetExpanded(true);
  const auto point = form->TreeView1.PointOf(child).value();
  EXPECT_EQ(form->TreeView1.HitTest(point.first, point.second), &child);
  // 250 to the left of the label falls in the indentation before it, and one node height lower is
  // below the last row; neither hits a node.
  EXPECT_EQ(form->TreeView1.HitTest(point.first - 250, point.second), nullptr);
  EXPECT_EQ(form->TreeView1.HitTest(point.first, point.second + TreeView::kNodeHeight), nullptr);
}

TEST(TreeView, ExpandHandlersMayReplaceAPlaceholderChild) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  TreeView& tree = form->TreeView1;
  // The handler runs inside SetExpanded below. It removes the first child, the dummy, and adds a
  // child keyed by the parent's key plus x, so the tree ends with t, t-sub and tx.
  tree.Expand = [&](Node& node) {
    tree.Nodes().Remove(*node.Child());
    tree.Nodes().Add(node.Key(), tvwChild, node.Key() + "x", "Loaded");
  };
  tree.Nodes().Add({}, tvwNext, "t", "Table");
  tree.Nodes().Add("t", tvwChild, "t-dummy", "dummy!%*()£$");
  tree.Nodes().Add("t", tvwChild, "t-sub", "Sub");
  tree.Nodes()("t").SetExpanded(true);
  EXPECT_THAT(Keys(tree.Nodes().All()), ElementsAre("t", "t-sub", "tx"));
  // The node stays expanded after its handler has changed its children.
  EXPECT_TRUE(tree.Nodes()("t").Expanded());
}

TEST(ListView, ItemsByKeyOrIndexWithSubItemsWithinTheColumns) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  ListItemsCollection& items = form->ListView1.ListItems();
  // Adding Code at index 1 below puts it before Name, so Name's index becomes 2. It returns to 1
  // when Code is removed.
  ListItem& first = items.Add({}, "t$ 1|name|", "Name", 7, 7);
  first.SetSubItems(1, "string");
  first.SetSubItems(2, "0");
  items.Add(1L, "t$ 1|code|", "Code", 8, 8);
  first.SetTag(std::string("tag"));
  EXPECT_EQ(first.Index(), 2);
  // The key lookup ignores case, and a subitem that was never set reads as an empty string. With
  // three columns, subitems run from 1 to 2, so 3 is out of bounds.
  EXPECT_EQ(items("T$ 1|NAME|").SubItems(1), "string");
  EXPECT_EQ(items(1L).Key(), "t$ 1|code|");
  EXPECT_EQ(items(1L).SubItems(2), "");
  EXPECT_EQ(form->ListView1.ColumnHeaders()("domaintype").Index(), 2);
  EXPECT_EQ(ErrorOf([&] { first.SubItems(3); }), err::kIndexOutOfBounds);
  EXPECT_EQ(ErrorOf([&] { items.Add({}, "T$ 1|Name|", "dup"); }), err::kKeyNotUnique);
  EXPECT_EQ(ErrorOf([&] { items("none"); }), err::kElementNotFound);
  items.Remove("t$ 1|code|");
  EXPECT_EQ(first.Index(), 1);
}

TEST(ListView, SortingFollowsSortKeyAndOrderWithoutRegardToCase) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  ListView& list = form->ListView1;
  for (const char* text : {"beta", "Alpha", "gamma"}) {
    ListItem& item = list.ListItems().Add({}, text, text);
    // Subitem 1 is '3' minus the index of addition: beta gets "2", Alpha "1" and gamma "0".
    // Sorting ascending by key 1 therefore gives gamma, Alpha, beta.
    item.SetSubItems(1, std::string(1, static_cast<char>('3' - item.Index())));
  }
  list.SetSortOrder(lvwAscending);
  list.SetSorted(true);
  EXPECT_THAT(Texts(list), ElementsAre("Alpha", "beta", "gamma"));
  list.SetSortOrder(lvwDescending);
  EXPECT_THAT(Texts(list), ElementsAre("gamma", "beta", "Alpha"));
  list.SetSortKey(1);  // "2", "1", "0" by order of addition
  list.SetSortOrder(lvwAscending);
  EXPECT_THAT(Texts(list), ElementsAre("gamma", "Alpha", "beta"));
  // Setting the sort key back to 0 sorts again by text, which places the added delta between beta
  // and gamma.
  list.ListItems().Add({}, "delta", "delta").SetSubItems(1, "5");
  EXPECT_EQ(list.ListItems().Count(), 4);
  list.SetSortKey(0);
  EXPECT_THAT(Texts(list), ElementsAre("Alpha", "beta", "delta", "gamma"));
}

TEST(ListView, TheFocusedItemIsTheSelectedItemAndMovesOnWhenItGoes) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  ListView& list = form->ListView1;
  for (const char* text : {"a", "b", "c"}) list.ListItems().Add({}, text, text);
  form->Show();
  EXPECT_EQ(list.SelectedItem(), nullptr);
  // Taking the focus puts it on the first item without selecting it. SelectedItem reports the
  // focused item whether or not it is selected.
  list.UserFocus();
  EXPECT_EQ(list.SelectedItem()->Key(), "a");  // the focus lands on the first item
  EXPECT_FALSE(list.SelectedItem()->Selected());
  list.UserClickItem(list.ListItems()("b"));
  // When the focused item goes, the focus passes to the item after it. Once c is removed and
  // nothing follows, it passes to the only item left, a.
  list.ListItems().Remove("b");
  EXPECT_EQ(list.SelectedItem()->Key(), "c");  // its successor holds the focus, unselected
  EXPECT_FALSE(list.SelectedItem()->Selected());
  list.ListItems().Remove("c");
  EXPECT_EQ(list.SelectedItem()->Key(), "a");
}

TEST(ListView, MultiSelectKeepsOtherRowsWhenCodeSetsTheSelectedItem) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  ListView& list = form->ListView1;
  // With MultiSelect on, a Ctrl click adds c to a, and setting SelectedItem from code selects b
  // without clearing the others. Only the two user clicks raise ItemClick.
  list.SetMultiSelect(true);
  for (const char* text : {"a", "b", "c"}) list.ListItems().Add({}, text, text);
  form->Show();
  std::vector<std::string> clicked;
  list.ItemClick = [&](ListItem& item) { clicked.push_back(item.Key()); };
  list.UserClickItem(list.ListItems()("a"));
  list.UserClickItem(list.ListItems()("c"), vbLeftButton, vbCtrlMask);
  list.SetSelectedItem(&list.ListItems()("b"));
  EXPECT_TRUE(list.ListItems()("a").Selected());
  EXPECT_TRUE(list.ListItems()("b").Selected());
  EXPECT_TRUE(list.ListItems()("c").Selected());
  EXPECT_EQ(list.SelectedItem()->Key(), "b");
  EXPECT_THAT(clicked, ElementsAre("a", "c"));
  // A point on a row hits it; the header and the empty area below the rows hit nothing.
  const auto point = list.PointOf(list.ListItems()("c"));
  EXPECT_EQ(list.HitTest(point.first, point.second)->Key(), "c");
  EXPECT_EQ(list.HitTest(point.first, 100), nullptr);
  EXPECT_EQ(list.HitTest(point.first, point.second + ListView::kItemHeight), nullptr);
  EXPECT_EQ(list.HitTest(2100, point.second), nullptr);  // beyond the first column
}

TEST(ListView, DragAndDropBetweenListsFollowsTheEffects) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  ListView& source = form->ListView1;
  // Looking the list up by name gives the same object, so the list drags onto itself.
  auto& target = form->Controls<ListView>("ListView1");  // same list as its own target
  source.SetOLEDragMode(vbOLEDragAutomatic);
  source.ListItems().Add({}, "x", "X");
  form->Show();
  source.UserClickItem(source.ListItems()("x"));
  std::vector<std::string> log;
  long allowed = vbDropEffectMove;
  source.OLEStartDrag = [&](DataObject&, long& effects) { effects = allowed; };
  source.OLECompleteDrag = [&](long& effect) {
    log.push_back("complete " + std::to_string(effect));
  };
  target.OLEDragDrop = [&](DataObject&, long& effect, int, int, float, float) {
    log.push_back("drop " + std::to_string(effect));
    effect = vbDropEffectNone;
  };
  // Log trace: the first drag has no drop mode, so it only completes, with effect 0. The second
  // drops with effect 2 and then completes with the 0 that the drop handler set. The third raises
  // nothing because the start handler allows no effect. The outside drop reaches the drop handler
  // but completes nothing on the source.
  source.UserDragTo(target);  // OLEDropMode none: nothing is dropped
  target.SetOLEDropMode(vbOLEDropManual);
  source.UserDragTo(target);
  allowed = vbDropEffectNone;  // the source refuses to be dragged
  source.UserDragTo(target);
  target.UserDrop(DataObject{});  // something from outside
  EXPECT_THAT(log, ElementsAre("complete 0", "drop 2", "complete 0", "drop 2"));
}

TEST(CommonControls, DesignCollectionsComeBackWithTheNextLoad) {
  FormsFixture f;
  auto form = New<frmLists>(*f.process);
  // Descending was the second image added in the constructor, hence index 2. There is no third
  // image, so index 3 is out of bounds below.
  EXPECT_EQ(form->images.ListImages()("Descending").Index(), 2);
  form->ListView1.ColumnHeaders()(1L).SetIcon(std::string("Ascending"));
  EXPECT_EQ(form->ListView1.ColumnHeaders()(1L).Icon().AsString(), "Ascending");
  // Unloading discards the icon set at run time on the first column header.
  form->Unload();
  // The design's column headers come back with the next load.
  EXPECT_TRUE(form->ListView1.ColumnHeaders()(1L).Icon().IsEmpty());
  EXPECT_EQ(ErrorOf([&] { form->images.ListImages()(3L); }), err::kIndexOutOfBounds);
}

}  // namespace
}  // namespace platform::forms::testing
