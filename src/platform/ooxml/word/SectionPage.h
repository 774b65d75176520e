// The page of a document's last section (its size and margins) in the body's section properties.
// A document that the model made has none in its file yet: it is written with the page the
// model gives it, so that every program lays it out on the same page.
#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/ooxml/word/WordNames.h"
#include "platform/word/PageSetup.h"

namespace platform::ooxml {

// The page the body's last section properties give; nullopt when they give no size or margins.
std::optional<word::PageSetup> ReadPageSetup(const pugi::xml_node& body, const NamespaceNames& w);

// Appends section properties with the page to the body, elements named with `prefix`.
void AppendPageSetup(pugi::xml_node body, const std::string& prefix, const word::PageSetup& page);

}  // namespace platform::ooxml
