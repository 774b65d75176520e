// Keys of the common controls' collections, found without regard to letter case beyond ASCII and
// freed again when their item goes, however many items a control holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/AutomationError.h"
#include "tests/platform/forms/FormsTestSupport.h"
#include "tests/support/Errors.h"

namespace platform::forms::testing {
namespace {

using testing_support::ErrorNumberOf;

// Tests keys in the TreeView and ListView collections: they match without regard to letter case,
// also for letters outside ASCII.
class frmKeys : public Form {
 public:
  explicit frmKeys(system::Process& process) : Form(process, "frmKeys") {}
  TreeView& TreeView1 = Add<TreeView>("TreeView1");
  ListView& ListView1 = Add<ListView>("ListView1");
};

TEST(KeyedLookupControls, TreeViewKeysBeyondAsciiAndRemovedSubtrees) {
  FormsFixture f;
  auto form = New<frmKeys>(*f.process);
  NodesCollection& nodes = form->TreeView1.Nodes();
  nodes.Add({}, tvwNext, "Kunden$ 1|", "Kunden");
  // The relative key differs from the stored key only in letter case, and "Ä" against "ä" must
  // still match.
  nodes.Add("KUNDEN$ 1|", tvwChild, "Kunden$ 1|Aufträge$ 4|", "Aufträge");
  nodes.Add("kunden$ 1|AUFTRÄGE$ 4|", tvwChild, "Kunden$ 1|Aufträge$ 4|Øst$ 6|", "Øst");
  EXPECT_EQ(nodes("KUNDEN$ 1|AUFTRÄGE$ 4|ØST$ 6|").Text(), "Øst");
  // A key that differs from an existing one only in case counts as a duplicate.
  EXPECT_EQ(ErrorNumberOf([&] { nodes.Add({}, tvwNext, "kunden$ 1|aufträge$ 4|", "x"); }),
            err::kKeyNotUnique);
  nodes.Remove("Kunden$ 1|aufträge$ 4|");
  // Removing a node frees its key and also the keys of the nodes beneath it.
  EXPECT_EQ(nodes.Find("kunden$ 1|aufträge$ 4|øst$ 6|"), nullptr);
  nodes.Add({}, tvwNext, "Kunden$ 1|Aufträge$ 4|Øst$ 6|", "again");  // the key is free
  nodes.Clear();
  EXPECT_EQ(nodes.Find("kunden$ 1|"), nullptr);

  for (int i = 0; i < 5000; ++i) nodes.Add({}, tvwNext, "Node" + std::to_string(i), "n");
  // Index counts from 1, so the 5000th node added after Clear has index 5000 and is found by its
  // key in upper case.
  EXPECT_EQ(nodes("NODE4999").Index(), 5000);
}

TEST(KeyedLookupControls, ListViewKeysBeyondAsciiThroughSortAndRemove) {
  FormsFixture f;
  auto form = New<frmKeys>(*f.process);
  ListView& list = form->ListView1;
  list.ColumnHeaders().Add({}, "Größe", "Size", 1000.0f);
  EXPECT_EQ(list.ColumnHeaders()("GRÖßE").Text(), "Size");
  auto& items = list.ListItems();
  items.Add({}, "Ωmega|", "last");
  items.Add({}, "Ærø|", "middle");
  items.Add({}, "Åland|", "first");
  // Sorting reorders the items, but lookup by key must still find each of them.
  list.SetSorted(true);
  EXPECT_EQ(items.Item(automation::Variant("ωMEGA|")).Text(), "last");
  EXPECT_EQ(ErrorNumberOf([&] { items.Add({}, "ÆRØ|", "again"); }), err::kKeyNotUnique);
  // Removing frees the key, so the same key in another case can be added again below.
  items.Remove(automation::Variant("ærø|"));
  EXPECT_EQ(items.Find("ÆRØ|"), nullptr);
  EXPECT_EQ(items.Find("åland|")->Text(), "first");
  items.Add({}, "ÆRØ|", "back");
  items.Clear();
  EXPECT_EQ(items.Find("Åland|"), nullptr);
}

}  // namespace
}  // namespace platform::forms::testing
