/*
 * Turns elements cut out of a part into markup that stands on its own, and reads such markup back
 * in. Each Keep function copies all or some of the element into a scratch document.
 * DeclareInherited then adds, on the copy, a declaration for every prefix used below it, taken
 * from the original's ancestors. The prefixes come from element names, attribute names and
 * markup-compatibility values. ParseMarkup wraps kept text in one root so that several sibling
 * elements parse together. AppendMarkup puts a kept element into a part and drops the declarations
 * the part's root already makes alike.
 */
#include "platform/ooxml/word/Markup.h"

#include <set>
#include <sstream>

#include "platform/ooxml/Xml.h"

namespace platform::ooxml {
namespace {

constexpr std::string_view kXmlns = "xmlns";

bool IsDeclaration(std::string_view name) {
  return name == kXmlns || name.starts_with("xmlns:");
}

std::string DeclarationName(const std::string& prefix) {
  // An unprefixed name uses the default namespace, which plain xmlns declares.
  return prefix.empty() ? std::string(kXmlns) : "xmlns:" + prefix;
}

// Prefixes named in the values of the markup-compatibility attributes ("w14 wp14",
// "w:p w14:paraId"), which must stay declared although no name uses them.
void AddValuePrefixes(std::string_view value, std::set<std::string>& prefixes) {
  std::istringstream tokens{std::string(value)};
  std::string token;
  while (tokens >> token) prefixes.insert(std::string(PrefixOf(token)));
}

void CollectPrefixes(const pugi::xml_node& element, std::set<std::string>& prefixes) {
  ForEachElement(element, [&](const pugi::xml_node& node) {
    // An unprefixed element adds the default namespace to what must be declared.
    prefixes.insert(std::string(PrefixOf(node.name())));
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      if (IsDeclaration(name)) continue;
      const std::string_view prefix = PrefixOf(name);
      // The xml prefix is bound by XML itself and is never declared.
      if (!prefix.empty() && prefix != "xml") prefixes.insert(std::string(prefix));
      // The local name starts after the prefix and its colon, or at 0 for an unprefixed name.
      const std::string_view local = name.substr(prefix.empty() ? 0 : prefix.size() + 1);
      if (!prefix.empty() && (local == "Ignorable" || local == "Requires" ||
                              local == "ProcessContent" || local == "MustUnderstand"))
        AddValuePrefixes(attribute.value(), prefixes);
    }
  });
}

// Declares on `copy` every prefix it uses that it does not declare itself, as the ancestors of
// `original` (what it was copied from) declare them.
void DeclareInherited(pugi::xml_node copy, const pugi::xml_node& original) {
  std::set<std::string> prefixes;
  CollectPrefixes(copy, prefixes);
  for (const std::string& prefix : prefixes) {
    const std::string name = DeclarationName(prefix);
    // A declaration the copy already carries, such as one of the element's own attributes, is not
    // repeated.
    if (copy.attribute(name.c_str())) continue;
    // The nearest ancestor's declaration wins, as XML scoping does. A prefix no ancestor declares
    // gets no declaration.
    for (pugi::xml_node up = original.parent(); up && up.type() == pugi::node_element;
         up = up.parent()) {
      if (const pugi::xml_attribute declared = up.attribute(name.c_str())) {
        copy.append_attribute(name.c_str()) = declared.value();
        break;
      }
    }
  }
}

}  // namespace

// The prefix ends at the first colon, so "w:p" gives "w".
std::string_view PrefixOf(std::string_view qualifiedName) {
  const std::size_t colon = qualifiedName.find(':');
  return colon == std::string_view::npos ? std::string_view{} : qualifiedName.substr(0, colon);
}

std::string KeepMarkup(const pugi::xml_node& element) {
  pugi::xml_document holder;
  // The copy's only parent is the scratch document, so whatever the original inherited must be
  // declared on the copy itself.
  pugi::xml_node copy = holder.append_copy(element);
  DeclareInherited(copy, element);
  return SerializeXmlNode(copy);
}

std::string KeepShell(const pugi::xml_node& element,
                      std::initializer_list<std::string_view> keptChildren) {
  return KeepShellWith(element, keptChildren, pugi::xml_node());
}

std::string KeepBare(const pugi::xml_node& element) {
  pugi::xml_document holder;
  // No attribute is copied; the copy gets declarations only.
  pugi::xml_node copy = holder.append_child(element.name());
  DeclareInherited(copy, element);
  return SerializeXmlNode(copy);
}

std::string KeepShellWith(const pugi::xml_node& element,
                          std::initializer_list<std::string_view> keptChildren,
                          const pugi::xml_node& extra) {
  pugi::xml_document holder;
  pugi::xml_node copy = holder.append_child(element.name());
  // The element's own attributes, its own namespace declarations among them, are copied as they
  // stand.
  for (const pugi::xml_attribute& attribute : element.attributes())
    copy.append_attribute(attribute.name()) = attribute.value();
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    for (const std::string_view kept : keptChildren)
      if (LocalName(child) == kept) {
        copy.append_copy(child);
        break;
      }
  }
  if (extra) copy.append_copy(extra);
  // This is checked before declarations are added, since those would make a bare shell look like
  // it holds something.
  if (!copy.first_attribute() && !copy.first_child()) return {};
  DeclareInherited(copy, element);
  return SerializeXmlNode(copy);
}

pugi::xml_document ParseMarkup(std::string_view markup) {
  std::string text;
  // The 7 extra characters are the "<m>" and "</m>" that wrap the markup into one document.
  text.reserve(markup.size() + 7);
  text.append("<m>").append(markup).append("</m>");
  return ParseXml(text, "kept markup");
}

pugi::xml_node AppendMarkup(pugi::xml_node parent, const pugi::xml_node& element) {
  pugi::xml_node copy = parent.append_copy(element);
  pugi::xml_node root = parent;
  while (root.parent() && root.parent().type() == pugi::node_element) root = root.parent();
  for (pugi::xml_attribute attribute = copy.first_attribute(); attribute;) {
    // The next attribute is taken before a removal, since the removed attribute cannot be stepped
    // from.
    const pugi::xml_attribute next = attribute.next_attribute();
    if (IsDeclaration(attribute.name())) {
      const pugi::xml_attribute same = root.attribute(attribute.name());
      // Only a declaration with the same value is dropped. One that binds the prefix differently
      // stays on the copy and overrides the root's.
      if (same && std::string_view(same.value()) == attribute.value())
        copy.remove_attribute(attribute);
    }
    attribute = next;
  }
  return copy;
}

}  // namespace platform::ooxml
