// The staging arrays: where a template's mapping rows wait between the ERP and the model. Three
// families of parallel arrays (element i of each array of a family is a column of row i): groups
// (one row per table occurrence), properties (one per mapped field) and filters (one per
// condition of a field). The reads of the ERP fill them, the build turns them into the model, and
// the save flattens the model back into them before sending.
//
// Each array is a variant: unset (Empty) until first filled, then a one-dimensional array from 0
// whose elements keep the type they were given: a loaded element the type of its ERP output (a
// number or a text), a flattened one the model's value (a number, a text or a Boolean), an element
// nobody filled Empty. A read replaces a family only when the ERP returns rows; each family holds
// at most 32,767 rows, its count travelling as a 16-bit integer.
//
// RegisteredNames holds every Office field name of the loaded template (item and key, keys
// compared without regard to letter case); unset until a build finds property rows.
#pragma once

#include <memory>

#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}

namespace model {

using platform::automation::Variant;

struct StagingArrays {
  explicit StagingArrays(platform::system::Process&) {}

  // Groups.
  Variant GroupIds;                // group id
  Variant GroupTables;             // ERP table code
  Variant GroupTableDescriptions;  // table description (never sent)
  Variant GroupParents;            // parent group id, 0 for a root
  Variant GroupConditions;         // the relation that leads from the parent
  Variant GroupRepeatings;         // TableNode.Repeating
  Variant GroupAggregations;       // only whether it is empty counts (never sent)

  // Properties.
  Variant PropGroupIds;      // group id of the owning table occurrence
  Variant PropSequences;     // PropertyNode.SequenceNumber
  Variant PropReferences;    // Office field name
  Variant PropColumns;       // ERP column name
  Variant PropDescriptions;  // field description (never sent)
  Variant PropDirections;    // 1 read, 3 also written back
  Variant PropSpare;         // sized by the single-property read; never filled, read or sent
  Variant PropGroupbys;      // group-by flag: a number when loaded, a Boolean when flattened

  // Filters.
  Variant FilterGroupIds;     // group id of the field
  Variant FilterSequences;    // sequence number of the field
  Variant FilterIds;          // the condition's number within its field, 1..n
  Variant FilterAndOr;        // and/or code, 0 for a field's first condition
  Variant FilterTypes;        // operator code 1 to 9
  Variant FilterTexts;        // the value to compare with
  Variant FilterFixedValues;  // 1 a fixed value, 2 a value taken from a worksheet cell

  std::shared_ptr<platform::automation::Collection> RegisteredNames;

  // Every array unset again, RegisteredNames unset.
  void Empty();
};

// Element i of a staging array: 13 (type mismatch) while the array is unset, 9 (subscript out of
// range) beyond its bounds.
const Variant& ElementOf(const Variant& array, long i);
Variant& ElementOf(Variant& array, long i);
// The upper bound; 13 while the array is unset.
long UpperBoundOf(const Variant& array);
// A new array 0 .. count - 1 of Empty elements.
Variant NewStagingArray(long count);

// Starts a dialog's template from nothing: empties the model (the tree's roots and table
// occurrences) and the staging arrays with RegisteredNames. The designer dialogs that load a
// template call it before their template header read; the loads themselves empty nothing. The
// group id counter is left as it is: ids keep rising over the whole process.
void EmptyTemplateModel(platform::system::Process& process);

}  // namespace model
