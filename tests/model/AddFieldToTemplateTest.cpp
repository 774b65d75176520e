/*
 * Covers adding one chosen dictionary field to the template's node tree. Each table occurrence on
 * the field's key path is created once, with the next group id, its parent's group id, and the
 * table code, condition and description from the tree form's node. Repeating comes from the kind
 * rules, with the icon deciding it for the last occurrence. The fixture's Add calls
 * AddFieldToTemplate and then walks the key path from the root to return the new property node, or
 * null when an occurrence is missing. Other tests cover attribute markers per host, duplicates, a
 * missing tree node, group id numbering and RepeatingForKind.
 */
#include "model/AddFieldToTemplate.h"

#include "model/KeyPath.h"
#include "model/PublicDeclarations.h"
#include "platform/automation/AutomationError.h"
#include "tests/model/ModelTestProcess.h"
#include "tests/model/TreeForm.h"

namespace model {
namespace {

using platform::automation::AutomationError;

const std::string kCustomers = RootKey("SACUSCUS");
// Kind 2 segments are references and kind 4 segments are relations. The form's nodes give each of
// them its description.
const std::string kEmployee = ChildKey(kCustomers, "SACUSCUSEMPNO refers to PEEMPEMP", 2);
const std::string kOrders = ChildKey(kCustomers, "SAORDHDR by customer", 4);
const std::string kLines = ChildKey(kOrders, "SAORDLIN by order", 4);

class AddFieldTest : public ModelTestProcess {
 protected:
  // Excel, with SACUSCUS as the main table and MultiDocument true, which the tests treat as one
  // document per record.
  AddFieldTest() {
    context().HostKind = kExcel;
    context().MainTable = "SACUSCUS";
    context().MultiDocument = true;
  }
  // The dictionary tree the fields are chosen from.
  std::shared_ptr<frmTree> form = [this] {
    auto f = platform::forms::New<frmTree>(*process);
    f->Node(kCustomers, "Customers")
        .Node(kEmployee, "Sales employee")
        .Node(kOrders, "Sales orders")
        .Node(kLines, "Order lines");
    return f;
  }();
  std::shared_ptr<PropertyNode> Add(std::string key, std::string name, int icon = 7,
                                    std::string markers = "", std::string text = "Text") {
    // writeFlag is passed in so a test can see whether the call raised it.
    AddFieldToTemplate(*process, form->TreeView1, {key, text, name, markers, icon, "string", 0},
                       writeFlag);
    const auto segments = SplitKeyPath(key);
    std::shared_ptr<TableNode> node = tree().GetTableNode(RootKeyOf(key));
    std::string path = RootKeyOf(key);
    // Segment 0 is the root and the last segment is the field itself, so the walk stops one short.
    // It also stops early once a table occurrence is not found, which makes Add return null.
    for (std::size_t i = 1; node && i + 1 < segments.size(); ++i) {
      path = ChildKey(path, segments[i].name, segments[i].kind);
      node = node->GetTableChild(path);
    }
    return node ? node->GetPropertyChild(name) : nullptr;
  }
  bool writeFlag = false;
};

// Icon 8 makes the root repeat (3), even though kind 1 for the main table in
// one-document-per-record mode alone gives 1.
TEST_F(AddFieldTest, ANewRootTakesItsRepeatingFromTheIconInTheEnd) {
  const auto name = Add(FieldKey(kCustomers, "SACUSCUSNAME"), "CustName", 8);
  ASSERT_TRUE(name);
  const auto root = tree().GetTableNode(kCustomers);
  EXPECT_EQ(root->GroupId, 1);
  EXPECT_EQ(root->ParentGroupId, 0);
  EXPECT_EQ(root->Condition, "");
  EXPECT_EQ(root->Fullpath, kCustomers);
  EXPECT_EQ(root->QarnTable, "SACUSCUS");
  EXPECT_EQ(root->TableDescription, "Customers");
  EXPECT_EQ(root->Repeating, 3) << "by the icon, though the main table of a one-per-record "
                                   "template starts as 1";
  EXPECT_EQ(name->QarnFieldName, "SACUSCUSNAME");
  EXPECT_EQ(name->GroupId, 1);
  EXPECT_EQ(name->SequenceNumber, 1);
  EXPECT_FALSE(name->FromQarn);
  EXPECT_EQ(name->DomainType, "string");
}

// The three occurrences get ids 1, 2 and 3, each child pointing at its parent's id. The orders
// take the root's 1, because kind 4 copies its parent, and the lines get 3 from icon 8. The
// employee, added afterwards, continues with id 4.
TEST_F(AddFieldTest, TwoRelationsDeepCreatesEachOccurrenceWithTheNextGroupId) {
  Add(FieldKey(kLines, "SAORDLINQTY"), "Quantity", 8);
  const auto root = tree().GetTableNode(kCustomers);
  const auto orders = root->GetTableChild(kOrders);
  ASSERT_TRUE(orders);
  const auto lines = orders->GetTableChild(kLines);
  ASSERT_TRUE(lines);
  EXPECT_EQ((std::vector{root->GroupId, orders->GroupId, lines->GroupId}), (std::vector{1, 2, 3}));
  EXPECT_EQ(orders->ParentGroupId, 1);
  EXPECT_EQ(lines->ParentGroupId, 2);
  EXPECT_EQ(orders->QarnTable, "SAORDHDR");
  EXPECT_EQ(orders->Condition, "SAORDHDR by customer");
  EXPECT_EQ(orders->TableDescription, "Sales orders");
  EXPECT_EQ(root->Repeating, 1) << "main table of a template with one document per record";
  EXPECT_EQ(orders->Repeating, 1) << "kind 4 takes its parent's";
  EXPECT_EQ(lines->Repeating, 3) << "the last one by the icon";

  // A reference's table is the code after "refers to"; its condition the whole name.
  Add(FieldKey(kEmployee, "PEEMPEMPNAME"), "EmpName");
  const auto employee = root->GetTableChild(kEmployee);
  ASSERT_TRUE(employee);
  EXPECT_EQ(employee->QarnTable, "PEEMPEMP");
  EXPECT_EQ(employee->Condition, "SACUSCUSEMPNO refers to PEEMPEMP");
  EXPECT_EQ(employee->GroupId, 4);
}

// In Excel, "[Write][Group by]" with icon 10 gives direction 3, grouping, a trimmed description
// and a raised write flag. "[Group by]" alone gives direction 1 and leaves the flag down. In Word
// the markers are ignored, and the description keeps its leading blank.
TEST_F(AddFieldTest, AttributesInExcelAndWord) {
  const std::string both = "[Write][Group by]";
  const auto excel = Add(FieldKey(kCustomers, "SACUSCUSCUSTNO"), "CustNo", 10, both, " Number");
  EXPECT_EQ(excel->Direction, 3);
  EXPECT_TRUE(excel->Groupby);
  EXPECT_EQ(excel->Description, "Number");
  EXPECT_TRUE(writeFlag);
  EXPECT_EQ(tree().GetTableNode(kCustomers)->Repeating, 3);

  writeFlag = false;
  const auto groupOnly = Add(FieldKey(kCustomers, "SACUSCUSGROUP"), "Group", 9, "[Group by]", " G");
  EXPECT_EQ(groupOnly->Direction, 1);
  EXPECT_TRUE(groupOnly->Groupby);
  EXPECT_EQ(groupOnly->Description, "G");
  EXPECT_FALSE(writeFlag);

  context().HostKind = kWord;
  const auto word = Add(FieldKey(kCustomers, "SACUSCUSNAME"), "Name", 9, both, " Name");
  EXPECT_EQ(word->Direction, 1);
  EXPECT_FALSE(word->Groupby);
  EXPECT_EQ(word->Description, " Name");
  EXPECT_FALSE(writeFlag);
}

// The second add names the field "NAME" and finds the existing node, whose description and
// direction stay as first set. Icon 10 still makes the root repeat (3), and "[Write]" still raises
// the flag.
TEST_F(AddFieldTest, TheSameFieldTwiceStaysOneButStillSetsRepeatingAndTheWriteFlag) {
  const auto first = Add(FieldKey(kCustomers, "SACUSCUSNAME"), "Name", 7, "", "First");
  const auto second = Add(FieldKey(kCustomers, "SACUSCUSNAME"), "NAME", 10, "[Write]", " Again");
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->Description, "First");
  EXPECT_EQ(first->Direction, 1);
  EXPECT_EQ(tree().GetTableNode(kCustomers)->PropertyChildCollection()->Count(), 1);
  EXPECT_EQ(tree().GetTableNode(kCustomers)->Repeating, 3);
  EXPECT_TRUE(writeFlag);
}

// With the orders node gone from the form, the call throws while creating the orders occurrence.
// The root made before it stays, with no child collection.
TEST_F(AddFieldTest, AMissingTreeNodeEndsTheCallKeepingTheOccurrencesBefore) {
  form->TreeView1.Nodes().Remove(Variant(kOrders));
  try {
    Add(FieldKey(kLines, "SAORDLINQTY"), "Quantity");
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 35601);
  }
  const auto root = tree().GetTableNode(kCustomers);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->TableChildCollection(), nullptr);
}

// Registered ids 40 and 7 make the next new id 41, the highest plus one, and the one after 42.
// Registration order does not matter.
TEST_F(AddFieldTest, GroupIdsContinueAboveTheHighestLoaded) {
  RegisterGroupId(*process, 40);
  RegisterGroupId(*process, 7);
  Add(FieldKey(kCustomers, "SACUSCUSNAME"), "Name");
  EXPECT_EQ(tree().GetTableNode(kCustomers)->GroupId, 41);
  EXPECT_EQ(NewGroupId(*process), 42);
}

// Kind 1 gives 1 only for the main table, matched in its exact case, in one-document-per-record
// mode. Otherwise it gives 3, as for "sacuscus" or another table. Kinds 2 and 3 give 1, kind 4
// returns the parent (3), kind 5 with parent 1 gives 1, kind 6 with parent 7 gives 7, and kinds 0
// and 7 give 0.
TEST_F(AddFieldTest, RepeatingForKind) {
  struct Case {
    int kind;
    const char* table;
    bool multiDocument;
    int parent, repeating;
  } cases[] = {
      {1, "SACUSCUS", true, 9, 1},  {1, "SACUSCUS", false, 9, 3}, {1, "sacuscus", true, 9, 3},
      {1, "STITMITM", true, 9, 3},  {2, "STITMITM", false, 3, 1}, {3, "STITMITM", false, 3, 1},
      {4, "STITMITM", false, 3, 3}, {5, "STITMITM", true, 1, 1},  {6, "STITMITM", true, 7, 7},
      {0, "STITMITM", true, 3, 0},  {7, "STITMITM", true, 3, 0},
  };
  for (const auto& c : cases) {
    context().MultiDocument = c.multiDocument;
    EXPECT_EQ(RepeatingForKind(*process, c.kind, c.table, c.parent), c.repeating)
        << c.kind << " " << c.table;
  }
}

}  // namespace
}  // namespace model
