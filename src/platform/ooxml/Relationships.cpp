/*
 * Holds one source's relationships in a vector, in the order they were read or added. The set is
 * parsed from a relationships part's XML, written back to it, and looked up or changed by id or
 * type. Lookups walk the vector, compare exactly and give the first match as a pointer into the
 * vector, so a later Add or Remove can leave that pointer dangling. Parse fills the vector
 * directly and leaves modified() false; both Add overloads and a successful Remove set it.
 */
#include "platform/ooxml/Relationships.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml {
namespace err = automation::err;

Relationships Relationships::Parse(std::string source, const pugi::xml_document& document,
                                   std::string_view partName) {
  Relationships set(std::move(source));
  const std::string where(partName);
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "Relationships") RaiseCorrupt(where + ": no Relationships");
  for (pugi::xml_node node : root.children()) {
    // Nodes other than elements, and elements of any other local name, are passed over.
    if (node.type() != pugi::node_element || LocalName(node) != "Relationship") continue;
    const pugi::xml_attribute id = node.attribute("Id"), type = node.attribute("Type"),
                              target = node.attribute("Target");
    // Id must be present and not empty; Type and Target need only be present, so an empty one is
    // kept as it stands.
    if (!id || !type || !target || !*id.value())
      RaiseCorrupt(where + ": a relationship lacks its Id, Type or Target");
    if (set.Find(id.value())) RaiseCorrupt(where + ": relationship " + id.value() + " repeated");
    Relationship relationship{id.value(), type.value(), target.value(), TargetMode::Internal};
    const std::string_view mode = node.attribute("TargetMode").value();
    // A missing TargetMode, or "Internal", reads as internal; any other value except "External" is
    // refused.
    if (mode == "External")
      relationship.targetMode = TargetMode::External;
    else if (!mode.empty() && mode != "Internal")
      RaiseCorrupt(where + ": unknown TargetMode " + std::string(mode));
    set.items_.push_back(std::move(relationship));
  }
  return set;
}

std::string Relationships::Serialize() const {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Relationships");
  root.append_attribute("xmlns") = schemas::kRelationshipsNamespace.data();
  for (const Relationship& relationship : items_) {
    pugi::xml_node node = root.append_child("Relationship");
    node.append_attribute("Id") = relationship.id.c_str();
    node.append_attribute("Type") = relationship.type.c_str();
    node.append_attribute("Target") = relationship.target.c_str();
    // Internal ones carry no TargetMode, which Parse reads back as internal.
    if (relationship.targetMode == TargetMode::External)
      node.append_attribute("TargetMode") = "External";
  }
  return SerializeXml(document);
}

const Relationship* Relationships::Find(std::string_view id) const {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [&](const Relationship& r) { return r.id == id; });
  return found == items_.end() ? nullptr : &*found;
}

const Relationship* Relationships::FindByType(std::string_view type) const {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [&](const Relationship& r) { return r.type == type; });
  return found == items_.end() ? nullptr : &*found;
}

std::vector<const Relationship*> Relationships::FindAllByType(std::string_view type) const {
  std::vector<const Relationship*> found;
  for (const Relationship& relationship : items_)
    if (relationship.type == type) found.push_back(&relationship);
  return found;
}

std::string Relationships::Add(std::string_view type, std::string_view target, TargetMode mode) {
  // Counting starts past the set's size and climbs over taken ids: with "rId1" and "rId3" held, it
  // tries rId3 and then gives rId4.
  std::size_t number = items_.size() + 1;
  while (Find("rId" + std::to_string(number))) ++number;
  std::string id = "rId" + std::to_string(number);
  // Going through the other Add keeps its empty-field and duplicate checks and sets modified_.
  Add(Relationship{id, std::string(type), std::string(target), mode});
  return id;
}

void Relationships::Add(Relationship relationship) {
  if (relationship.id.empty() || relationship.type.empty() || relationship.target.empty())
    automation::Raise(err::kInvalidProcedureCall);
  if (Find(relationship.id)) automation::Raise(err::kKeyAlreadyInCollection);
  items_.push_back(std::move(relationship));
  modified_ = true;
}

bool Relationships::Remove(std::string_view id) {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [&](const Relationship& r) { return r.id == id; });
  if (found == items_.end()) return false;
  items_.erase(found);
  modified_ = true;
  return true;
}

}  // namespace platform::ooxml
