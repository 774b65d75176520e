// The headers and footers of a document's sections as parts of its package: each part that a
// section names for its default, first-page or even-page header or footer, once, in the order the
// sections name them, with the story type Word gives that story.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/ooxml/word/WordNames.h"

namespace platform::ooxml {

class Package;

struct HeaderFooterPart {
  std::string name;
  long storyType;
};

// `body` is the main part's body, `w` its root's names of the main namespace. A reference whose
// relationship is missing or points outside the package names no part.
std::vector<HeaderFooterPart> HeaderFooterPartsOf(const Package& package,
                                                  const std::string& mainPart,
                                                  const pugi::xml_node& body,
                                                  const NamespaceNames& w);

}  // namespace platform::ooxml
