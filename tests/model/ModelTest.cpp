/*
 * Checks the model's building blocks on their own: the key-path helpers that build and split keys
 * made of segments ending in '$', a padded kind and '|', the keyed child collections of TableNode,
 * and the ordered root and table maps of Tree. Field makes a bare PropertyNode with only a field
 * name and a sequence number, which is all the numbering and key checks read. Each test builds its
 * own nodes, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include "model/KeyPath.h"
#include "model/Nodes.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"

#include "tests/support/Errors.h"

namespace model {
namespace {

using testing_support::ErrorNumberOf;

std::shared_ptr<PropertyNode> Field(std::string name, int sequence) {
  auto p = std::make_shared<PropertyNode>();
  p->OfficeFieldName = std::move(name);
  p->SequenceNumber = sequence;
  return p;
}

TEST(KeyPath, SegmentsAndPrefixes) {
  // A root key is the table code as a single segment of kind 1, so "SACUSCUS" becomes "SACUSCUS$
  // 1|".
  const std::string root = RootKey("SACUSCUS");
  EXPECT_EQ(root, "SACUSCUS$ 1|");
  // A child key appends one segment to its parent's key, so every key starts with its root's key;
  // RootKeyOf and RootTableCode below read that first segment back.
  const std::string rep = ChildKey(root, "Sales rep refers to SAEMPEMP", 2);
  EXPECT_EQ(rep, "SACUSCUS$ 1|Sales rep refers to SAEMPEMP$ 2|");
  const std::string lines = ChildKey(rep, " SAORDLIN lines", 5);
  EXPECT_TRUE(lines.ends_with("$ 5|"));
  const std::string field = FieldKey(lines, "QUANTITY");
  EXPECT_EQ(RootTableCode(field), "SACUSCUS");
  EXPECT_EQ(RootKeyOf(field), root);

  // Splitting gives one entry per segment, and the name that FieldKey added comes back last with
  // kind 0.
  const auto segments = SplitKeyPath(field);
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(segments[0].name, "SACUSCUS");
  EXPECT_EQ(segments[0].kind, 1);
  EXPECT_EQ(segments[1].name, "Sales rep refers to SAEMPEMP");
  EXPECT_EQ(segments[1].kind, 2);
  // Segment names are kept exactly as given, leading blank included, so splitting must not trim
  // them.
  EXPECT_EQ(segments[2].name, " SAORDLIN lines") << "a name may begin with a blank";
  EXPECT_EQ(segments[2].kind, 5);
  EXPECT_EQ(segments[3].name, "QUANTITY");
  EXPECT_EQ(segments[3].kind, 0);
}

TEST(TableNode, SequenceNumbersFillGapsFirst) {
  struct Case {
    std::vector<int> used;
    int next;
  } cases[] = {{{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 2, 3}, 4}, {{4, 3, 2, 1}, 5}};
  for (const auto& c : cases) {
    TableNode t;
    for (int s : c.used) {
      const std::string name = "F" + std::to_string(s);
      t.AddPropertyChild(Field(name, s), name);
    }
    EXPECT_EQ(t.GetNewPropertySequence(), c.next);
  }
  // A node without children has no collections at all, so the getters return null rather than an
  // empty collection, and a lookup returns null.
  TableNode empty;
  EXPECT_EQ(empty.GetNewPropertySequence(), 1);
  EXPECT_EQ(empty.GetPropertyChild("x"), nullptr);
  EXPECT_EQ(empty.PropertyChildCollection(), nullptr);
  EXPECT_EQ(empty.TableChildCollection(), nullptr);
}

TEST(TableNode, KeysIgnoreCaseAndDuplicatesFail) {
  TableNode a, b;
  auto first = Field("CustName", 1);
  a.AddPropertyChild(first, "CustName");
  // Keys compare without case, so "CUSTNAME" collides with "CustName" and the add throws. One
  // entry remains, and the first node is still found under any casing.
  EXPECT_EQ(ErrorNumberOf([&] { a.AddPropertyChild(Field("CUSTNAME", 2), "CUSTNAME"); }),
            platform::automation::err::kKeyAlreadyInCollection);
  EXPECT_EQ(a.PropertyChildCollection()->Count(), 1);
  EXPECT_EQ(a.GetPropertyChild("custname"), first);
  // Uniqueness holds per node only: b's collection is separate, so the same key is accepted there.
  b.AddPropertyChild(Field("CustName", 1), "CustName");  // another node accepts it

  auto child = std::make_shared<TableNode>();
  child->Fullpath = ChildKey(RootKey("SACUSCUS"), "SAORDHDR orders", 4);
  a.AddTableChild(child, child->Fullpath);
  // Table children are keyed by their full path, which is also matched without case.
  EXPECT_EQ(a.GetTableChild("sacuscus$ 1|saordhdr ORDERS$ 4|"), child);
  // Removing a key that is not present throws.
  EXPECT_NE(ErrorNumberOf([&] { a.RemoveTableChild("missing"); }), 0);
  a.RemoveTableChild(child->Fullpath);
  EXPECT_EQ(a.TableChildCollection()->Count(), 0);
}

TEST(Tree, RootsInOrderOfAddition) {
  Tree tree;
  EXPECT_EQ(tree.GetRootNode("SACUSCUS"), nullptr);
  // Roots are added in an order that is not alphabetical, so the check below shows that insertion
  // order is kept.
  for (const char* code : {"SAORDHDR", "SACUSCUS", "STITMITM"}) {
    auto r = std::make_shared<RootNode>();
    r->QarnTable = code;
    tree.AddRootNode(r, code);
  }
  // A root key is rejected again in any casing.
  EXPECT_EQ(ErrorNumberOf([&] { tree.AddRootNode(std::make_shared<RootNode>(), "sacuscus"); }),
            platform::automation::err::kKeyAlreadyInCollection);
  std::vector<std::string> order;
  for (const auto& r : tree.RootNodes()) order.push_back(r->QarnTable);
  EXPECT_EQ(order, (std::vector<std::string>{"SAORDHDR", "SACUSCUS", "STITMITM"}));
  // Root nodes and table nodes are separate maps, so adding a root adds no table node under its
  // root key.
  EXPECT_EQ(tree.GetTableNode(RootKey("SAORDHDR")), nullptr);
  auto t = std::make_shared<TableNode>();
  tree.AddTableNode(t, RootKey("SAORDHDR"));
  EXPECT_EQ(tree.GetTableNode("saordhdr$ 1|"), t);
  // Clear empties both maps.
  tree.Clear();
  EXPECT_EQ(tree.TableNodes().Count(), 0);
  EXPECT_EQ(tree.RootNodes().Count(), 0);
}

}  // namespace
}  // namespace model
