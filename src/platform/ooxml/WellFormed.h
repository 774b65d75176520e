// Whether bytes are XML that any reader of office files takes: well-formed XML 1.0 with
// namespaces. The package's own reader is lenient where the model is concerned (it reads what it
// needs and ignores the rest); this check is strict, for data the package vouches for without
// reading it (a part kept unread whose stored checksum is wrong, written anew under a right one).
//
// Read as such readers read: UTF-8 or UTF-16 (by a byte order mark or by the declaration's first
// bytes), every character one XML can carry, one root element, tags that match, attributes
// unique, references to characters XML can carry or to entities the document declares. A
// document type declaration is allowed (an image in SVG may hold one) but never expanded or
// fetched: its entities' replacement text is not read, and where the declaration names outside
// declarations an entity it does not declare itself may be referred to. Every element and
// attribute name is a qualified name (at most one colon, never first or last) whose prefix is
// declared, and declarations follow the rules of namespaces (no "xmlns:p=''", "xml" and "xmlns"
// reserved).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::ooxml {

// Nothing when `data` is well-formed XML with namespaces; else why not, with the offset in its
// text (counted in UTF-8 bytes after any byte order mark).
std::optional<std::string> WhyNotWellFormed(std::string_view data);

}  // namespace platform::ooxml
