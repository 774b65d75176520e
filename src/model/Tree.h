// Module `Tree`'s two process-wide collections: RootNodes (the tables offered as roots of the
// dictionary tree, keyed by table code) and TableNodes (the root occurrences of the template model,
// keyed by key path). Both are created on first use, compare keys without regard to letter case and
// keep the order of addition. The template designer's process holds one Tree as its state.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/Nodes.h"

namespace platform::system {
class Process;
}

namespace model {

class Tree {
 public:
  Tree() = default;
  explicit Tree(platform::system::Process&) {}

  // 457 when the table code is present.
  void AddRootNode(std::shared_ptr<RootNode> node, std::string key);
  NodeCollection<RootNode>& RootNodes();
  std::shared_ptr<RootNode> GetRootNode(std::string_view key);

  // 457 when the key path is present.
  void AddTableNode(std::shared_ptr<TableNode> node, std::string key);
  NodeCollection<TableNode>& TableNodes();
  std::shared_ptr<TableNode> GetTableNode(std::string_view key);

  // Empties both collections: a dialog that loads a template starts from an empty model.
  void Clear();

 private:
  std::unique_ptr<NodeCollection<RootNode>> rootNodes_;
  std::unique_ptr<NodeCollection<TableNode>> tableNodes_;
};

}  // namespace model
