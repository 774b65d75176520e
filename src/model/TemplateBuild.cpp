/*
 * Turns the staging rows into the template model. BuildTableNodes starts from a parent group id,
 * and BuildLevel scans every group row with that parent. Each match becomes a TableNode, attached
 * as a root or as a child keyed by its key path. Its fields and their filters are built from the
 * property and filter rows, and then its own children are built. The shared state read is the
 * StagingArrays, Tree and DesignerContext of the process, and loaded ids raise MaxGroupId. An
 * automation failure anywhere in the build reaches the caller as 513 with the first failure's
 * description.
 */
#include "model/TemplateBuild.h"

#include <algorithm>
#include <vector>

#include "model/DesignerContext.h"
#include "model/KeyPath.h"
#include "model/PublicDeclarations.h"
#include "model/StagingArrays.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Process.h"

namespace model {

using platform::automation::AutomationError;
using platform::automation::CLng;
using platform::automation::CStr;

namespace {

// The runtime's own error when a procedure calls itself without end.
constexpr long kOutOfStackSpace = 28;
// The build's error: the template cannot be loaded.
constexpr long kCannotLoad = 513;

// Fails with 13 on an unset array or 9 beyond its bounds (ElementOf), besides any conversion
// error.
std::int32_t Number(const Variant& array, long i) {
  return CLng(ElementOf(array, i));
}

std::string Text(const Variant& array, long i) {
  return CStr(ElementOf(array, i));
}

// The id is registered so that group ids handed out later lie above every loaded one. Fullpath is
// left for the caller, since it depends on whether the node is a root.
std::shared_ptr<TableNode> NodeOfRow(platform::system::Process& process, const StagingArrays& rows,
                                     long i) {
  auto node = std::make_shared<TableNode>();
  RegisterGroupId(process, Number(rows.GroupIds, i));
  node->GroupId = Number(rows.GroupIds, i);
  node->Condition = Text(rows.GroupConditions, i);
  node->QarnTable = Text(rows.GroupTables, i);
  node->TableDescription = Text(rows.GroupTableDescriptions, i);
  node->Repeating = Number(rows.GroupRepeatings, i);
  node->ParentGroupId = Number(rows.GroupParents, i);
  return node;
}

// The table occurrence is added before the root check. A RootNode is made only the first time a
// table code is seen, with its description taken from the describe callback.
void AddRoot(platform::system::Process& process, const std::shared_ptr<TableNode>& node,
             const DescribeTable& describe) {
  Tree& tree = process.State<Tree>();
  node->Fullpath = RootKey(node->QarnTable);
  tree.AddTableNode(node, node->Fullpath);
  if (tree.GetRootNode(node->QarnTable)) return;
  auto root = std::make_shared<RootNode>();
  root->QarnTable = node->QarnTable;
  root->Description = describe(node->QarnTable);
  tree.AddRootNode(root, node->QarnTable);
}

// Every Office field name becomes both item and key. A name repeated in the property rows fails
// with the collection's duplicate-key error, which the build reports as 513.
void RegisterNames(StagingArrays& rows) {
  auto names = std::make_shared<platform::automation::Collection>();
  rows.RegisteredNames = names;
  for (long i = 0; i <= UpperBoundOf(rows.PropReferences); ++i) {
    const std::string name = Text(rows.PropReferences, i);
    names->Add(Variant(name), name);
  }
}

// One level of the build. `ancestors` are the group ids from the root down to parentGroupId: a row
// that is its own ancestor would be built again below itself without end.
void BuildLevel(platform::system::Process& process, std::int32_t parentGroupId,
                const std::shared_ptr<TableNode>& parentNode, const DescribeTable& describe,
                std::vector<std::int32_t>& ancestors) {
  StagingArrays& rows = process.State<StagingArrays>();
  // No group rows, or a first row with group id 0, count as a template without tables: nothing is
  // built.
  if (!rows.GroupIds.IsArray() || rows.GroupIds.AsArray().Size() == 0 ||
      Number(rows.GroupIds, 0) == 0)
    return;
  for (long i = 0; i <= UpperBoundOf(rows.GroupIds); ++i) {
    // Every level scans all group rows, so each row is visited once per node built.
    if (Number(rows.GroupParents, i) != parentGroupId) continue;
    auto node = NodeOfRow(process, rows, i);
    if (!parentNode) {
      AddRoot(process, node, describe);
    } else {
      // Example: a parent at "SACUSCUS$ 1|" with a child segment "SACUSCUSEMPNO refers to
      // PEEMPEMP$ 2" gives "SACUSCUS$ 1|SACUSCUSEMPNO refers to PEEMPEMP$ 2|".
      node->Fullpath =
          parentNode->Fullpath + ChildPathSegment(*node, Text(rows.GroupAggregations, i)) + "|";
      parentNode->AddTableChild(node, node->Fullpath);
    }
    // The node is attached and its fields are built before the cycle check. A raise there then
    // aborts the whole build as 513.
    BuildPropertyNodes(process, *node);
    // Example: BuildTableNodes(5, ...) with a row of id 5 whose parent is 5 finds 5 among the
    // ancestors {5} and raises 28, instead of recursing on that row again.
    if (std::ranges::find(ancestors, node->GroupId) != ancestors.end())
      platform::automation::Raise(kOutOfStackSpace, process.app().exeName, "Out of stack space");
    ancestors.push_back(node->GroupId);
    BuildLevel(process, node->GroupId, node, describe, ancestors);
    ancestors.pop_back();
  }
  // Runs only at the top level, parentGroupId 0, after the whole forest is built. It needs a
  // non-empty first Office field name.
  if (parentGroupId == 0 && !Text(rows.PropReferences, 0).empty()) RegisterNames(rows);
}

}  // namespace

void BuildTableNodes(platform::system::Process& process, std::int32_t parentGroupId,
                     const std::shared_ptr<TableNode>& parentNode, const DescribeTable& describe) {
  // The starting parent counts as an ancestor, so a row reachable from it that carries its id is
  // caught.
  std::vector<std::int32_t> ancestors{parentGroupId};
  try {
    BuildLevel(process, parentGroupId, parentNode, describe, ancestors);
  } catch (const AutomationError& error) {
    // The original error number is dropped; only its description is kept under 513.
    platform::automation::Raise(kCannotLoad, process.app().exeName, error.description());
  }
}

void BuildPropertyNodes(platform::system::Process& process, TableNode& node) {
  const StagingArrays& rows = process.State<StagingArrays>();
  // A first property row with group id 0 means the template has no mapped fields.
  if (Number(rows.PropGroupIds, 0) == 0) return;
  for (long i = 0; i <= UpperBoundOf(rows.PropGroupIds); ++i) {
    if (Number(rows.PropGroupIds, i) != node.GroupId) continue;
    auto property = std::make_shared<PropertyNode>();
    property->GroupId = Number(rows.PropGroupIds, i);
    property->SequenceNumber = Number(rows.PropSequences, i);
    property->QarnFieldName = Text(rows.PropColumns, i);
    // Example: description "Name" in a table described "Customers" gives "Name (Customers)".
    property->Description = Text(rows.PropDescriptions, i) + " (" + node.TableDescription + ")";
    property->OfficeFieldName = Text(rows.PropReferences, i);
    property->Direction = Number(rows.PropDirections, i);
    // Any non-zero loaded number counts as group-by.
    property->Groupby = Number(rows.PropGroupbys, i) != 0;
    property->FromQarn = true;
    BuildPropertyFilters(process, *property);
    // The filters are built before the add. A duplicate Office field name then fails with 457 and
    // the field is not added.
    node.AddPropertyChild(property, property->OfficeFieldName);
  }
}

void BuildPropertyFilters(platform::system::Process& process, PropertyNode& property) {
  const StagingArrays& rows = process.State<StagingArrays>();
  const bool excel = process.State<DesignerContext>().IsExcel();
  // Any failure ends the filter scan silently. The field keeps the filters added before it, and an
  // unset FilterIds gives none.
  try {
    for (long i = 0; i <= UpperBoundOf(rows.FilterIds); ++i) {
      if (Number(rows.FilterGroupIds, i) != property.GroupId ||
          Number(rows.FilterSequences, i) != property.SequenceNumber)
        continue;
      auto filter = std::make_shared<PropertyFilter>();
      filter->AndOrConstraint = Number(rows.FilterAndOr, i);
      filter->Filter = Text(rows.FilterTexts, i);
      filter->FilterType = Number(rows.FilterTypes, i);
      // Example: operator 3 with a value from a worksheet cell becomes 12 in Excel; in Word it
      // stays 3.
      if (Number(rows.FilterFixedValues, i) == 2 && excel) filter->FilterType += 9;
      // Created on the first matching filter, so a field without filters keeps it absent.
      if (!property.ConstraintCollection)
        property.ConstraintCollection = std::make_shared<NodeCollection<PropertyFilter>>();
      // Added without a key, in the order of the filter rows.
      property.ConstraintCollection->Add(filter);
    }
  } catch (const AutomationError&) {
  }
}

// The first test wins. A non-repeating relation to another table is 2, an aggregated group is 6,
// and a relation to the own table is 3 or 4 by Repeating. Anything left is 5. Example: condition
// "SACUSCUSEMPNO refers to PEEMPEMP" on table PEEMPEMP with Repeating 1 gives kind 2.
std::string ChildPathSegment(const TableNode& child, const std::string& aggregation) {
  // A group the ERP marks with an aggregation text is kind 6 also when its condition begins with
  // its own table code: a one-row relation below repeating rows, as the dictionary tree shows it,
  // so that a later session finds the group under the tree's key path.
  const bool ownTable = child.Condition.substr(0, 8) == child.QarnTable;
  int kind;
  if (!ownTable && child.Repeating == 1)
    kind = 2;
  else if (!aggregation.empty())
    kind = 6;
  else if (ownTable)
    kind = child.Repeating == 1 ? 3 : 4;
  else
    kind = 5;
  std::string key = ChildKey("", child.Condition, kind);
  // BuildLevel appends the "|" itself after the segment.
  key.pop_back();  // without its closing "|"
  return key;
}

}  // namespace model
