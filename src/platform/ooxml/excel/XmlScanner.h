// A pull scanner over XML text, for the parts that can be large (a sheet's cells, the shared
// strings): it walks the text once without building a tree, so reading a sheet costs time and
// memory in proportion to its cells. Elements and attributes are matched by local name, as other
// writers may choose other prefixes.
//
// It checks what it passes: tags nest and close in order, attributes are quoted, entities are
// the five XML ones or character references, nesting stays within kMaxXmlDepth. Anything else
// raises kFileCorrupt naming the part. No DOCTYPE is accepted.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ooxml::excel {

class XmlScanner {
 public:
  enum class Token { StartTag, EndTag, Text, End };

  XmlScanner(std::string_view text, std::string_view partName);

  // The next tag or text. A self-closing element gives a StartTag (selfClosing() true) and then
  // its EndTag. Comments and processing instructions are passed over.
  Token Next();

  // The current tag's local name.
  std::string_view name() const { return name_; }
  bool selfClosing() const { return selfClosing_; }
  // Elements open around the current token (the current start tag counted).
  std::size_t depth() const { return open_.size(); }
  // Their qualified names, outermost first.
  const std::vector<std::string_view>& openElements() const { return open_; }

  // The current start tag's attribute by local name, as written (entities not resolved), or
  // nullptr when absent.
  const std::string_view* RawAttribute(std::string_view localName) const;
  struct RawAttributeEntry {
    std::string_view qualifiedName, localName, value;
  };
  // The current start tag's attributes as written.
  const std::vector<RawAttributeEntry>& attributes() const { return attributes_; }
  // The attribute with entities resolved ("" when absent).
  std::string Attribute(std::string_view localName) const;

  // The current text, with entities resolved (CDATA as it stands).
  std::string Text() const;
  void AppendText(std::string& out) const;
  // The current text as written, when it holds no entity reference and no CR (numbers, most
  // values): then it is the text as read.
  std::string_view RawText() const { return text_; }
  bool TextHasEntities() const { return textEntities_; }

  // Where in the text the scanner stands: just past the current token.
  std::size_t offset() const { return pos_; }
  std::string_view input() const { return input_; }

  // From just after a start tag, passes over everything up to and including its end tag.
  void SkipElement();

  // Raises kFileCorrupt naming the part.
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  void ReadStartTag();
  void ReadEndTag();
  std::string_view ReadName();
  void SkipSpace();
  void Decode(std::string_view raw, std::string& out) const;

  std::string_view input_;
  std::string_view partName_;
  std::size_t pos_ = 0;
  std::string_view name_;
  bool selfClosing_ = false;
  bool pendingEnd_ = false;
  std::string_view text_;
  bool textEntities_ = false;  // entity references or CRs: the text read differs from it
  bool textCdata_ = false;
  std::vector<RawAttributeEntry> attributes_;
  std::vector<std::string_view> open_;  // qualified names of the open elements
};

// The local part of a qualified name.
std::string_view LocalPart(std::string_view qualified);

// Where the next '<' of `text` from `from` is (the text's end when there is none). Most texts
// between a sheet's tags are a few characters long: they are looked at one by one, before the
// library's search takes over for a longer one.
inline std::size_t NextTagOpening(std::string_view text, std::size_t from) {
  for (const std::size_t near = std::min(text.size(), from + 16); from < near; ++from)
    if (text[from] == '<') return from;
  if (from == text.size()) return from;
  const void* lt = std::memchr(text.data() + from, '<', text.size() - from);
  return lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - text.data()) : text.size();
}

}  // namespace platform::ooxml::excel
