#include "platform/ooxml/MarkupCompatibility.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ooxml/Xml.h"

namespace platform::ooxml {
namespace {

using Names = std::span<const std::string_view>;

bool Contains(Names names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsCompatibilityElement(pugi::xml_node node, std::string_view localName) {
  return node.type() == pugi::node_element && LocalName(node) == localName &&
         NamespaceOf(node) == kMarkupCompatibilityNamespace;
}

// Whether every prefix a Choice requires stands for an understood namespace.
bool CanTake(pugi::xml_node choice, Names understood) {
  const std::string_view required = choice.attribute("Requires").value();
  std::size_t at = 0;
  bool any = false;
  while (at < required.size()) {
    const std::size_t space = std::min(required.find(' ', at), required.size());
    if (space > at) {
      any = true;
      if (!Contains(understood, NamespaceAt(choice, required.substr(at, space - at)))) return false;
    }
    at = space + 1;
  }
  return any;
}

// The branch a reader takes: the first Choice it can, else the Fallback; empty when neither.
pugi::xml_node Chosen(pugi::xml_node alternate, Names understood) {
  pugi::xml_node fallback;
  for (pugi::xml_node branch : alternate.children()) {
    if (IsCompatibilityElement(branch, "Choice") && CanTake(branch, understood)) return branch;
    if (!fallback && IsCompatibilityElement(branch, "Fallback")) fallback = branch;
  }
  return fallback;
}

bool Offers(pugi::xml_node branch, Names modelReads) {
  for (pugi::xml_node child : branch.children())
    if (child.type() == pugi::node_element && Contains(modelReads, LocalName(child))) return true;
  return false;
}

// Puts the branch's content in the place of its alternatives; the declarations made on the way
// down go onto each element moved, so its prefixes keep their meaning.
void Replace(pugi::xml_node alternate, pugi::xml_node branch) {
  pugi::xml_node parent = alternate.parent();
  if (branch) {
    for (pugi::xml_node child : branch.children()) {
      pugi::xml_node moved = parent.insert_copy_before(child, alternate);
      if (moved.type() != pugi::node_element) continue;
      for (pugi::xml_node from : {alternate, branch})
        for (pugi::xml_attribute attribute : from.attributes()) {
          const std::string_view name = attribute.name();
          if ((name == "xmlns" || name.starts_with("xmlns:")) && !moved.attribute(attribute.name()))
            moved.append_attribute(attribute.name()) = attribute.value();
        }
    }
  }
  parent.remove_child(alternate);
}

// Resolves every alternative under `node`, outermost first.
void ResolveAll(pugi::xml_node node, Names understood) {
  for (pugi::xml_node child = node.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if (IsCompatibilityElement(child, "AlternateContent")) {
      const pugi::xml_node before = child.previous_sibling();
      Replace(child, Chosen(child, understood));
      // What was moved in may hold alternatives of its own.
      next = before ? before.next_sibling() : node.first_child();
    } else if (child.type() == pugi::node_element) {
      ResolveAll(child, understood);
    }
    child = next;
  }
}

}  // namespace

void ResolveAlternateContent(pugi::xml_node root, Names modelReads, Names understood) {
  for (pugi::xml_node child = root.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if (IsCompatibilityElement(child, "AlternateContent")) {
      const pugi::xml_node branch = Chosen(child, understood);
      if (branch && Offers(branch, modelReads)) {
        const pugi::xml_node before = child.previous_sibling();
        Replace(child, branch);
        next = before ? before.next_sibling() : root.first_child();
      }
    } else if (child.type() == pugi::node_element && Contains(modelReads, LocalName(child))) {
      ResolveAll(child, understood);
    }
    child = next;
  }
}

}  // namespace platform::ooxml
