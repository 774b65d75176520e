/*
 * Tests FlattenTableNode, which walks a table node and its descendants in pre-order and writes one
 * staging row per group, property and filter. It advances the three counters that the fixture
 * passes in. Table, Field and Filter build nodes carrying the members these checks compare, and
 * First reads staging elements back as texts through CStr.
 */
#include "model/TemplateFlatten.h"

#include "model/KeyPath.h"
#include "platform/automation/Conversions.h"
#include "tests/model/ModelTestProcess.h"

namespace model {
namespace {

using Texts = std::vector<std::string>;

std::shared_ptr<TableNode> Table(std::int32_t id, std::int32_t parent, std::string table,
                                 std::string condition = "") {
  auto node = std::make_shared<TableNode>();
  node->GroupId = id;
  node->ParentGroupId = parent;
  node->QarnTable = std::move(table);
  node->Condition = std::move(condition);
  // Roots get Repeating 1 and children 3.
  node->Repeating = parent ? 3 : 1;
  return node;
}

std::shared_ptr<PropertyNode> Field(const TableNode& owner, std::string name, std::int32_t seq) {
  auto p = std::make_shared<PropertyNode>();
  p->GroupId = owner.GroupId;
  p->SequenceNumber = seq;
  p->OfficeFieldName = name;
  // The table code is prefixed to the name, so the column differs from the reference.
  p->QarnFieldName = owner.QarnTable + name;
  p->Direction = 1;
  return p;
}

std::shared_ptr<PropertyFilter> Filter(std::int32_t type, std::int32_t andOr, std::string value) {
  auto f = std::make_shared<PropertyFilter>();
  f->FilterType = type;
  f->AndOrConstraint = andOr;
  f->Filter = std::move(value);
  return f;
}

// The first `count` elements of a staging array as texts.
Texts First(const Variant& array, std::int32_t count) {
  Texts texts;
  for (std::int32_t i = 0; i < count; ++i)
    texts.push_back(platform::automation::CStr(ElementOf(array, i)));
  return texts;
}

class TemplateFlattenTest : public ModelTestProcess {
 protected:
  // The counters start at 0 and hold the number of rows written once the call returns.
  void Flatten(const TableNode& root) { FlattenTableNode(*process, root, groups, props, filters); }
  std::int32_t groups = 0, props = 0, filters = 0;
};

TEST_F(TemplateFlattenTest, GroupsInPreOrderAndEachNodesFieldsInTheSameOrder) {
  // R { A { A1 }, B }, every occurrence with one field; B's field has no filters, A1 has no field.
  auto r = Table(1, 0, "SACUSCUS"), a = Table(2, 1, "SAORDHDR", "SAORDHDR by customer"),
       a1 = Table(3, 2, "SAORDLIN", "SAORDLIN by order"),
       b = Table(4, 1, "PEEMPEMP", "SACUSCUSEMPNO refers to PEEMPEMP");
  r->AddTableChild(a, "a");
  r->AddTableChild(b, "b");
  a->AddTableChild(a1, "a1");
  for (const auto& node : {r, a, b})
    node->AddPropertyChild(Field(*node, "F" + node->QarnTable, 1), "f");
  auto withFilters = Field(*a, "Second", 2);
  withFilters->Groupby = true;
  withFilters->ConstraintCollection = std::make_shared<NodeCollection<PropertyFilter>>();
  withFilters->ConstraintCollection->Add(Filter(4, 2, "10"));
  withFilters->ConstraintCollection->Add(Filter(13, 1, "Sheet1!$C$3"));
  withFilters->ConstraintCollection->Add(Filter(1, 2, "x"));
  a->AddPropertyChild(withFilters, "second");

  // Only the group arrays are given one element in advance; the property and filter arrays start
  // empty and the walk grows them.
  rows().GroupIds = NewStagingArray(1);  // one root
  for (auto* array : {&rows().GroupTables, &rows().GroupParents, &rows().GroupConditions,
                      &rows().GroupRepeatings})
    *array = NewStagingArray(1);
  Flatten(*r);

  // The order is R, A, A1, B, so a child's whole subtree is written before its next sibling.
  // Parents are written as their group ids.
  EXPECT_EQ(groups, 4);
  EXPECT_EQ(First(rows().GroupTables, 4), (Texts{"SACUSCUS", "SAORDHDR", "SAORDLIN", "PEEMPEMP"}));
  EXPECT_EQ(First(rows().GroupParents, 4), (Texts{"0", "1", "2", "1"}));
  EXPECT_EQ(First(rows().GroupConditions, 4)[3], "SACUSCUSEMPNO refers to PEEMPEMP");
  EXPECT_EQ(props, 4);
  // Properties follow the group order and, within A, their sequence order; A1 adds none.
  EXPECT_EQ(First(rows().PropReferences, 4),
            (Texts{"FSACUSCUS", "FSAORDHDR", "Second", "FPEEMPEMP"}));
  EXPECT_EQ(First(rows().PropGroupIds, 4), (Texts{"1", "2", "2", "4"}));
  EXPECT_EQ(First(rows().PropGroupbys, 4), (Texts{"False", "False", "True", "False"}))
      << "the Boolean itself";

  EXPECT_EQ(filters, 3);
  EXPECT_EQ(First(rows().FilterIds, 3), (Texts{"1", "2", "3"}));
  // The first filter is written with AndOr 0 whatever it held (2 here), and the later filters keep
  // theirs.
  EXPECT_EQ(First(rows().FilterAndOr, 3), (Texts{"0", "1", "2"}));
  // Type 13 comes back as 4 with fixed value 2, undoing the 13 the build makes for a cell filter
  // in Excel; the other filters get fixed value 1.
  EXPECT_EQ(First(rows().FilterTypes, 3), (Texts{"4", "4", "1"}));
  EXPECT_EQ(First(rows().FilterFixedValues, 3), (Texts{"1", "2", "1"}));
  // Each filter row carries its property's sequence, 2.
  EXPECT_EQ(First(rows().FilterSequences, 3), (Texts{"2", "2", "2"}));
  EXPECT_EQ(First(rows().FilterTexts, 3)[1], "Sheet1!$C$3");
}

TEST_F(TemplateFlattenTest, ArraysGrowFromWhatALoadLeft) {
  // A load left ten property rows: the walk writes from row 0 and the rest is spare.
  rows().PropSequences = NewStagingArray(10);
  rows().PropGroupIds = NewStagingArray(10);
  auto r = Table(7, 0, "STITMITM");
  r->AddPropertyChild(Field(*r, "Price", 1), "Price");
  for (auto* array : {&rows().GroupIds, &rows().GroupTables, &rows().GroupParents,
                      &rows().GroupConditions, &rows().GroupRepeatings})
    *array = NewStagingArray(1);
  Flatten(*r);
  EXPECT_EQ(props, 1);
  // The upper bound of 10 is kept after only one row is written, so the walk does not shrink an
  // array a load left.
  EXPECT_EQ(UpperBoundOf(rows().PropSequences), 10);
  EXPECT_EQ(First(rows().PropReferences, 1), Texts{"Price"});
  EXPECT_EQ(filters, 0);
  EXPECT_EQ(UpperBoundOf(rows().FilterSequences), 0) << "one spare element for no filters";
}

}  // namespace
}  // namespace model
