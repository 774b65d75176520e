#include "platform/ooxml/WellFormed.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

struct NotXml {
  std::string why;
  std::size_t at;
};

bool EqualsAsciiIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x >= 'A' && x <= 'Z' ? x | 0x20 : x) == (y >= 'A' && y <= 'Z' ? y | 0x20 : y);
  });
}

// --- The text: UTF-8 or UTF-16, every character one XML can carry

enum class Encoding { Utf8, Utf16 };

struct Text {
  std::string_view text;
  Encoding encoding = Encoding::Utf8;
  bool marked = false;  // by a byte order mark, which its declaration cannot gainsay
  std::string held;     // the UTF-16 text as UTF-8
};

void ToUtf8(std::string_view data, bool little, Text& out) {
  if (data.size() % 2 != 0) throw NotXml{"UTF-16 text of an odd number of bytes", 0};
  auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(data[i]), b = static_cast<unsigned char>(data[i + 1]);
    return little ? a | (b << 8u) : (a << 8u) | b;
  };
  out.held.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); i += 2) {
    unsigned code = unit(i);
    if (code >= 0xD800 && code <= 0xDBFF && i + 2 < data.size()) {
      const unsigned low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (code >= 0xD800 && code <= 0xDFFF)
      throw NotXml{"a UTF-16 surrogate on its own", out.held.size()};
    AppendUtf8(out.held, code);
  }
  out.text = out.held;
  out.encoding = Encoding::Utf16;
}

// The text by its byte order mark, else by how its declaration's first bytes are written.
void Decode(std::string_view data, Text& out) {
  using namespace std::string_view_literals;
  out.marked = data.starts_with("\xEF\xBB\xBF") || data.starts_with("\xFF\xFE") ||
               data.starts_with("\xFE\xFF");
  if (data.starts_with("\xEF\xBB\xBF"))
    out.text = data.substr(3);
  else if (out.marked)
    ToUtf8(data.substr(2), data[0] == '\xFF', out);
  else if (data.starts_with("<\0?\0"sv) || data.starts_with("\0<\0?"sv))
    ToUtf8(data, data[0] == '<', out);
  else
    out.text = data;
  for (std::size_t at = 0; at < out.text.size();) {
    const Utf8Char c = Utf8At(out.text, at);
    if (c.length == 0) throw NotXml{"a byte that starts no UTF-8 character", at};
    if (!IsXmlChar(c.code)) throw NotXml{"a character XML cannot carry", at};
    at += c.length;
  }
}

// --- Names

bool IsNameStart(unsigned c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(unsigned c) {
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

std::string_view PrefixOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view LocalOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int DigitOf(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return (c | 0x20) - 'a' + 10;
  return -1;
}

// --- The document, read through once without recursion

class Scanner {
 public:
  explicit Scanner(const Text& text)
      : text_(text.text), encoding_(text.encoding), marked_(text.marked) {}

  void Document() {
    if (Sees("<?xml") && text_.size() > 5 && IsSpace(text_[5])) XmlDeclaration();
    Misc();
    if (Sees("<!DOCTYPE")) {
      DocumentType();
      Misc();
    }
    if (!Sees("<")) Fail("no root element");
    Element();
    Misc();
    if (at_ < text_.size()) Fail("content after the root element");
  }

 private:
  struct Open {
    std::string_view name;
    std::vector<std::string_view> declared;  // the prefixes its start tag declared
  };
  struct Attribute {
    std::string_view name;
    std::string_view value;
  };

  [[noreturn]] void Fail(std::string why) const { throw NotXml{std::move(why), at_}; }
  bool Sees(std::string_view s) const { return text_.substr(at_).starts_with(s); }
  bool Take(std::string_view s) {
    if (!Sees(s)) return false;
    at_ += s.size();
    return true;
  }
  void Expect(std::string_view s, const char* what) {
    if (!Take(s)) Fail(std::string("expected ") + what);
  }
  bool SkipSpace() {
    const std::size_t start = at_;
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    return at_ > start;
  }
  void RequireSpace(const char* where) {
    if (!SkipSpace()) Fail(std::string("no space ") + where);
  }
  // What lies before `end`, which is passed.
  std::string_view Until(std::string_view end, const char* unclosed) {
    const std::size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) Fail(unclosed);
    const std::string_view content = text_.substr(at_, found - at_);
    at_ = found + end.size();
    return content;
  }
  std::string_view Quoted(const char* what) {
    if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\''))
      Fail(std::string("no quoted ") + what);
    const char quote = text_[at_++];
    return Until(std::string_view(&quote, 1), "a quoted value never closed");
  }
  void Equals() {
    SkipSpace();
    Expect("=", "\"=\"");
    SkipSpace();
  }

  std::string_view Name(const char* what) {
    const std::size_t start = at_;
    while (at_ < text_.size()) {
      const Utf8Char c = Utf8At(text_, at_);
      if (!(at_ == start ? IsNameStart(c.code) : IsNameChar(c.code))) break;
      at_ += c.length;
    }
    if (at_ == start) Fail(std::string("no name for ") + what);
    return text_.substr(start, at_ - start);
  }

  // A name of the form namespaces allow: a local name, or a prefix and a local name joined by
  // one colon.
  std::string_view QualifiedName(const char* what) {
    const std::size_t start = at_;
    const std::string_view name = Name(what);
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos && (colon == 0 || colon + 1 == name.size() ||
                                            name.find(':', colon + 1) != std::string_view::npos ||
                                            !IsNameStart(Utf8At(name, colon + 1).code))) {
      at_ = start;
      Fail(std::string("a name of ") + what + " that is not a qualified name");
    }
    return name;
  }

  void XmlDeclaration() {
    at_ += 5;
    RequireSpace("in the XML declaration");
    Expect("version", "the version in the XML declaration");
    Equals();
    const std::string_view version = Quoted("version");
    if (!version.starts_with("1.") || version.size() < 3 ||
        !std::all_of(version.begin() + 2, version.end(),
                     [](char c) { return DigitOf(c, false) >= 0; }))
      Fail("a version of XML other than 1");
    bool space = SkipSpace();
    if (space && Take("encoding")) {
      Equals();
      const std::string_view declared = Quoted("encoding");
      const bool utf16 =
          declared.size() >= 6 && EqualsAsciiIgnoringCase(declared.substr(0, 6), "UTF-16");
      const bool utf8 = EqualsAsciiIgnoringCase(declared, "UTF-8");
      if (marked_ ? !utf8 && !utf16 : encoding_ == Encoding::Utf16 ? !utf16 : !utf8)
        Fail("an encoding other than the text's UTF-8 or UTF-16");
      space = SkipSpace();
    }
    if (space && Take("standalone")) {
      Equals();
      const std::string_view value = Quoted("standalone");
      if (value != "yes" && value != "no") Fail("standalone neither yes nor no");
      standalone_ = value == "yes";
      SkipSpace();
    }
    Expect("?>", "the end of the XML declaration");
  }

  void Misc() {
    for (;;) {
      SkipSpace();
      if (Sees("<!--"))
        Comment();
      else if (Sees("<?"))
        ProcessingInstruction();
      else
        return;
    }
  }

  void Comment() {
    at_ += 4;
    Until("--", "a comment never closed");
    if (!Take(">")) Fail("\"--\" inside a comment");
  }

  void ProcessingInstruction() {
    at_ += 2;
    const std::string_view target = Name("a processing instruction");
    if (EqualsAsciiIgnoringCase(target, "xml")) Fail("an XML declaration out of place");
    if (target.find(':') != std::string_view::npos)
      Fail("a colon in a processing instruction's target");
    if (Take("?>")) return;
    RequireSpace("after a processing instruction's target");
    Until("?>", "a processing instruction never closed");
  }

  // Its declarations are passed over, never acted on: only the general entities it declares are
  // noted, so that a reference to one is no damage.
  void DocumentType() {
    at_ += 9;
    RequireSpace("in the document type declaration");
    QualifiedName("the document type");
    if (SkipSpace() && (Sees("SYSTEM") || Sees("PUBLIC"))) {
      OutsideIdentifier(false);
      outsideDeclarations_ = true;
      SkipSpace();
    }
    if (Take("[")) {
      InternalSubset();
      SkipSpace();
    }
    Expect(">", "the end of the document type declaration");
  }

  // SYSTEM and a system literal, or PUBLIC and a public literal, then a system literal (which a
  // notation may leave out).
  void OutsideIdentifier(bool systemOptional) {
    const bool isPublic = Take("PUBLIC");
    if (!isPublic) Expect("SYSTEM", "SYSTEM or PUBLIC");
    RequireSpace("before an outside identifier");
    Quoted("outside identifier");
    if (!isPublic) return;
    const std::size_t before = at_;
    if (SkipSpace() && (Sees("\"") || Sees("'")))
      Quoted("system identifier");
    else if (systemOptional)
      at_ = before;
    else
      Fail("a public identifier without its system identifier");
  }

  void InternalSubset() {
    for (;;) {
      SkipSpace();
      if (at_ >= text_.size()) Fail("a document type declaration never closed");
      if (Take("]")) return;
      if (Sees("<!--")) {
        Comment();
      } else if (Sees("<?")) {
        ProcessingInstruction();
      } else if (Take("%")) {
        // Never expanded: what it declares is not known here, as if it were kept outside.
        const std::size_t start = at_ - 1;
        const std::string_view name = Name("a parameter entity reference");
        Expect(";", "\";\" after a parameter entity reference");
        if (!parameterEntities_.contains(name) && !outsideDeclarations_) {
          at_ = start;
          Fail("a reference to a parameter entity nobody declared");
        }
        outsideDeclarations_ = true;
      } else if (Take("<!ENTITY")) {
        EntityDeclaration();
      } else if (Take("<!ELEMENT")) {
        ElementDeclaration();
      } else if (Take("<!ATTLIST")) {
        AttributeListDeclaration();
      } else if (Take("<!NOTATION")) {
        RequireSpace("in a notation declaration");
        Name("a notation");
        RequireSpace("in a notation declaration");
        OutsideIdentifier(true);
        EndDeclaration();
      } else {
        Fail("a declaration of no known kind in the document type");
      }
    }
  }

  void EndDeclaration() {
    SkipSpace();
    Expect(">", "the end of a declaration");
  }

  void EntityDeclaration() {
    RequireSpace("in an entity declaration");
    const bool parameter = Take("%");
    if (parameter) RequireSpace("in a parameter entity declaration");
    const std::string_view name = Name("an entity");
    if (name.find(':') != std::string_view::npos) Fail("a colon in an entity's name");
    (parameter ? parameterEntities_ : entities_).insert(name);
    RequireSpace("in an entity declaration");
    if (Sees("\"") || Sees("'")) {
      EntityValue();
    } else {
      OutsideIdentifier(false);
      const std::size_t before = at_;
      if (!parameter && SkipSpace() && Take("NDATA")) {
        RequireSpace("before a notation's name");
        Name("a notation");
      } else {
        at_ = before;
      }
    }
    EndDeclaration();
  }

  // An entity's replacement text as written: references whole, none to a parameter entity (the
  // declarations inside a document may not use them).
  void EntityValue() {
    const char quote = text_[at_++];
    for (;;) {
      if (at_ >= text_.size()) Fail("an entity's value never closed");
      const char c = text_[at_];
      if (c == quote) break;
      if (c == '%') Fail("a parameter entity reference inside a declaration");
      if (c == '&') {
        // An entity it names is looked for when this one is used, which is never here.
        Reference(false);
      } else {
        ++at_;
      }
    }
    ++at_;
  }

  // What an element may hold: EMPTY, ANY, or a group of names and #PCDATA.
  void ElementDeclaration() {
    RequireSpace("in an element declaration");
    QualifiedName("a declared element");
    RequireSpace("in an element declaration");
    if (Take("EMPTY") || Take("ANY")) {
      EndDeclaration();
      return;
    }
    if (!Sees("(")) Fail("an element's content neither EMPTY, ANY nor a group");
    int depth = 0;
    do {
      SkipSpace();
      if (at_ >= text_.size()) Fail("an element declaration never closed");
      const char c = text_[at_];
      if (c == '(') {
        ++depth;
        ++at_;
      } else if (c == ')') {
        --depth;
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '?' || text_[at_] == '*' || text_[at_] == '+'))
          ++at_;
      } else if (c == '|' || c == ',') {
        ++at_;
      } else if (!Take("#PCDATA")) {
        QualifiedName("an element in a content model");
        if (at_ < text_.size() && (text_[at_] == '?' || text_[at_] == '*' || text_[at_] == '+'))
          ++at_;
      }
    } while (depth > 0);
    EndDeclaration();
  }

  void AttributeListDeclaration() {
    RequireSpace("in an attribute list declaration");
    QualifiedName("an element of an attribute list");
    for (;;) {
      const bool space = SkipSpace();
      if (Take(">")) return;
      if (!space) Fail("no space before a declared attribute");
      QualifiedName("a declared attribute");
      RequireSpace("after a declared attribute's name");
      AttributeType();
      RequireSpace("after a declared attribute's type");
      if (Take("#REQUIRED") || Take("#IMPLIED")) continue;
      if (Take("#FIXED")) RequireSpace("after #FIXED");
      AttributeValue();
    }
  }

  void AttributeType() {
    for (std::string_view type :
         {"CDATA", "IDREFS", "IDREF", "ID", "ENTITIES", "ENTITY", "NMTOKENS", "NMTOKEN"})
      if (Take(type)) return;
    const bool notation = Take("NOTATION");
    if (notation) RequireSpace("after NOTATION");
    Expect("(", "an attribute's type");
    do {
      SkipSpace();
      const std::size_t start = at_;
      while (at_ < text_.size() && IsNameChar(Utf8At(text_, at_).code))
        at_ += Utf8At(text_, at_).length;
      if (at_ == start) Fail("an empty choice in an attribute's type");
      SkipSpace();
    } while (Take("|"));
    Expect(")", "the end of an attribute's choices");
  }

  // A character or entity reference; the entity must be declared where `declared`.
  void Reference(bool declared = true) {
    const std::size_t start = at_++;
    if (Take("#")) {
      const bool hex = Take("x");
      unsigned long code = 0;
      std::size_t digits = 0;
      for (int digit; at_ < text_.size() && (digit = DigitOf(text_[at_], hex)) >= 0;
           ++at_, ++digits)
        code = std::min(code * (hex ? 16 : 10) + static_cast<unsigned long>(digit), 0x110000ul);
      if (digits == 0 || !Take(";")) Fail("a character reference not closed by \";\"");
      if (code > 0x10FFFF || !IsXmlChar(static_cast<unsigned>(code))) {
        at_ = start;
        Fail("a reference to a character XML cannot carry");
      }
      return;
    }
    const std::string_view name = Name("an entity reference");
    if (!Take(";")) Fail("an entity reference not closed by \";\"");
    for (std::string_view known : {"lt", "gt", "amp", "apos", "quot"})
      if (name == known) return;
    // Declarations kept outside may declare it, and are never fetched.
    if (!declared || entities_.contains(name) || (outsideDeclarations_ && !standalone_)) return;
    at_ = start;
    Fail("a reference to an entity nobody declared");
  }

  std::optional<std::string_view> NamespaceOf(std::string_view prefix) const {
    if (prefix == "xml") return kXmlNamespace;
    const auto found = bindings_.find(prefix);
    if (found == bindings_.end() || found->second.empty() || found->second.back().empty())
      return std::nullopt;
    return found->second.back();
  }

  // A namespace is named by a URI reference: no space, none of the characters URIs leave out,
  // "%" only as an escape.
  static bool IsUriReference(std::string_view uri) {
    for (std::size_t i = 0; i < uri.size(); ++i) {
      const auto c = static_cast<unsigned char>(uri[i]);
      if (c <= ' ' ||
          std::string_view("<>\"{}|\\^`").find(static_cast<char>(c)) != std::string_view::npos)
        return false;
      if (c == '%' &&
          (i + 2 >= uri.size() || DigitOf(uri[i + 1], true) < 0 || DigitOf(uri[i + 2], true) < 0))
        return false;
    }
    return true;
  }

  void Declare(const Attribute& attribute, Open& open) {
    const bool isDefault = attribute.name == "xmlns";
    if (!isDefault && PrefixOf(attribute.name) != "xmlns") return;
    const std::string_view prefix = isDefault ? std::string_view() : LocalOf(attribute.name);
    const std::string_view uri = attribute.value;
    if (prefix == "xmlns") Fail("the prefix xmlns declared");
    if (prefix == "xml" ? uri != kXmlNamespace : uri == kXmlNamespace || uri == kXmlnsNamespace)
      Fail("a reserved prefix or namespace declared otherwise");
    if (!isDefault && uri.empty()) Fail("a prefix declared with no namespace");
    if (!IsUriReference(uri)) Fail("a namespace that is not a URI reference");
    bindings_[prefix].push_back(uri);
    open.declared.push_back(prefix);
  }

  void Undeclare(const Open& open) {
    for (std::string_view prefix : open.declared) bindings_[prefix].pop_back();
  }

  void AttributeValue() {
    if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\''))
      Fail("an attribute without its quoted value");
    const char quote = text_[at_++];
    for (;;) {
      if (at_ >= text_.size()) Fail("an attribute's value never closed");
      const char c = text_[at_];
      if (c == quote) break;
      if (c == '<') Fail("\"<\" in an attribute's value");
      if (c == '&')
        Reference();
      else
        ++at_;
    }
    ++at_;
  }

  void StartTag() {
    const std::size_t start = at_++;
    Open open{QualifiedName("an element"), {}};
    attributes_.clear();
    bool empty = false;
    for (;;) {
      const bool space = SkipSpace();
      if (Take("/>")) {
        empty = true;
        break;
      }
      if (Take(">")) break;
      if (at_ >= text_.size()) Fail("a start tag never closed");
      if (!space) Fail("no space before an attribute");
      const std::string_view name = QualifiedName("an attribute");
      Equals();
      const std::size_t valueAt = at_ + 1;
      AttributeValue();
      attributes_.push_back({name, text_.substr(valueAt, at_ - 1 - valueAt)});
    }
    // What is wrong with the names is told at the tag.
    const std::size_t end = at_;
    at_ = start;
    for (const Attribute& attribute : attributes_) Declare(attribute, open);
    const std::string_view prefix = PrefixOf(open.name);
    if (prefix == "xmlns") Fail("an element of the prefix xmlns");
    if (!NamespaceOf(prefix) && !prefix.empty()) Fail("an element of an undeclared prefix");
    names_.clear();
    expanded_.clear();
    for (const Attribute& attribute : attributes_) {
      names_.push_back(attribute.name);
      const std::string_view attributePrefix = PrefixOf(attribute.name);
      if (attribute.name == "xmlns" || attributePrefix == "xmlns") continue;
      if (attributePrefix.empty()) {
        expanded_.emplace_back(std::string_view(), attribute.name);
        continue;
      }
      const auto uri = NamespaceOf(attributePrefix);
      if (!uri) Fail("an attribute of an undeclared prefix");
      expanded_.emplace_back(*uri, LocalOf(attribute.name));
    }
    std::sort(names_.begin(), names_.end());
    std::sort(expanded_.begin(), expanded_.end());
    if (std::adjacent_find(names_.begin(), names_.end()) != names_.end() ||
        std::adjacent_find(expanded_.begin(), expanded_.end()) != expanded_.end())
      Fail("an attribute given twice");
    at_ = end;
    if (empty) {
      Undeclare(open);
      return;
    }
    if (open_.size() >= kMaxXmlDepth) Fail("elements nested too deeply");
    open_.push_back(std::move(open));
  }

  void EndTag() {
    at_ += 2;
    const std::string_view name = Name("an end tag");
    SkipSpace();
    Expect(">", "the end of an end tag");
    if (name != open_.back().name) Fail("an end tag that does not match its start tag");
    Undeclare(open_.back());
    open_.pop_back();
  }

  void CharacterData() {
    const std::size_t end = std::min(text_.find_first_of("<&", at_), text_.size());
    const std::size_t bad = text_.substr(at_, end - at_).find("]]>");
    if (bad != std::string_view::npos) {
      at_ += bad;
      Fail("\"]]>\" in text");
    }
    at_ = end;
  }

  // The root element and everything in it.
  void Element() {
    StartTag();
    while (!open_.empty()) {
      if (at_ >= text_.size()) Fail("an element never closed");
      if (text_[at_] == '&') {
        Reference();
      } else if (text_[at_] != '<') {
        CharacterData();
      } else if (Sees("</")) {
        EndTag();
      } else if (Sees("<!--")) {
        Comment();
      } else if (Take("<![CDATA[")) {
        Until("]]>", "a CDATA section never closed");
      } else if (Sees("<?")) {
        ProcessingInstruction();
      } else if (Sees("<!")) {
        Fail("a declaration inside an element");
      } else {
        StartTag();
      }
    }
  }

  std::string_view text_;
  Encoding encoding_;
  bool marked_;
  std::size_t at_ = 0;
  bool standalone_ = false;
  // The document type names declarations kept outside (an outside identifier or a parameter
  // entity reference).
  bool outsideDeclarations_ = false;
  std::unordered_set<std::string_view> entities_, parameterEntities_;
  // Each prefix's namespaces, innermost last ("" the default namespace; an empty namespace
  // undeclares it).
  std::unordered_map<std::string_view, std::vector<std::string_view>> bindings_;
  std::vector<Open> open_;
  // A start tag's attributes, and their names as written and as namespaces expand them.
  std::vector<Attribute> attributes_;
  std::vector<std::string_view> names_;
  std::vector<std::pair<std::string_view, std::string_view>> expanded_;
};

}  // namespace

std::optional<std::string> WhyNotWellFormed(std::string_view data) {
  if (data.size() > kMaxXmlBytes) return "too large to read as XML";
  try {
    Text text;
    Decode(data, text);
    Scanner(text).Document();
    return std::nullopt;
  } catch (const NotXml& error) {
    return error.why + " at offset " + std::to_string(error.at);
  }
}

}  // namespace platform::ooxml
