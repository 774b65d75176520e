/*
 * Each accessor creates its collection on first use, and every Add and Get method goes through an
 * accessor, so none of them works on an empty pointer.
 */
#include "model/Tree.h"

namespace model {

NodeCollection<RootNode>& Tree::RootNodes() {
  if (!rootNodes_) rootNodes_ = std::make_unique<NodeCollection<RootNode>>();
  return *rootNodes_;
}

void Tree::AddRootNode(std::shared_ptr<RootNode> node, std::string key) {
  RootNodes().Add(std::move(node), std::move(key));
}

std::shared_ptr<RootNode> Tree::GetRootNode(std::string_view key) {
  return RootNodes().Find(key);
}

NodeCollection<TableNode>& Tree::TableNodes() {
  if (!tableNodes_) tableNodes_ = std::make_unique<NodeCollection<TableNode>>();
  return *tableNodes_;
}

void Tree::AddTableNode(std::shared_ptr<TableNode> node, std::string key) {
  TableNodes().Add(std::move(node), std::move(key));
}

std::shared_ptr<TableNode> Tree::GetTableNode(std::string_view key) {
  return TableNodes().Find(key);
}

// After Clear, the next access creates fresh, empty collections.
void Tree::Clear() {
  rootNodes_.reset();
  tableNodes_.reset();
}

}  // namespace model
