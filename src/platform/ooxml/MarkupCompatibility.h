// Markup compatibility: content another writer offers in alternatives
// (<mc:AlternateContent><mc:Choice Requires="x14">...</mc:Choice><mc:Fallback>...</mc:Fallback>
// </mc:AlternateContent>), as newer writers put around parts of a file older readers should still
// read.
//
// A reader takes the first Choice whose required namespaces it understands, else the Fallback
// (else nothing). Only what the model reads is resolved so: alternatives around elements the model
// does not read stay as they were written, and travel with the rest of the part unchanged.
#pragma once

#include <span>
#include <string_view>

#include <pugixml.hpp>

namespace platform::ooxml {

inline constexpr std::string_view kMarkupCompatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// Resolves the alternatives among `root`'s children that offer one of the elements named
// (by local name) in `modelReads`, and every alternative inside those elements, in place: the
// chosen content takes the place of its <mc:AlternateContent>, keeping the namespace declarations
// it was written under. `understood` lists the namespaces a Choice may require and still be taken.
void ResolveAlternateContent(pugi::xml_node root, std::span<const std::string_view> modelReads,
                             std::span<const std::string_view> understood);

}  // namespace platform::ooxml
