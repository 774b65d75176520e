// Strict Open XML: the same parts as the usual (transitional) form under other namespaces and
// relationship types ("http://purl.oclc.org/ooxml/spreadsheetml/main" for
// "http://schemas.openxmlformats.org/spreadsheetml/2006/main"). The package layer reads a Strict
// package through this map, so that every reader finds the names it knows, and writes what was
// changed back through the map the other way, so that the user's file keeps its form. The
// package's own names (content types, relationships, core properties, markup compatibility) are
// the same in both forms.
#pragma once

#include <string>
#include <string_view>

namespace platform::ooxml {

// The transitional name of a Strict namespace or relationship type, and the Strict name of a
// transitional one; empty for a name the forms share or that is not of either.
std::string TransitionalName(std::string_view strictName);
std::string StrictName(std::string_view transitionalName);

// An XML part's text with every attribute value that is such a name replaced by its counterpart:
// namespace declarations, relationship types and the URIs that name what a graphic holds. Text,
// comments, CDATA and processing instructions are left alone, and every other byte stays as it
// was.
std::string ToTransitionalXml(std::string_view xml);
std::string ToStrictXml(std::string_view xml);

// Whether bytes are an XML part's (the first thing past a byte order mark and white space is a
// tag), so that images and other binary parts are never rewritten.
bool LooksLikeXml(std::string_view bytes);

}  // namespace platform::ooxml
