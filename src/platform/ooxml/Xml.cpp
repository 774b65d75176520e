/*
 * Parses, checks, writes and escapes the XML of package parts with pugixml. Both parse entry
 * points check size and control characters on the raw text before pugixml sees it. Checked then
 * raises through RaiseCorrupt on a failed parse, a missing root, a document type node or nesting
 * past kMaxXmlDepth. Writing collects pugixml's output in a string through StringWriter, then
 * drops the control-character references it holds. The escape helpers map text to and from the
 * "_xHHHH_" form on top of Utf8At, which reads one UTF-8 sequence at a time and accepts lone
 * surrogates, so that model text holding them survives a round trip.
 */
#include "platform/ooxml/Xml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

// A document type declaration is kept as a node, so that it can be refused.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype;

// Collects pugixml's output into a caller's string. When `growing` is given, it is told of each
// reallocation before it happens, so a throw from it leaves the string as it was.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out, const std::function<void(std::size_t)>* growing = nullptr)
      : out_(out), growing_(growing) {}
  void write(const void* data, std::size_t size) override {
    // Only a write that would outgrow the capacity reports, and growth at least doubles. For
    // example, capacity 100 holding 90 and a write of 20 gives grown = max(110, 200) = 200 and
    // reports 300, since the old and new buffers are held at once while reserve copies.
    if (growing_ && out_.size() + size > out_.capacity()) {
      const std::size_t grown = std::max(out_.size() + size, 2 * out_.capacity());
      (*growing_)(out_.capacity() + grown);
      out_.reserve(grown);
    }
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
  const std::function<void(std::size_t)>* growing_;
};

// Walks the tree without recursion, so that depth costs no stack.
void CheckDepth(const pugi::xml_document& document, std::string_view partName) {
  // `depth` counts the nodes above the current one that have children. A node with a child is
  // descended into; otherwise the walk climbs until some node has a next sibling, and it stops on
  // reaching the document.
  std::size_t depth = 0;
  pugi::xml_node node = document.first_child();
  while (node) {
    if (node.first_child()) {
      // Counted on the way down, so the first node that passes the limit raises before anything
      // below it is visited.
      if (++depth > kMaxXmlDepth)
        RaiseCorrupt(std::string(partName) + ": elements nested too deeply");
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      // Reaching the document itself means every node has been visited; the document is never
      // counted in `depth`.
      if (node == document) return;
      --depth;
    }
    if (node) node = node.next_sibling();
  }
}

pugi::xml_document Checked(pugi::xml_document document, const pugi::xml_parse_result& result,
                           std::string_view partName) {
  if (!result) {
    RaiseCorrupt(std::string(partName) + ": " + result.description() + " at offset " +
                 std::to_string(result.offset));
  }
  if (!document.document_element()) RaiseCorrupt(std::string(partName) + ": no root element");
  for (pugi::xml_node node : document.children())
    if (node.type() == pugi::node_doctype)
      RaiseCorrupt(std::string(partName) + ": " + std::string(kDocumentTypeRefused));
  CheckDepth(document, partName);
  return document;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether text at `at` reads "_xHHHH_".
bool IsEscapeAt(std::string_view text, std::size_t at) {
  // Needs seven bytes from `at`: '_', 'x', four hex digits in either case, then '_'. So "_x00e9_"
  // counts as well as "_x00E9_".
  if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
    return false;
  for (std::size_t i = at + 2; i < at + 6; ++i)
    if (!IsHex(text[i])) return false;
  return true;
}

void CheckSize(std::size_t size, std::string_view partName) {
  if (size > kMaxXmlBytes) RaiseCorrupt(std::string(partName) + " is too large to read");
}

bool IsForbiddenControl(unsigned long code) {
  return code < 0x20 && code != '\t' && code != '\n' && code != '\r';
}

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  // (c | 0x20) lowers an ASCII letter, so 'B' and 'b' both give 11.
  if (hex && IsHex(c)) return (c | 0x20) - 'a' + 10;
  return -1;
}

// The code of the character reference "&#NN;" or "&#xHH;" at `at`, or -1 when there is none.
long CharacterReferenceAt(std::string_view text, std::size_t at) {
  // An '&' as the last byte compares short against "&#" and gives -1.
  if (text.compare(at, 2, "&#") != 0) return -1;
  std::size_t i = at + 2;
  const bool hex = i < text.size() && text[i] == 'x';
  if (hex) ++i;
  const std::size_t first = i;
  long code = 0;
  for (int digit; i < text.size() && (digit = DigitValue(text[i], hex)) >= 0; ++i)
    code = std::min(code * (hex ? 16 : 10) + digit, 0x110000L);
  // At least one digit and a closing ';' are needed: "&#;" and "&#x1F" give -1, while "&#x1F;"
  // gives 31.
  return i > first && i < text.size() && text[i] == ';' ? code : -1;
}

// XML holds no control character but tab and line ends, neither raw nor as a character
// reference: a part that does is not well-formed, as any conforming reader finds. Letting one in
// would put into the model a name or text that the writer cannot give back.
void CheckCharacters(std::string_view text, std::string_view partName) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A raw byte below 0x20 other than tab, line feed or carriage return raises, and so does an
    // '&' that starts a reference to one; "&#9;" and "&#10;" pass. Bytes inside multi-byte UTF-8
    // are 0x80 or above, so they never match.
    const long code = c == '&' ? CharacterReferenceAt(text, i) : c;
    if (code >= 0 && IsForbiddenControl(static_cast<unsigned long>(code)))
      RaiseCorrupt(std::string(partName) + ": a control character at offset " + std::to_string(i));
  }
}

// --- Characters XML cannot carry
// ------------------------------------------------------------------

bool IsHighSurrogate(unsigned code) {
  return code >= 0xD800 && code <= 0xDBFF;
}
bool IsLowSurrogate(unsigned code) {
  return code >= 0xDC00 && code <= 0xDFFF;
}

void AppendEscape(std::string& out, unsigned code) {
  char escape[8];
  // Four upper-case hex digits, so 0x1B becomes "_x001B_"; the buffer holds those seven characters
  // and the terminator.
  std::snprintf(escape, sizeof escape, "_x%04X_", code);
  out += escape;
}

}  // namespace

Utf8Char Utf8At(std::string_view text, std::size_t at) {
  // The caller keeps `at` below text.size(), because text[at] is read unchecked.
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  unsigned code;
  if (lead < 0x80) return {lead, 1};
  // Lead bytes C0, C1 and F5 to FF never start a valid sequence, so they give length 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms are refused by the smallest code each length may carry: E0 80 80 builds 0,
  // which is below 0x800, and gives length 0. Three-byte surrogates such as ED A0 80 (0xD800)
  // pass.
  const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF) return {};
  return {code, length};
}

bool IsXmlChar(unsigned code) {
  if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
  return !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
}

pugi::xml_document ParseXml(std::string_view text, std::string_view partName) {
  CheckSize(text.size(), partName);
  CheckCharacters(text, partName);
  pugi::xml_document document;
  // load_buffer copies the text, so `text` need not outlive the document.
  const auto result = document.load_buffer(text.data(), text.size(), kParseOptions);
  return Checked(std::move(document), result, partName);
}

pugi::xml_document ParseXmlOwnedBuffer(void* buffer, std::size_t size, std::string_view partName) {
  // Until load_buffer_inplace_own takes the buffer, freeing it is this function's job. On too
  // large a size it is freed before CheckSize raises, and on a control character before the
  // exception goes on.
  if (size > kMaxXmlBytes) {
    pugi::get_memory_deallocation_function()(buffer);
    CheckSize(size, partName);
  }
  try {
    CheckCharacters({static_cast<const char*>(buffer), size}, partName);
  } catch (...) {
    pugi::get_memory_deallocation_function()(buffer);
    throw;
  }
  pugi::xml_document document;
  // From here the document owns the buffer and frees it, also when Checked raises.
  const auto result = document.load_buffer_inplace_own(buffer, size, kParseOptions);
  return Checked(std::move(document), result, partName);
}

namespace {

// XML cannot hold a control character other than tab and line ends, not even as a character
// reference, yet the writer turns one that reached a name or a value into "&#NN;". It is left out
// rather than making the part unreadable; tab and line ends stay.
void DropControlReferences(std::string& text) {
  // Compacts in place: `kept` trails `i`, and bytes before the first "&#" are never moved.
  std::size_t at = text.find("&#");
  if (at == std::string::npos) return;
  std::size_t kept = at;
  for (std::size_t i = at; i < text.size();) {
    // Only '&#', two decimal digits and ';' are matched. "&#27;" is dropped, "&#10;" is kept, and
    // "&#99;" is kept because it is no control.
    const bool reference = i + 5 <= text.size() && text.compare(i, 2, "&#") == 0 &&
                           std::isdigit(static_cast<unsigned char>(text[i + 2])) &&
                           std::isdigit(static_cast<unsigned char>(text[i + 3])) &&
                           text[i + 4] == ';';
    if (reference) {
      const int code = (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
      if (code < 32 && code != 9 && code != 10 && code != 13) {
        i += 5;
        continue;
      }
    }
    text[kept++] = text[i++];
  }
  text.resize(kept);
}

}  // namespace

std::string SerializeXml(const pugi::xml_document& document) {
  std::string text;
  // The declaration goes in only when the tree has none of its own, and format_no_declaration
  // stops pugixml from adding a second.
  if (document.first_child().type() != pugi::node_declaration)
    text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  StringWriter writer(text);
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  DropControlReferences(text);
  return text;
}

std::string SerializeXmlNode(const pugi::xml_node& node) {
  return SerializeXmlNode(node, {});
}

std::string SerializeXmlNode(const pugi::xml_node& node,
                             const std::function<void(std::size_t)>& growing) {
  std::string text;
  // An empty callback is passed as nullptr, so StringWriter grows the string without reporting.
  StringWriter writer(text, growing ? &growing : nullptr);
  node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  DropControlReferences(text);
  return text;
}

std::string_view LocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node ChildByLocalName(const pugi::xml_node& parent, std::string_view localName) {
  for (pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element && LocalName(child) == localName) return child;
  return {};
}

std::string_view NamespaceAt(pugi::xml_node node, std::string_view prefix) {
  // Declarations are attributes named "xmlns" or "xmlns:p", looked up on the node and then on each
  // ancestor element; the walk stops at the document node. The view points into the attribute's
  // value.
  const std::string name = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
  for (; node && node.type() == pugi::node_element; node = node.parent())
    if (const pugi::xml_attribute declared = node.attribute(name.c_str())) return declared.value();
  return {};
}

std::string_view NamespaceOf(pugi::xml_node element) {
  const std::string_view name = element.name();
  const std::size_t colon = name.find(':');
  // An unprefixed name takes the default namespace: "w:p" looks up "xmlns:w", and "p" looks up
  // "xmlns".
  return NamespaceAt(element, colon == std::string_view::npos ? "" : name.substr(0, colon));
}

std::string PrefixFor(pugi::xml_node root, std::string_view uri, const std::string& wanted) {
  // Only `root`'s own declarations are searched, and the first prefix bound to `uri` wins.
  for (const pugi::xml_attribute& attribute : root.attributes()) {
    const std::string_view name = attribute.name();
    if (name.starts_with("xmlns:") && attribute.value() == uri) return std::string(name.substr(6));
  }
  std::string prefix = wanted;
  // Numbers are tried from 1 upward: with "a" and "a1" declared, "a2" is declared and returned.
  for (int n = 1; root.attribute(("xmlns:" + prefix).c_str()); ++n)
    prefix = wanted + std::to_string(n);
  root.append_attribute(("xmlns:" + prefix).c_str()) = std::string(uri).c_str();
  return prefix;
}

bool IsUtf8Text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = Utf8At(text, at);
    // Lone surrogates, which Utf8At accepts, make the text invalid here.
    if (c.length == 0 || IsHighSurrogate(c.code) || IsLowSurrogate(c.code)) return false;
    at += c.length;
  }
  return true;
}

void AppendUtf8(std::string& out, unsigned long code) {
  // No range check is made: a lone surrogate such as 0xD800 writes ED A0 80, which Utf8At reads
  // back.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string EscapeXmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = Utf8At(text, i);
    if (c.length == 0) {
      // A byte that starts no character: kept as the character of that number.
      AppendEscape(out, static_cast<unsigned char>(text[i++]));
      continue;
    }
    // i + 3 < size makes sure a byte follows the high surrogate's three before the next sequence
    // is read. For example, ED A0 BD ED B8 80 holds 0xD83D and 0xDE00, which join as 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
    if (IsHighSurrogate(c.code) && i + 3 < text.size()) {
      // A pair held as two characters is the one character it stands for.
      const Utf8Char low = Utf8At(text, i + 3);
      if (low.length == 3 && IsLowSurrogate(low.code)) {
        AppendUtf8(out, 0x10000 + ((c.code - 0xD800) << 10) + (low.code - 0xDC00));
        i += 6;
        continue;
      }
    }
    // Unpaired surrogates, U+FFFE, U+FFFF and controls other than tab and line ends become
    // escapes.
    if (!IsXmlChar(c.code)) {
      AppendEscape(out, c.code);
    } else {
      // A literal escape is guarded, so "_x0041_" is written "_x005F_x0041_" and reads back
      // unchanged.
      if (IsEscapeAt(text, i)) out += "_x005F";
      out.append(text.substr(i, c.length));
    }
    i += c.length;
  }
  return out;
}

bool NeedsXmlEscape(std::string_view text) {
  // Any "_x" counts, without checking that a full escape follows.
  if (text.find("_x") != std::string_view::npos) return true;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = Utf8At(text, i);
    if (c.length == 0 || !IsXmlChar(c.code)) return true;
    i += c.length;
  }
  return false;
}

namespace {

// Whether a writer needs the escape of `code`: the guard of a literal escape ("_x005F_") and the
// characters XML cannot carry or would normalise (controls, U+FFFE, U+FFFF, surrogates).
bool IsNeededEscape(unsigned code) {
  // Tab, line feed and carriage return count too (below 0x20), as does '_' for the guard.
  return code < 0x20 || code == '_' || !IsXmlChar(code);
}

// `all`: whether every escape is undone, or only those a writer needs.
std::string Unescape(std::string_view text, bool all) {
  std::string out;
  out.reserve(text.size());
  // Only called where IsEscapeAt holds, so the four characters are hex digits and stoul has
  // something to read.
  auto escaped = [&](std::size_t at) {
    return static_cast<unsigned>(std::stoul(std::string(text.substr(at + 2, 4)), nullptr, 16));
  };
  for (std::size_t i = 0; i < text.size();) {
    if (!IsEscapeAt(text, i)) {
      out += text[i++];
      continue;
    }
    unsigned code = escaped(i);
    // With `all` false, an escape of an ordinary character stays as text and "_x0041_" is copied a
    // byte at a time. The guard is still undone: "_x005F_x0041_" gives '_', then "x0041_" is
    // copied, leaving "_x0041_".
    if (!all && !IsNeededEscape(code)) {
      out += text[i++];
      continue;
    }
    i += 7;
    // A surrogate pair written as two escapes is one character.
    if (IsHighSurrogate(code) && IsEscapeAt(text, i) && IsLowSurrogate(escaped(i))) {
      code = 0x10000 + ((code - 0xD800) << 10) + (escaped(i) - 0xDC00);
      i += 7;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace

std::string UnescapeXmlText(std::string_view text) {
  return Unescape(text, true);
}

std::string UnescapeNeededXmlText(std::string_view text) {
  return Unescape(text, false);
}

std::optional<long> LongAttribute(const pugi::xml_node& node, const char* name, long fallback) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const std::string_view text = attribute.value();
  long value = 0;
  // from_chars must consume the whole value: "12" gives 12, while "12px", " 12", "+12", "" and a
  // value past long's range give nullopt.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace platform::ooxml
