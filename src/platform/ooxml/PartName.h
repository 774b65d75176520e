// Part names as the package's zip entries spell them: "word/document.xml", without the leading "/"
// that content types and absolute relationship targets carry. Letter case (ASCII) does not tell
// parts apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::ooxml {

inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";

// A name that stays inside the package: not empty, not longer than kMaxPartNameLength, no leading
// "/", no drive, no "\", no empty, "." or ".." segment, no control characters, no trailing "/".
bool IsValidPartName(std::string_view name);
// The name with ASCII letters lowered: the key under which a part is found.
std::string FoldPartName(std::string_view name);
bool SamePartName(std::string_view a, std::string_view b);

// The extension after the last "." of the last segment, without the dot ("" when none).
std::string_view ExtensionOf(std::string_view name);

// "_rels/.rels" for the package (source ""), "word/_rels/document.xml.rels" for
// "word/document.xml".
std::string RelationshipsPartOf(std::string_view source);
// The source whose relationships a part holds, when the part is a relationships part.
std::optional<std::string> SourceOfRelationshipsPart(std::string_view name);

// The part an internal relationship target names, seen from `source` ("" = the package): relative
// to the source's folder, or from the root when it starts with "/". Nothing when the target is not
// a valid part name once resolved (it climbs out of the package, for one).
std::optional<std::string> ResolveTarget(std::string_view source, std::string_view target);
// The relative target that names `part` from `source`, as relationships are written.
std::string RelativeTarget(std::string_view source, std::string_view part);

}  // namespace platform::ooxml
