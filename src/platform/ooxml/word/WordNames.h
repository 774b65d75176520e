// Names of a part in a namespace, whatever prefixes the writer of the part chose: the reader
// knows an element or attribute by the prefixes that the part's root binds to the namespace.
// An element whose prefix is bound elsewhere is not known, and so is kept as markup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace platform::ooxml {

class NamespaceNames {
 public:
  // The prefixes `root` binds to `uri` ("" for a default namespace declaration).
  NamespaceNames(const pugi::xml_node& root, std::string_view uri);

  bool empty() const { return prefixes_.empty(); }
  // Whether the node is an element of the namespace with that local name.
  bool Is(const pugi::xml_node& node, std::string_view local) const;
  // The local name of an element of the namespace, "" for anything else.
  std::string_view Local(const pugi::xml_node& node) const;
  // The first child element of the namespace with that local name.
  pugi::xml_node Child(const pugi::xml_node& node, std::string_view local) const;
  // An attribute of the namespace (or, in a part whose elements are in the default namespace,
  // the unprefixed attribute).
  pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view local) const;

 private:
  std::vector<std::string> prefixes_;
};

}  // namespace platform::ooxml
