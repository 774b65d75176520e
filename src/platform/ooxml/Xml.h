// XML of the package's parts, through pugixml. Parsing keeps whitespace-only text (a run of spaces
// in a document is content) and refuses a document type declaration; writing puts the
// declaration Office writes before the unindented tree.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace platform::ooxml {

// Why a part with a document type declaration is refused, after the part's name.
inline constexpr std::string_view kDocumentTypeRefused =
    "a document type declaration (<!DOCTYPE>), which office files do not hold";

// Parses a copy of `text`. Broken XML, text longer than kMaxXmlBytes, nesting deeper than
// kMaxXmlDepth and a document type declaration raise kFileCorrupt naming `partName`. Office files
// never declare a document type, and its entities (external ones above all) are no part's
// business: such a part is refused, whatever it declares, and nothing it names is ever fetched.
pugi::xml_document ParseXml(std::string_view text, std::string_view partName);
// Parses a buffer that pugixml's allocator made, taking it over (no copy).
pugi::xml_document ParseXmlOwnedBuffer(void* buffer, std::size_t size, std::string_view partName);

// The document as UTF-8 text, with a declaration unless the document holds its own.
std::string SerializeXml(const pugi::xml_document& document);
// One element and what it holds as UTF-8 text, without a declaration.
std::string SerializeXmlNode(const pugi::xml_node& node);
// The same, telling `growing` before the text takes more room: the room it will hold while it grows
// (old and new), so that a caller may refuse first.
std::string SerializeXmlNode(const pugi::xml_node& node,
                             const std::function<void(std::size_t)>& growing);

// An element's name without its namespace prefix: readers match on these, since another
// writer may choose other prefixes.
std::string_view LocalName(const pugi::xml_node& node);
// The first child element with that local name (an empty node when none).
pugi::xml_node ChildByLocalName(const pugi::xml_node& parent, std::string_view localName);

// The namespace a prefix ("" for the default one) stands for at a node, from the declarations of
// it and its ancestors; "" when none declares it.
std::string_view NamespaceAt(pugi::xml_node node, std::string_view prefix);
// The namespace of an element's own name.
std::string_view NamespaceOf(pugi::xml_node element);

// The prefix `root` binds to a namespace; when it binds none, `wanted` (or "wanted1" ... if that
// prefix is taken) is declared on `root` and given back.
std::string PrefixFor(pugi::xml_node root, std::string_view uri, const std::string& wanted);

// A whole-number attribute: `fallback` when it is missing, nullopt when it is not a number.
std::optional<long> LongAttribute(const pugi::xml_node& node, const char* name, long fallback);

// Text for an XML element or attribute: characters that XML cannot carry (control characters
// other than tab, line feed and carriage return, U+FFFE, U+FFFF, a surrogate on its own, a byte
// that starts no UTF-8 character) written as "_xHHHH_", and a literal "_xHHHH_" guarded as
// "_x005F_xHHHH_", the escape Office documents use; a surrogate pair held as two characters is
// written as the one character it stands for. So what is written is always well-formed.
// UnescapeXmlText undoes it, a pair of escaped surrogates giving one character.
std::string EscapeXmlText(std::string_view text);
std::string UnescapeXmlText(std::string_view text);
// The escapes a writer needs undone (the guard "_x005F_", and characters XML cannot carry or
// would normalise: controls, U+FFFE, U+FFFF, surrogates); an escape of a character XML carries
// as it stands ("_x0041_") is read as the text it is. The inverse of EscapeXmlText for UTF-8, and
// the reading of a text that some writers escape and others write as it stands.
std::string UnescapeNeededXmlText(std::string_view text);
// Whether EscapeXmlText would change the text.
bool NeedsXmlEscape(std::string_view text);
// Appends a character as UTF-8 (a surrogate on its own as three bytes, as a model may hold it).
void AppendUtf8(std::string& out, unsigned long code);
// The UTF-8 sequence at `at`: its code point and length. Surrogates encoded on their own (three
// bytes each) count as sequences, since a model may hold them; length 0 for bytes that are no
// sequence at all.
struct Utf8Char {
  unsigned code = 0;
  std::size_t length = 0;
};
Utf8Char Utf8At(std::string_view text, std::size_t at);
// Whether XML 1.0 can carry the character as it is.
bool IsXmlChar(unsigned code);
// Whether every byte belongs to the UTF-8 sequence of a character (surrogates are no characters).
bool IsUtf8Text(std::string_view text);

}  // namespace platform::ooxml
