// Building the template model from the staging arrays: every group row becomes a `TableNode`
// (the roots in the tree's TableNodes, the others in their parent's children), every property row
// a `PropertyNode` of its table occurrence, every filter row a `PropertyFilter` of its field. New
// root tables are also offered as roots of the dictionary tree (RootNodes), with their description
// from the ERP. The build adds to what the model holds already.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/Nodes.h"

namespace platform::system {
class Process;
}

namespace model {

// The ERP's description of a table (the loads pass the ERP routine that reads it).
using DescribeTable = std::function<std::string(const std::string& tableCode)>;

// Builds the table occurrences whose parent group is parentGroupId below parentNode (none: the
// roots), each with its fields and its whole subtree before the next one. The top call (0, none)
// then registers the loaded Office field names in RegisteredNames. Every group id built raises the
// group id counter.
//
// Returns at once when no group row exists (GroupIds unset or its first id 0). Any error stops the
// build and is raised as 513 with the description of the error that stopped it; what was added
// before stays. Among them: two roots of one table, two children under one key path, two fields
// with one Office field name in a table occurrence or in the template (letter case aside), property
// arrays never filled while group rows exist, and group rows whose parents lead back to
// themselves.
void BuildTableNodes(platform::system::Process& process, std::int32_t parentGroupId,
                     const std::shared_ptr<TableNode>& parentNode, const DescribeTable& describe);

// The fields of one table occurrence from the property rows of its group id; nothing when the
// first property row has group id 0 or none.
void BuildPropertyNodes(platform::system::Process& process, TableNode& node);

// The filters of one field from the filter rows of its group id and sequence number, in row order.
// In Excel a filter whose value comes from a cell (fixed-value code 2) gets 9 added to its
// operator. Never fails: the first error ends it silently, keeping the filters attached so far.
void BuildPropertyFilters(platform::system::Process& process, PropertyNode& property);

// The key segment of a loaded child occurrence, without its closing "|": its Condition, "$", a
// blank and the kind digit: 2 when the condition does not begin with its own table code and the
// occurrence does not repeat; else 6 with an aggregation text (the ERP's mark of a one-row
// relation below repeating rows, whatever the condition begins with); else 3 or 4 (not repeating
// or repeating) when the condition begins with its own table code, and 5 when it does not.
std::string ChildPathSegment(const TableNode& child, const std::string& aggregation);

}  // namespace model
