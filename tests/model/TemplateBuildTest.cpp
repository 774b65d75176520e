/*
 * Tests BuildTableNodes, which turns the staging arrays of group, property and filter rows into
 * the Tree of table and property nodes, and ChildPathSegment, which picks a child's key segment.
 * The fixture fills the arrays with two roots: customers with their orders, order lines and sales
 * employee, and items with one field. Groups are linked through GroupParents, where 0 marks a
 * root. Property and filter rows name their group by id. Build passes a describer that records
 * each table it is asked about, and BuildError turns a thrown automation error into its number and
 * keeps its description.
 */
#include "model/TemplateBuild.h"

#include "model/KeyPath.h"
#include "model/PublicDeclarations.h"
#include "platform/automation/AutomationError.h"
#include "tests/model/ModelTestProcess.h"

namespace model {
namespace {

using platform::automation::AutomationError;
using V = std::vector<Variant>;

// These are the keys the built nodes are expected under. Kind 4 for the repeating order and line
// children and kind 2 for the single employee agree with what ChildPathSegment gives for Repeating
// 3 and 1 with no aggregation.
const std::string kCustomers = RootKey("SACUSCUS");
const std::string kOrders = ChildKey(kCustomers, "SAORDHDR by customer", 4);
const std::string kLines = ChildKey(kOrders, "SAORDLIN by order", 4);
const std::string kEmployee = ChildKey(kCustomers, "SACUSCUSEMPNO refers to PEEMPEMP", 2);

class TemplateBuildTest : public ModelTestProcess {
 protected:
  TemplateBuildTest() {
    context().HostKind = kExcel;
    // Customers with their orders and lines and their sales employee; items as a second root.
    rows().GroupIds = Column({10, 11, 12, 13, 20});
    rows().GroupTables = Column({"SACUSCUS", "SAORDHDR", "SAORDLIN", "PEEMPEMP", "STITMITM"});
    rows().GroupTableDescriptions =
        Column({"Customers", "Sales orders", "Order lines", "Sales employees", "Items"});
    // Parents are group ids: 11 and 13 sit under 10, 12 under 11, and 10 and 20 are roots.
    rows().GroupParents = Column({0, 10, 11, 10, 0});
    rows().GroupConditions = Column(
        {"", "SAORDHDR by customer", "SAORDLIN by order", "SACUSCUSEMPNO refers to PEEMPEMP", ""});
    rows().GroupRepeatings = Column({3, 3, 3, 1, 3});
    rows().GroupAggregations = Column({"", "", "", "", ""});
    // Property rows point at groups 10, 12 and 20. A filter row belongs to the property with the
    // same group id and sequence, so the row for group 20 with sequence 9 matches no field.
    rows().PropGroupIds = Column({10, 12, 20});
    rows().PropSequences = Column({1, 1, 2});
    rows().PropReferences = Column({"CustName", "Qty", "Price"});
    rows().PropColumns = Column({"SACUSCUSNAME", "SAORDLINQTY", "STITMITMPRICE"});
    rows().PropDescriptions = Column({"Customer name", "", "Sales price"});
    rows().PropDirections = Column({"3", "1", "1"});
    // Any nonzero value, here 1 and -1, makes Groupby true.
    rows().PropGroupbys = Column({1, 0, -1});
    rows().FilterGroupIds = Column({10, 10, 20});
    rows().FilterSequences = Column({1, 1, 9});
    rows().FilterIds = Column({1, 2, 1});
    rows().FilterAndOr = Column({"0", "2", "0"});
    rows().FilterTypes = Column({"4", "4", "1"});
    rows().FilterTexts = Column({"100", "Sheet1!$B$2", "x"});
    rows().FilterFixedValues = Column({1, 2, 1});
  }
  void Build() {
    // The describer is called only for a root table that the Tree has no RootNode for yet, and its
    // result becomes that RootNode's Description.
    BuildTableNodes(*process, 0, nullptr, [this](const std::string& table) {
      described.push_back(table);
      return table + " described";
    });
  }
  long BuildError() {
    try {
      Build();
    } catch (const AutomationError& e) {
      errorText = e.description();
      return e.number();
    }
    return 0;
  }
  std::vector<std::string> described;
  std::string errorText;
};

TEST_F(TemplateBuildTest, RowsBecomeTheModelInPreOrder) {
  // An existing RootNode for SACUSCUS means only STITMITM reaches the describer and gets a new
  // RootNode, which gives two roots in all.
  auto existing = std::make_shared<RootNode>();
  existing->QarnTable = "SACUSCUS";
  tree().AddRootNode(existing, "SACUSCUS");
  Build();

  std::vector<std::string> roots;
  for (const auto& r : tree().TableNodes()) roots.push_back(r->Fullpath);
  // TableNodes holds only the roots, in row order, and children hang below their parent in row
  // order too.
  EXPECT_EQ(roots, (std::vector<std::string>{kCustomers, RootKey("STITMITM")}));
  const auto customers = tree().GetTableNode(kCustomers);
  std::vector<std::string> children;
  for (const auto& c : *customers->TableChildCollection()) children.push_back(c->Fullpath);
  EXPECT_EQ(children, (std::vector<std::string>{kOrders, kEmployee}));
  const auto lines = customers->GetTableChild(kOrders)->GetTableChild(kLines);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->GroupId, 12);
  EXPECT_EQ(lines->ParentGroupId, 11);
  EXPECT_EQ(lines->Condition, "SAORDLIN by order");
  EXPECT_EQ(lines->TableDescription, "Order lines");
  // MaxGroupId ends at the largest group id read, 20.
  EXPECT_EQ(process->State<DesignerContext>().MaxGroupId, 20);

  // Only the root table not offered yet is described by the ERP.
  EXPECT_EQ(described, std::vector<std::string>{"STITMITM"});
  EXPECT_EQ(tree().RootNodes().Count(), 2);
  EXPECT_EQ(tree().GetRootNode("STITMITM")->Description, "STITMITM described");

  const auto name = customers->GetPropertyChild("custname");
  ASSERT_TRUE(name);
  // A description is the row's own text followed by the owning group's table description in
  // parentheses, so an empty text gives " (Order lines)".
  EXPECT_EQ(name->Description, "Customer name (Customers)");
  EXPECT_EQ(name->Direction, 3);
  EXPECT_TRUE(name->Groupby);
  EXPECT_TRUE(name->FromQarn);
  EXPECT_EQ(name->SequenceNumber, 1);
  EXPECT_EQ(lines->GetPropertyChild("Qty")->Description, " (Order lines)");
  EXPECT_FALSE(lines->GetPropertyChild("Qty")->Groupby);
  EXPECT_TRUE(tree().GetTableNode(RootKey("STITMITM"))->GetPropertyChild("Price")->Groupby);

  // RegisteredNames gets one entry per property row, three here, and answers for "Qty" when asked
  // with "QTY".
  ASSERT_TRUE(rows().RegisteredNames);
  EXPECT_EQ(rows().RegisteredNames->Count(), 3);
  EXPECT_TRUE(rows().RegisteredNames->Contains("QTY"));
}

// Only the second filter, whose text is a cell location, changes: it becomes 13 (4 + 9) with an
// Excel host and stays 4 with Word. The first filter, with text "100", stays 4 with both.
TEST_F(TemplateBuildTest, CellFiltersGetNineMoreOnlyInExcel) {
  for (const auto host : {kExcel, kWord}) {
    // The tree is cleared between hosts because building the same root keys twice would throw.
    tree().Clear();
    context().HostKind = host;
    Build();
    const auto name = tree().GetTableNode(kCustomers)->GetPropertyChild("CustName");
    ASSERT_TRUE(name->ConstraintCollection);
    ASSERT_EQ(name->ConstraintCollection->Count(), 2);
    // At counts from 1.
    const auto second = name->ConstraintCollection->At(2);
    EXPECT_EQ(name->ConstraintCollection->At(1)->FilterType, 4);
    EXPECT_EQ(second->FilterType, host == kExcel ? 13 : 4);
    EXPECT_EQ(second->AndOrConstraint, 2);
    EXPECT_EQ(second->Filter, "Sheet1!$B$2");
    EXPECT_FALSE(
        tree().GetTableNode(RootKey("STITMITM"))->GetPropertyChild("Price")->ConstraintCollection)
        << "the filter row of sequence 9 belongs to no field";
  }
}

TEST_F(TemplateBuildTest, NoGroupRowsBuildNothing) {
  // An empty GroupIds, and ids that begin with 0, both build no node and leave RegisteredNames
  // unset.
  rows().GroupIds = Variant();
  Build();
  rows().GroupIds = Column({0, 11});
  Build();
  EXPECT_EQ(tree().TableNodes().Count(), 0);
  EXPECT_FALSE(rows().RegisteredNames);
}

TEST_F(TemplateBuildTest, ErrorsStopTheBuildWith513AndKeepWhatWasAdded) {
  struct Case {
    const char* name;
    std::function<void(StagingArrays&)> spoil;
    const char* description;
  } cases[] = {
      {"two fields named alike",
       [](StagingArrays& r) {
         r.PropReferences = Column({"CustName", "Qty", "CUSTNAME"});
       },
       "This key is already associated with an element of this collection"},
      {"two roots of one table",
       [](StagingArrays& r) {
         r.GroupTables = Column({"SACUSCUS", "SAORDHDR", "SAORDLIN", "PEEMPEMP", "SACUSCUS"});
       },
       "This key is already associated with an element of this collection"},
      {"property rows never read", [](StagingArrays& r) { r.PropGroupIds = Variant(); },
       "Type mismatch"},
      {"a group below a group of its own id",
       [](StagingArrays& r) {
         // The third row has id 11 under parent 11, so it counts among its own children and the
         // walk runs out of stack.
         r.GroupIds = Column({10, 11, 11, 13, 20});
       },
       "Out of stack space"},
      {"a second group 0 below the roots",
       [](StagingArrays& r) {
         // A last group with id 0 under parent 0 also counts among its own children.
         r.GroupIds = Column({10, 11, 12, 13, 0});
       },
       "Out of stack space"},
  };
  // Every case must fail with 513 and carry the inner error's description, and nodes added before
  // the failure stay in the tree. The tree and names are reset, and the arrays are saved and
  // restored, so the cases do not build on each other.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree().Clear();
    rows().RegisteredNames.reset();
    auto saved = rows();
    c.spoil(rows());
    EXPECT_EQ(BuildError(), 513);
    EXPECT_EQ(errorText, c.description);
    EXPECT_GE(tree().TableNodes().Count(), 1) << "what was built before stays";
    rows() = saved;
  }
}

TEST(ChildPathSegment, KindFromConditionRepeatingAndAggregation) {
  struct Case {
    const char* condition;
    int repeating;
    const char* aggregation;
    const char* segment;
  } cases[] = {
      {"SAORDHDR by customer", 1, "", "SAORDHDR by customer$ 3"},
      {"SAORDHDR by customer", 3, "first", "SAORDHDR by customer$ 6"},
      {"SAORDHDR by customer", 1, "first", "SAORDHDR by customer$ 6"},
      {"SAORDHDR by customer", 3, "", "SAORDHDR by customer$ 4"},
      {"SACUSCUSEMPNO refers to SAORDHDR", 1, "", "SACUSCUSEMPNO refers to SAORDHDR$ 2"},
      {"SACUSCUSEMPNO refers to SAORDHDR", 3, "", "SACUSCUSEMPNO refers to SAORDHDR$ 5"},
      {"SACUSCUSEMPNO refers to SAORDHDR", 3, "count", "SACUSCUSEMPNO refers to SAORDHDR$ 6"},
      {"saordhdr by customer", 1, "", "saordhdr by customer$ 2"},
  };
  // In these cases a non-empty aggregation always gives kind 6. Otherwise a condition that begins
  // with the child's table code, compared with case, gives 3 when Repeating is 1 and 4 when it is
  // 3. Any other condition, including the lower-case one, gives 2 or 5.
  for (const auto& c : cases) {
    TableNode child;
    child.QarnTable = "SAORDHDR";
    child.Condition = c.condition;
    child.Repeating = c.repeating;
    EXPECT_EQ(ChildPathSegment(child, c.aggregation), c.segment);
  }
}

}  // namespace
}  // namespace model
