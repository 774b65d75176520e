/*
 * Holds the staging arrays in the process's StagingArrays state and reads their elements.
 * ElementOf and UpperBoundOf raise a type mismatch on an unset array rather than indexing it.
 * EmptyTemplateModel clears the tree state together with them.
 */
#include "model/StagingArrays.h"

#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Process.h"

namespace model {

using platform::automation::Array;

void StagingArrays::Empty() {
  // Assigning a fresh Variant returns each array to unset, so later reads raise 13 until a read or
  // a flatten fills them.
  for (Variant* array : {&GroupIds,          &GroupTables,     &GroupTableDescriptions,
                         &GroupParents,      &GroupConditions, &GroupRepeatings,
                         &GroupAggregations, &PropGroupIds,    &PropSequences,
                         &PropReferences,    &PropColumns,     &PropDescriptions,
                         &PropDirections,    &PropSpare,       &PropGroupbys,
                         &FilterGroupIds,    &FilterSequences, &FilterIds,
                         &FilterAndOr,       &FilterTypes,     &FilterTexts,
                         &FilterFixedValues})
    *array = Variant();
  RegisteredNames.reset();
}

const Variant& ElementOf(const Variant& array, long i) {
  // The unset check comes first, so an array never filled fails with 13 and not with an
  // out-of-range index.
  if (!array.IsArray()) platform::automation::RaiseTypeMismatch();
  return array.AsArray()(i);
}

Variant& ElementOf(Variant& array, long i) {
  if (!array.IsArray()) platform::automation::RaiseTypeMismatch();
  return array.AsArray()(i);
}

long UpperBoundOf(const Variant& array) {
  if (!array.IsArray()) platform::automation::RaiseTypeMismatch();
  return array.AsArray().UBound();
}

Variant NewStagingArray(long count) {
  // Example: count 3 gives elements 0, 1 and 2.
  return Variant(Array(0, count - 1));
}

void EmptyTemplateModel(platform::system::Process& process) {
  // Only the tree and the arrays are cleared, and MaxGroupId in DesignerContext is untouched.
  process.State<Tree>().Clear();
  process.State<StagingArrays>().Empty();
}

}  // namespace model
