// Markup the model keeps as its file wrote it (see platform/word/CharacterFormat.h): elements
// taken out of a part as text that stands on its own, with the namespace declarations it needs,
// so that it can be written back into any part, of this file or another.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace platform::ooxml {

// The element and all it holds, declaring every namespace prefix it uses that an ancestor
// declared.
std::string KeepMarkup(const pugi::xml_node& element);
// The element with its attributes and only its children of the named local names (a paragraph
// with its properties, without its runs); "" when that leaves nothing but the bare name.
std::string KeepShell(const pugi::xml_node& element,
                      std::initializer_list<std::string_view> keptChildren);
// The element's name alone, declaring its prefix: an element whose having no properties is
// itself what the file says (a table cell without properties, which must not gain any).
std::string KeepBare(const pugi::xml_node& element);
// The same shell with one more child after the kept ones (a run with one of its objects).
std::string KeepShellWith(const pugi::xml_node& element,
                          std::initializer_list<std::string_view> keptChildren,
                          const pugi::xml_node& extra);

// Kept markup (one element or several in a row) parsed back: the elements are the children of
// the returned document's element.
pugi::xml_document ParseMarkup(std::string_view markup);

// Appends a copy of a kept element to `parent`, leaving out the namespace declarations that the
// target part's root element already makes alike. Returns the copy.
pugi::xml_node AppendMarkup(pugi::xml_node parent, const pugi::xml_node& element);

// The prefix of a qualified name ("w" of "w:p", "" of "p").
std::string_view PrefixOf(std::string_view qualifiedName);

// Calls visit(element) for `root` and every element below it, depth first, without recursion.
template <class Visit>
void ForEachElement(const pugi::xml_node& root, Visit&& visit) {
  for (pugi::xml_node node = root; node;) {
    if (node.type() == pugi::node_element) visit(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
}

}  // namespace platform::ooxml
