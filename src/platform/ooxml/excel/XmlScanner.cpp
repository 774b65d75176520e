/*
 * Implements the pull scanner. Next reads input_ from pos_ and sorts each token by its opening
 * characters: it passes over comments and processing instructions, returns text runs and CDATA as
 * Text, and hands tags to ReadStartTag and ReadEndTag. Those two keep open_ as a stack of
 * qualified names, so each end tag must match the innermost open element. A self-closing tag sets
 * pendingEnd_, so the next Next call yields its EndTag without reading input. Names, attributes
 * and text are views into the input, so the input must outlive them, and each Next replaces them;
 * entities are resolved only when Text, AppendText or Attribute is called.
 */
#include "platform/ooxml/excel/XmlScanner.h"

#include <charconv>
#include <cstring>

#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml::excel {
namespace {

// These are the four whitespace characters XML allows between markup; any other control character
// is not skipped and ends up failing the tag.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes of 0x80 and above count as name characters, so UTF-8 names pass whole without being
// decoded. Digits, '-' and '.' are accepted even as a name's first character.
bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == ':' || c == '-' || c == '.';
}

// Text as an XML parser reads it: a line end written CR LF, or CR alone, is one LF. (A CR
// written as a character reference stays a CR.)
void AppendLines(std::string_view raw, std::string& out) {
  // Each CR becomes one LF, and an LF right after it is consumed with it; the size check keeps a
  // trailing CR from reading past the end. For example, "a\r\nb\rc" becomes "a\nb\nc".
  for (std::size_t cr = raw.find('\r'); cr != std::string_view::npos; cr = raw.find('\r')) {
    out.append(raw.substr(0, cr));
    out += '\n';
    raw.remove_prefix(cr + 1 < raw.size() && raw[cr + 1] == '\n' ? cr + 2 : cr + 1);
  }
  out.append(raw);
}

// One pass over the text (find_first_of would search the set once for every character).
bool HasEntityOrReturn(std::string_view text) {
  for (const char c : text)
    if (c == '&' || c == '\r') return true;
  return false;
}

}  // namespace

// Everything after the first ':' is the local part, so "x:row" and "row" both give "row".
std::string_view LocalPart(std::string_view qualified) {
  // Names are short: a loop costs less than a call to search them.
  for (std::size_t i = 0; i < qualified.size(); ++i)
    if (qualified[i] == ':') return qualified.substr(i + 1);
  return qualified;
}

XmlScanner::XmlScanner(std::string_view text, std::string_view partName)
    : input_(text), partName_(partName) {}

// The part's name goes first so the error says which part of the package is broken.
void XmlScanner::Fail(std::string_view what) const {
  RaiseCorrupt(std::string(partName_) + ": " + std::string(what));
}

void XmlScanner::SkipSpace() {
  while (pos_ < input_.size() && IsSpace(input_[pos_])) ++pos_;
}

// An empty name, as in "< a" or "</>", is refused here. This also catches an attribute that starts
// with a character that is not a name character.
std::string_view XmlScanner::ReadName() {
  const std::size_t start = pos_;
  while (pos_ < input_.size() && IsNameChar(input_[pos_])) ++pos_;
  if (pos_ == start) Fail("a tag without a name");
  return input_.substr(start, pos_ - start);
}

XmlScanner::Token XmlScanner::Next() {
  // A self-closing element stayed on open_ while its StartTag was current, so depth() counted it;
  // it is popped only now.
  if (pendingEnd_) {
    pendingEnd_ = false;
    name_ = LocalPart(open_.back());
    open_.pop_back();
    return Token::EndTag;
  }
  while (pos_ < input_.size()) {
    // Text runs up to the next '<' or the input's end. Whether it needs decoding is worked out
    // once here, so AppendText can copy plain text directly.
    if (input_[pos_] != '<') {
      const std::size_t start = pos_;
      pos_ = NextTagOpening(input_, pos_);
      text_ = input_.substr(start, pos_ - start);
      textEntities_ = HasEntityOrReturn(text_);
      textCdata_ = false;
      return Token::Text;
    }
    const std::string_view rest = input_.substr(pos_);
    // Each search starts past the opening, so "<!-->" or "<?>" is not taken as closed. Comments
    // and processing instructions, the XML declaration among them, give no token.
    if (rest.starts_with("<!--")) {
      const std::size_t end = rest.find("-->", 4);
      if (end == std::string_view::npos) Fail("an unclosed comment");
      pos_ += end + 3;
      continue;
    }
    if (rest.starts_with("<?")) {
      const std::size_t end = rest.find("?>", 2);
      if (end == std::string_view::npos) Fail("an unclosed processing instruction");
      pos_ += end + 2;
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      const std::size_t end = rest.find("]]>", 9);
      if (end == std::string_view::npos) Fail("an unclosed CDATA section");
      // In CDATA, '&' is literal, so textEntities_ here only means CRs to normalise; AppendText
      // then uses AppendLines rather than Decode.
      text_ = rest.substr(9, end - 9);
      textEntities_ = text_.find('\r') != std::string_view::npos;
      textCdata_ = true;
      pos_ += end + 3;
      return Token::Text;
    }
    // Refusing a DOCTYPE means no entity beyond the five built-in ones can be declared; any other
    // "<!" markup in the content is refused too.
    if (rest.starts_with("<!DOCTYPE")) Fail(kDocumentTypeRefused);
    if (rest.starts_with("<!")) Fail("a declaration inside the content");
    if (rest.starts_with("</")) {
      ReadEndTag();
      return Token::EndTag;
    }
    ReadStartTag();
    return Token::StartTag;
  }
  // Running out of input with elements still open is an error. A closed document returns End, and
  // every later call returns End again.
  if (!open_.empty()) Fail("an element that is not closed");
  return Token::End;
}

void XmlScanner::ReadStartTag() {
  ++pos_;  // '<'
  const std::string_view qualified = ReadName();
  attributes_.clear();
  selfClosing_ = false;
  for (;;) {
    const std::size_t before = pos_;
    SkipSpace();
    if (pos_ >= input_.size()) Fail("a tag that is not closed");
    const char c = input_[pos_];
    if (c == '>') {
      ++pos_;
      break;
    }
    if (c == '/') {
      if (pos_ + 1 >= input_.size() || input_[pos_ + 1] != '>') Fail("a broken tag");
      pos_ += 2;
      selfClosing_ = true;
      break;
    }
    // `before` is the position before the whitespace, so an attribute glued to the previous value,
    // as in a="1"b="2", is refused. Duplicate attribute names are not checked.
    if (pos_ == before) Fail("attributes without space between them");
    const std::string_view attribute = ReadName();
    SkipSpace();
    if (pos_ >= input_.size() || input_[pos_] != '=') Fail("an attribute without a value");
    ++pos_;
    SkipSpace();
    if (pos_ >= input_.size() || (input_[pos_] != '"' && input_[pos_] != '\''))
      Fail("an attribute value without quotes");
    const char quote = input_[pos_++];
    // Values are short: one pass finds the closing quote and any '<' before it.
    std::size_t end = pos_;
    bool lessThan = false;
    // A value may hold the other kind of quote. '<' is refused as XML requires, while '&' is left
    // in place for Decode.
    for (; end < input_.size() && input_[end] != quote; ++end) lessThan |= input_[end] == '<';
    if (end == input_.size()) Fail("an attribute value that is not closed");
    if (lessThan) Fail("'<' in an attribute value");
    const std::string_view value = input_.substr(pos_, end - pos_);
    attributes_.push_back({attribute, LocalPart(attribute), value});
    pos_ = end + 1;
  }
  // The limit is checked before the push, so open_ never holds more than kMaxXmlDepth names.
  if (open_.size() >= kMaxXmlDepth) Fail("elements nested too deeply");
  open_.push_back(qualified);
  name_ = LocalPart(qualified);
  pendingEnd_ = selfClosing_;
}

// Only whitespace may come between the name and '>'. Names are compared qualified, so
// "<a:x></b:x>" fails even though the local parts agree.
void XmlScanner::ReadEndTag() {
  pos_ += 2;
  const std::string_view qualified = ReadName();
  SkipSpace();
  if (pos_ >= input_.size() || input_[pos_] != '>') Fail("a broken end tag");
  ++pos_;
  if (open_.empty() || open_.back() != qualified) Fail("an end tag that does not match");
  open_.pop_back();
  name_ = LocalPart(qualified);
}

// Matching is by local name alone, so of two attributes that differ only in prefix, the first
// written is found. The pointer stays valid until the next start tag clears attributes_.
const std::string_view* XmlScanner::RawAttribute(std::string_view localName) const {
  // Names of a letter or two, compared without a call to the library.
  auto same = [&](std::string_view name) {
    if (name.size() != localName.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
      if (name[i] != localName[i]) return false;
    return true;
  };
  for (const RawAttributeEntry& attribute : attributes_)
    if (same(attribute.localName)) return &attribute.value;
  return nullptr;
}

// A missing attribute and an empty one both give ""; only RawAttribute tells them apart.
std::string XmlScanner::Attribute(std::string_view localName) const {
  std::string out;
  if (const std::string_view* raw = RawAttribute(localName)) Decode(*raw, out);
  return out;
}

std::string XmlScanner::Text() const {
  std::string out;
  AppendText(out);
  return out;
}

void XmlScanner::AppendText(std::string& out) const {
  if (!textEntities_)
    out.append(text_);
  else if (textCdata_)
    AppendLines(text_, out);
  else
    Decode(text_, out);
}

// Runs between references are copied through AppendLines, and each "&...;" is resolved in place. A
// reference with no ';', or with more than 11 characters between '&' and ';', is refused. For
// example, "a&amp;b&#x41;" gives "a&bA".
void XmlScanner::Decode(std::string_view raw, std::string& out) const {
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) {
      AppendLines(raw.substr(i), out);
      return;
    }
    AppendLines(raw.substr(i, amp - i), out);
    const std::size_t semi = raw.find(';', amp);
    if (semi == std::string_view::npos || semi - amp > 12) Fail("a broken entity reference");
    const std::string_view entity = raw.substr(amp + 1, semi - amp - 1);
    if (entity == "lt")
      out += '<';
    else if (entity == "gt")
      out += '>';
    else if (entity == "amp")
      out += '&';
    else if (entity == "quot")
      out += '"';
    else if (entity == "apos")
      out += '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      // Only a lowercase 'x' marks hex. Code 0, values above 0x10FFFF, surrogates and trailing
      // non-digits (as in "&#65a;") are all refused, as is "&#x;" with no digits.
      const bool hex = entity[1] == 'x';
      const std::string_view digits = entity.substr(hex ? 2 : 1);
      unsigned long code = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
          code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        Fail("a broken character reference");
      AppendUtf8(out, code);
    } else {
      Fail("an unknown entity");
    }
    i = semi + 1;
  }
}

// The current token must be a StartTag. The method records open_'s size with that element counted
// and calls Next until the element's end tag pops open_ below that size; for a self-closing
// element, the one pending EndTag is enough.
void XmlScanner::SkipElement() {
  const std::size_t level = open_.size();
  if (pendingEnd_) {
    Next();
    return;
  }
  while (open_.size() >= level) {
    if (Next() == Token::End) Fail("an element that is not closed");
  }
}

}  // namespace platform::ooxml::excel
