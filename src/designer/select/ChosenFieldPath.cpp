/*
 * Adds one node per "|"-ended prefix of the chosen field's key, each a child of the node before.
 * Prefixes found in the table tree copy that node's text and image; any other prefix uses the
 * chosen field's text and icon.
 */
#include "designer/select/ChosenFieldPath.h"

#include <string>

#include "model/PublicDeclarations.h"

namespace designer::select {

namespace forms = platform::forms;
using platform::automation::Variant;

void AddChosenFieldPath(forms::TreeView& path, const forms::TreeView& tableTree,
                        const forms::ListItem& chosenField) {
  const std::string& key = chosenField.Key();
  forms::Node* last = nullptr;
  std::size_t position = 0;
  while (position < key.size()) {
    auto bar = key.find('|', position);
    // A last segment without its own "|" ends at the key's final character. So "A|B|x" gives "A|",
    // "A|B|" and "A|B|x".
    if (bar == std::string::npos) bar = key.size() - 1;
    const std::string prefix = key.substr(0, bar + 1);
    forms::Node* added = nullptr;
    if (!model::TreeNodeExists(tableTree, prefix)) {
      added = &path.Nodes().Add(last ? Variant(last->Key()) : Variant(), forms::tvwChild, prefix,
                                chosenField.Text(), chosenField.SmallIcon());
    } else {
      const forms::Node& table = tableTree.Nodes().Item(Variant(prefix));
      // The first table prefix becomes a top-level node; every later one is a child of the
      // previous node.
      added = last ? &path.Nodes().Add(Variant(last->Key()), forms::tvwChild, prefix, table.Text(),
                                       table.Image())
                   : &path.Nodes().Add({}, forms::tvwNext, prefix, table.Text(), table.Image());
    }
    added->SetExpanded(true);
    last = added;
    position = bar + 1;
  }
  // A node takes Expanded only once it has children.
  for (forms::Node* node : path.Nodes().All()) node->SetExpanded(true);
}

}  // namespace designer::select
