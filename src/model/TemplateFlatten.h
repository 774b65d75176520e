// Flattening the template model into the staging arrays for the save: one group row per table
// occurrence, one property row per field, one filter row per condition of a field.
//
// Row order: groups in pre-order (an occurrence before its children; roots in the tree's order,
// children in their collection's); a node's property rows before its own group row, in the order
// of its fields; a field's filter rows in the order of its filters. A root R with children A (which
// has A1) and B gives groups R, A, A1, B and the properties of R, A, A1, B.
//
// Row values as the ERP takes them: a field's group-by flag as the Boolean it is; a filter's
// number within its field 1, 2 ...; its and/or code 0 for the field's first filter, else its own;
// a filter whose value comes from a cell (operator above 9) with the operator less 9 and the
// fixed-value code 2, any other with code 1.
#pragma once

#include <cstdint>

#include "model/Nodes.h"

namespace platform::system {
class Process;
}

namespace model {

// Appends the rows of the node and of everything below it. The counters are the next row index of
// each family and, when the walk is done, its row count. The arrays grow as the walk needs
// (the property and filter arrays from what they held, the group arrays by the node's children);
// elements beyond a family's counter are spare and are cut off before sending.
void FlattenTableNode(platform::system::Process& process, const TableNode& node,
                      std::int32_t& groupCount, std::int32_t& propertyCount,
                      std::int32_t& filterCount);

}  // namespace model
