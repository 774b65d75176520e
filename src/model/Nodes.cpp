/*
 * Each TableNode's two collections are created on their first add. Before that, lookups return
 * null, a new sequence is 1, and a removal raises the object-variable-not-set error.
 */
#include "model/Nodes.h"

#include "platform/automation/AutomationError.h"

namespace model {

void TableNode::AddPropertyChild(std::shared_ptr<PropertyNode> child, std::string key) {
  if (!properties_) properties_ = std::make_unique<NodeCollection<PropertyNode>>();
  properties_->Add(std::move(child), std::move(key));
}

void TableNode::RemovePropertyChild(std::string_view key) {
  if (!properties_) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  properties_->Remove(key);
}

std::shared_ptr<PropertyNode> TableNode::GetPropertyChild(std::string_view key) const {
  return properties_ ? properties_->Find(key) : nullptr;
}

std::int32_t TableNode::GetNewPropertySequence() const {
  return properties_ ? FindFreeSequence(1) : 1;
}

// Called only once properties_ exists. Example: with sequences 1, 3 and 2 from 1, the scans find
// 1, then 2, then 3, and a last scan finding 4 free returns 4. Each rescan walks every field.
std::int32_t TableNode::FindFreeSequence(std::int32_t start) const {
  // Iterative form of the search: restart the visit one higher at every number found in use.
  for (bool found = true; found;) {
    found = false;
    for (const auto& property : *properties_)
      if (property->SequenceNumber == start) {
        found = true;
        ++start;
        break;
      }
  }
  return start;
}

void TableNode::AddTableChild(std::shared_ptr<TableNode> child, std::string key) {
  if (!children_) children_ = std::make_unique<NodeCollection<TableNode>>();
  children_->Add(std::move(child), std::move(key));
}

void TableNode::RemoveTableChild(std::string_view key) {
  if (!children_) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  children_->Remove(key);
}

std::shared_ptr<TableNode> TableNode::GetTableChild(std::string_view key) const {
  return children_ ? children_->Find(key) : nullptr;
}

}  // namespace model
