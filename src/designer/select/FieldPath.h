// One field of the template model shown with its path: the chain of table occurrences from its
// root down to the field's table, and the field itself as the last node. The Word and Excel field
// properties dialogs call ShowFieldPath once their start-up has loaded the field's group.
//
// The last search's result is process-wide (FieldSearch, process.State<FieldSearch>()): the Excel
// dialog keeps the found field and its table node for its apply.
#pragma once

#include <memory>
#include <string>

#include "model/Nodes.h"

namespace platform::system {
class Process;
}

namespace designer::select {

struct FieldSearch {
  FieldSearch() = default;
  explicit FieldSearch(platform::system::Process&) {}

  bool NodeFound = false;
  std::shared_ptr<model::TableNode> FoundTableNode;
  std::shared_ptr<model::PropertyNode> FoundPropertyNode;
};

// Depth first below `node` (its own fields first, then each child occurrence in order), the first
// field whose Office field name equals `name` exactly. Does nothing once a field is found.
void FindPropertyNodeByFieldName(FieldSearch& search, const std::shared_ptr<model::TableNode>& node,
                                 const std::string& name);

// Finds the field `name` among the template model's roots and fills the field properties dialog
// of the host kind: its name, text and path tree, in Excel also its Write and Group-by boxes and
// the field it edits (the field's description loses its table part there). A field that is not in
// the model gives text 145; any other error is shown with its description; neither is passed on.
void ShowFieldPath(platform::system::Process& process, const std::string& name);

}  // namespace designer::select
