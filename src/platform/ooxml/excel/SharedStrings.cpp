/*
 * Reads a workbook's shared strings part into a table and writes one back. Reading walks the part
 * with XmlScanner: it keeps the root's prefixed namespace declarations and gathers each <si> into
 * a text. An item with runs or phonetic hints also keeps its whole XML, so that writing can put it
 * back unchanged. While sheets are written, the two Index overloads hand out indexes: one per
 * distinct plain text, and one per kept entry. Write then emits the items in index order.
 */
#include "platform/ooxml/excel/SharedStrings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/XmlScanner.h"
#include "platform/ooxml/excel/XmlText.h"

namespace platform::ooxml::excel {
namespace {

// The prefixed namespace declarations of a start tag, as written.
std::string PrefixDeclarations(std::string_view tag) {
  std::string out;
  constexpr std::string_view kXmlns = "xmlns:";
  // Only an xmlns: that follows whitespace starts a declaration. The character after '=' is taken
  // as the quote, and the declaration runs to that character's next occurrence. So `<sst xmlns="a"
  // xmlns:x="b">` gives ` xmlns:x="b"`, and the default xmlns, which has no colon, is never taken.
  for (std::size_t at = tag.find(kXmlns); at != std::string_view::npos;
       at = tag.find(kXmlns, at + 1)) {
    if (at == 0 ||
        (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\r' && tag[at - 1] != '\n'))
      continue;
    const std::size_t equals = tag.find('=', at);
    if (equals == std::string_view::npos || equals + 1 >= tag.size()) break;
    const std::size_t end = tag.find(tag[equals + 1], equals + 2);
    if (end == std::string_view::npos) break;
    out += ' ';
    out += tag.substr(at, end + 1 - at);
  }
  return out;
}

}  // namespace

bool ReadTextItem(XmlScanner& scanner, std::string& out, std::string_view& content,
                  const ModelBudget* budget) {
  // The scanner already stands inside the item, so `level` is the item's depth. The first end tag
  // that drops below it is the item's own close, and `content` stops just before that tag.
  const std::size_t level = scanner.depth();
  const std::size_t start = scanner.offset();
  bool inText = false, rich = false;
  int texts = 0;
  for (;;) {
    const std::size_t before = scanner.offset();
    const auto token = scanner.Next();
    if (token == XmlScanner::Token::End) scanner.Fail("an element that is not closed");
    if (token == XmlScanner::Token::EndTag) {
      if (scanner.depth() < level) {
        content = scanner.input().substr(start, before - start);
        return rich || texts > 1;
      }
      inText = false;
    } else if (token == XmlScanner::Token::StartTag) {
      // Phonetic parts are left out of the text but mark the item rich, so its XML is kept.
      if (scanner.name() == "rPh" || scanner.name() == "phoneticPr") {
        rich = true;
        scanner.SkipElement();
      } else {
        // Any other element, such as a run, also marks the item rich. Only text inside a <t> is
        // gathered, and any end tag stops the gathering.
        inText = scanner.name() == "t";
        texts += inText;
        rich = rich || !inText;
      }
    } else if (inText) {
      // What is read is no longer than what is written, and the text grows as a copy.
      if (budget) budget->CheckRoom(2 * out.size() + scanner.RawText().size());
      scanner.AppendText(out);
    }
  }
}

SharedStringTable ReadSharedStrings(std::string_view xml, std::string_view partName,
                                    ModelBudget* budget) {
  // Past the declaration and to the root element, which the scanner then walks.
  XmlScanner scanner(xml, partName);
  SharedStringTable table;
  std::vector<platform::excel::SharedText> entries;
  bool inRoot = false;
  for (;;) {
    const std::size_t before = scanner.offset();
    const auto token = scanner.Next();
    if (token == XmlScanner::Token::End) break;
    if (token != XmlScanner::Token::StartTag) continue;
    if (!inRoot) {
      if (scanner.name() != "sst") scanner.Fail("not a shared strings part");
      inRoot = true;
      if (const std::string_view* count = scanner.RawAttribute("uniqueCount")) {
        // Trust the count only as far as the part's size allows.
        const std::size_t claimed = std::strtoul(std::string(*count).c_str(), nullptr, 10);
        // An item takes 16 bytes at the least ("<si><t></t></si>").
        const std::size_t room = std::min(claimed, xml.size() / 16);
        // For example, a uniqueCount of 1000000 in a 1600-byte part reserves and charges only 100
        // entries.
        if (budget) budget->Charge(room * sizeof(platform::excel::SharedText));
        entries.reserve(room);
      }
      // The root's own start tag: what stands before it (the declaration, a comment, a
      // processing instruction) declares nothing. No attribute value holds a '<', so the tag
      // starts at the last one.
      const std::string_view read = scanner.input().substr(0, scanner.offset());
      table.namespaces = PrefixDeclarations(read.substr(read.rfind('<')));
      continue;
    }
    if (scanner.name() == "si") {
      platform::excel::SharedString entry;
      std::string_view content;
      if (scanner.selfClosing())
        scanner.Next();
      else if (ReadTextItem(scanner, entry.text, content, budget))
        // The whole item, its start tag too: the namespaces it declares there are in scope for
        // what it holds.
        entry.fileXml = std::string(scanner.input().substr(before, scanner.offset() - before));
      // The unescaping comes after the XML copy is taken, so the kept item stays as written.
      entry.text = UnescapeOfficeText(std::move(entry.text));
      if (budget)
        budget->Charge(sizeof(platform::excel::SharedText) + sizeof(entry) + entry.text.size() +
                       entry.fileXml.size());
      entries.emplace_back(std::move(entry));
    } else {
      scanner.SkipElement();
    }
  }
  if (!inRoot) scanner.Fail("not a shared strings part");
  table.entries =
      std::make_shared<const std::vector<platform::excel::SharedText>>(std::move(entries));
  return table;
}

std::size_t SharedStringsWriter::Index(std::string_view text) {
  ++references_;
  // The table grows before it would pass half full. It starts at 1024 slots, and the 513th new
  // text doubles it to 2048, so a free slot always ends a probe.
  if (2 * (plainCount_ + 1) > plain_.size()) Grow();
  const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
  const std::size_t mask = plain_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = plain_[at];
    if (slot.text == 0) {
      // The text is stored as a pointer to the caller's bytes, not copied. Its slot holds index +
      // 1, so that 0 still means free.
      const std::size_t index = Add(Text{text.data(), static_cast<std::uint32_t>(text.size()), 0});
      slot = Slot{hash, static_cast<std::uint32_t>(index + 1)};
      ++plainCount_;
      return index;
    }
    // Only 32 bits of the hash are kept, so a matching hash is confirmed by comparing the text
    // itself.
    if (slot.hash == hash && TextAt(slot.text - 1).view() == text) return slot.text - 1;
  }
}

std::size_t SharedStringsWriter::Add(Text text) {
  // A new block of 4096 entries starts whenever count_ is a multiple of 4096. Its entries are left
  // unset, but only those below count_ are ever read.
  if ((count_ & (kBlock - 1)) == 0)
    texts_.push_back(std::make_unique_for_overwrite<Text[]>(kBlock));
  texts_.back()[count_ & (kBlock - 1)] = text;
  return count_++;
}

void SharedStringsWriter::Grow() {
  // The size stays a power of two, which the mask needs. Slots are placed again by their stored
  // hash, so no text is hashed again.
  std::vector<Slot> slots(std::max<std::size_t>(1024, 2 * plain_.size()));
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : plain_) {
    if (slot.text == 0) continue;
    std::size_t at = slot.hash & mask;
    while (slots[at].text != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
  plain_ = std::move(slots);
}

std::size_t SharedStringsWriter::Index(const platform::excel::SharedText& text) {
  const platform::excel::SharedString& entry = text.entry();
  // A text with no kept XML shares an index with any equal plain text. A kept item is told apart
  // by its entry's address, so the same entry reached twice gets one index.
  if (entry.fileXml.empty()) return Index(entry.text);
  ++references_;
  const auto [it, added] = rich_.try_emplace(&entry, count_);
  if (added) {
    riches_.push_back(&entry);
    Add(Text{nullptr, 0, static_cast<std::uint32_t>(riches_.size())});
  }
  return it->second;
}

void SharedStringsWriter::Write(PartStream& stream) {
  plain_ = std::vector<Slot>();
  plainCount_ = 0;
  rich_ = {};
  std::string& out = stream.text();
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"";
  out += schemas::kMainNamespace;
  out += '"';
  // These are the declarations read from the file's root, each led by a space, so kept items'
  // prefixes stay declared.
  out += namespaces_;
  out += " count=\"" + std::to_string(references_) + "\" uniqueCount=\"" + std::to_string(count_) +
         "\">";
  for (std::size_t index = 0; index < count_; ++index) {
    const Text& text = TextAt(index);
    if (text.rich) {
      out += riches_[text.rich - 1]->fileXml;
    } else {
      out += NeedsPreserve(text.view()) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
      AppendXmlText(out, text.view());
      out += "</t></si>";
    }
    stream.Spill();
  }
  out += "</sst>";
}

}  // namespace platform::ooxml::excel
