/*
 * Flattens the template model into the staging arrays: FlattenTableNode writes a node's field rows
 * (each followed by that field's filter rows), then the node's group row, then recurses into its
 * children. The three counters are passed by reference through the whole walk and always hold the
 * next free index of their row family. Property and filter arrays get room before each batch,
 * measured from a guide array, while group arrays are grown by a node's child count just before
 * its children are written.
 */
#include "model/TemplateFlatten.h"

#include <initializer_list>

#include "model/StagingArrays.h"
#include "platform/system/Process.h"

namespace model {

namespace {

// Makes room for `n` more rows in a family: new arrays of n + 1 elements while the family's guide
// array is unset, else every array grown to the guide's upper bound plus n, keeping its contents.
void MakeRoom(std::initializer_list<Variant*> family, const Variant& guide, long n) {
  // An unset guide array means the family is being filled for the first time, so every array in it
  // is made new rather than grown.
  const bool fresh = !guide.IsArray();
  // For example, a guide upper bound of 4 with n = 3 gives upper bound 7, and a fresh family with
  // n = 2 gets arrays of 3 elements, indices 0 to 2.
  const long upper = fresh ? n : UpperBoundOf(guide) + n;
  for (Variant* array : family) {
    if (fresh || !array->IsArray())
      *array = NewStagingArray(upper + 1);
    else
      array->AsArray().ReDimPreserve(upper);
  }
}

// Unlike MakeRoom, each array grows from its own upper bound, and every array in the family must
// already hold an array.
void Grow(std::initializer_list<Variant*> family, long n) {
  for (Variant* array : family) array->AsArray().ReDimPreserve(UpperBoundOf(*array) + n);
}

template <class T>
long CountOf(const std::shared_ptr<NodeCollection<T>>& collection) {
  return collection ? collection->Count() : 0;
}
template <class T>
long CountOf(const NodeCollection<T>* collection) {
  return collection ? collection->Count() : 0;
}

void FlattenFilters(StagingArrays& rows, const PropertyNode& property, std::int32_t& filterCount) {
  MakeRoom({&rows.FilterGroupIds, &rows.FilterSequences, &rows.FilterIds, &rows.FilterAndOr,
            &rows.FilterTypes, &rows.FilterTexts, &rows.FilterFixedValues},
           rows.FilterSequences, CountOf(property.ConstraintCollection));
  // Room is made before this check, so a field without filters still leaves the filter arrays set,
  // with no rows added.
  if (!property.ConstraintCollection) return;
  std::int32_t k = 0;
  for (const auto& filter : *property.ConstraintCollection) {
    ++k;
    // An operator above 9 marks a value taken from a cell: operator 12 is written as 3 with
    // fixed-value code 2.
    const bool fromCell = filter->FilterType > 9;
    const long i = filterCount;
    ElementOf(rows.FilterGroupIds, i) = Variant(property.GroupId);
    ElementOf(rows.FilterSequences, i) = Variant(property.SequenceNumber);
    ElementOf(rows.FilterIds, i) = Variant(k);
    ElementOf(rows.FilterAndOr, i) = Variant(k == 1 ? 0 : filter->AndOrConstraint);
    ElementOf(rows.FilterTypes, i) =
        Variant(fromCell ? filter->FilterType - 9 : filter->FilterType);
    ElementOf(rows.FilterFixedValues, i) = Variant(std::int32_t{fromCell ? 2 : 1});
    ElementOf(rows.FilterTexts, i) = Variant(filter->Filter);
    ++filterCount;
  }
}

}  // namespace

void FlattenTableNode(platform::system::Process& process, const TableNode& node,
                      std::int32_t& groupCount, std::int32_t& propertyCount,
                      std::int32_t& filterCount) {
  StagingArrays& rows = process.State<StagingArrays>();
  MakeRoom({&rows.PropGroupIds, &rows.PropSequences, &rows.PropReferences, &rows.PropColumns,
            &rows.PropDirections, &rows.PropGroupbys},
           rows.PropSequences, CountOf(node.PropertyChildCollection()));
  if (const auto* properties = node.PropertyChildCollection())
    for (const auto& property : *properties) {
      const long i = propertyCount;
      ElementOf(rows.PropGroupIds, i) = Variant(property->GroupId);
      ElementOf(rows.PropColumns, i) = Variant(property->QarnFieldName);
      ElementOf(rows.PropSequences, i) = Variant(property->SequenceNumber);
      ElementOf(rows.PropDirections, i) = Variant(property->Direction);
      ElementOf(rows.PropReferences, i) = Variant(property->OfficeFieldName);
      ElementOf(rows.PropGroupbys, i) = Variant(property->Groupby);
      FlattenFilters(rows, *property, filterCount);
      ++propertyCount;
    }

  // The group row follows the node's property rows and takes the next group index.
  const long g = groupCount;
  ElementOf(rows.GroupIds, g) = Variant(node.GroupId);
  ElementOf(rows.GroupTables, g) = Variant(node.QarnTable);
  ElementOf(rows.GroupParents, g) = Variant(node.ParentGroupId);
  ElementOf(rows.GroupRepeatings, g) = Variant(node.Repeating);
  ElementOf(rows.GroupConditions, g) = Variant(node.Condition);
  ++groupCount;

  // Room for the children is added before the walk reaches them. Starting from one element, R with
  // A (holding A1) and B grows to upper bound 2, then 3, and rows land at 0, 1, 2, 3.
  if (const auto* children = node.TableChildCollection()) {
    Grow({&rows.GroupIds, &rows.GroupTables, &rows.GroupParents, &rows.GroupConditions,
          &rows.GroupRepeatings},
         children->Count());
    for (const auto& child : *children)
      FlattenTableNode(process, *child, groupCount, propertyCount, filterCount);
  }
}

}  // namespace model
