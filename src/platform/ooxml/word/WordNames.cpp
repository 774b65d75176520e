/*
 * Recognises elements and attributes of one namespace by the prefixes a part's root binds to its
 * URI. The constructor collects those prefixes from the root's xmlns declarations: "" for a
 * default declaration, the text after "xmlns:" otherwise. Local, Is, Child and Attribute all test
 * names against that list. A name whose prefix is not in the list counts as outside the namespace.
 */
#include "platform/ooxml/word/WordNames.h"

#include "platform/ooxml/word/Markup.h"

namespace platform::ooxml {

NamespaceNames::NamespaceNames(const pugi::xml_node& root, std::string_view uri) {
  for (const pugi::xml_attribute& attribute : root.attributes()) {
    const std::string_view name = attribute.name();
    // Only declarations whose value is exactly the URI count, so a root may bind several prefixes
    // to it.
    if (attribute.value() != uri) continue;
    if (name == "xmlns")
      prefixes_.emplace_back();
    else if (name.starts_with("xmlns:"))
      prefixes_.emplace_back(name.substr(6));
  }
}

std::string_view NamespaceNames::Local(const pugi::xml_node& node) const {
  if (node.type() != pugi::node_element) return {};
  const std::string_view name = node.name();
  const std::string_view prefix = PrefixOf(name);
  for (const std::string& known : prefixes_)
    if (known == prefix) return prefix.empty() ? name : name.substr(prefix.size() + 1);
  return {};
}

bool NamespaceNames::Is(const pugi::xml_node& node, std::string_view local) const {
  const std::string_view found = Local(node);
  // The empty check keeps unknown nodes from matching an empty local name.
  return !found.empty() && found == local;
}

pugi::xml_node NamespaceNames::Child(const pugi::xml_node& node, std::string_view local) const {
  for (const pugi::xml_node& child : node.children())
    if (Is(child, local)) return child;
  return {};
}

pugi::xml_attribute NamespaceNames::Attribute(const pugi::xml_node& node,
                                              std::string_view local) const {
  // Prefixes are tried in declaration order and the first attribute present wins; the default
  // namespace tries the bare name.
  for (const std::string& prefix : prefixes_) {
    const std::string name =
        prefix.empty() ? std::string(local) : prefix + ":" + std::string(local);
    if (const pugi::xml_attribute attribute = node.attribute(name.c_str())) return attribute;
  }
  return {};
}

}  // namespace platform::ooxml
