#include "platform/ooxml/excel/SharedStrings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/XmlScanner.h"
#include "platform/ooxml/excel/XmlText.h"

namespace platform::ooxml::excel {
namespace {

// Gathers the text of the <t> elements inside the current element (an <si> or <is>), leaving
// out phonetic runs.
void ReadTextItem(XmlScanner& scanner, std::string& out) {
  const std::size_t level = scanner.depth();
  bool inText = false;
  for (;;) {
    const auto token = scanner.Next();
    if (token == XmlScanner::Token::End) scanner.Fail("an element that is not closed");
    if (token == XmlScanner::Token::EndTag) {
      if (scanner.depth() < level) return;
      inText = false;
    } else if (token == XmlScanner::Token::StartTag) {
      if (scanner.name() == "rPh" || scanner.name() == "phoneticPr")
        scanner.SkipElement();
      else
        inText = scanner.name() == "t";
    } else if (inText) {
      scanner.AppendText(out);
    }
  }
}

}  // namespace

std::vector<std::string> ReadSharedStrings(std::string_view xml, std::string_view partName) {
  // Past the declaration and to the root element, which the scanner then walks.
  XmlScanner scanner(xml, partName);
  std::vector<std::string> texts;
  bool inRoot = false;
  for (;;) {
    const auto token = scanner.Next();
    if (token == XmlScanner::Token::End) break;
    if (token != XmlScanner::Token::StartTag) continue;
    if (!inRoot) {
      if (scanner.name() != "sst") scanner.Fail("not a shared strings part");
      inRoot = true;
      if (const std::string_view* count = scanner.RawAttribute("uniqueCount")) {
        // Trust the count only as far as the part's size allows.
        const std::size_t claimed = std::strtoul(std::string(*count).c_str(), nullptr, 10);
        texts.reserve(std::min(claimed, xml.size() / 8));
      }
      continue;
    }
    if (scanner.name() == "si") {
      std::string text;
      ReadTextItem(scanner, text);
      texts.push_back(UnescapeOfficeText(std::move(text)));
    } else {
      scanner.SkipElement();
    }
  }
  if (!inRoot) scanner.Fail("not a shared strings part");
  return texts;
}

std::size_t SharedStringsWriter::Index(std::string_view text) {
  ++references_;
  const auto [it, added] = index_.emplace(text, texts_.size());
  if (added) texts_.push_back(text);
  return it->second;
}

std::string SharedStringsWriter::Xml() const {
  std::string out;
  std::size_t size = 200;
  for (std::string_view text : texts_) size += text.size() + 16;
  ReserveLarge(out, size);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"";
  out += schemas::kMainNamespace;
  out += "\" count=\"" + std::to_string(references_) + "\" uniqueCount=\"" +
         std::to_string(texts_.size()) + "\">";
  for (std::string_view text : texts_) {
    out += NeedsPreserve(text) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    AppendXmlText(out, text);
    out += "</t></si>";
  }
  out += "</sst>";
  return out;
}

}  // namespace platform::ooxml::excel
