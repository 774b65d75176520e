/*
 * Reads the page size and margins of a body's last section properties, and writes new ones.
 * ReadPageSetup needs the body's last element to be sectPr, with width, height, left and right
 * margins that read as twips. The other margins are read when they parse and otherwise keep the
 * values PageSetup starts with. AppendPageSetup writes pgSz and pgMar, each name built from the
 * given prefix.
 */
#include "platform/ooxml/word/SectionPage.h"

#include <charconv>
#include <string_view>

namespace platform::ooxml {
namespace {

// A length in twips; false for anything else.
bool ReadTwips(const pugi::xml_attribute& attribute, long& value) {
  const std::string_view text = attribute.value();
  long parsed = 0;
  // from_chars reads digits only, so "1440" parses but "1440.5" stops at the dot.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // It fails when any text follows the number, when the value is negative, or when it is above
  // 31680.
  if (!attribute || error != std::errc() || end != text.data() + text.size() || parsed < 0 ||
      parsed > 31680)  // 22 inches, the largest page Word takes
    return false;
  value = parsed;
  return true;
}

}  // namespace

std::optional<word::PageSetup> ReadPageSetup(const pugi::xml_node& body, const NamespaceNames& w) {
  // Whitespace and comments after the last element are passed over to reach it.
  pugi::xml_node section = body.last_child();
  while (section && section.type() != pugi::node_element) section = section.previous_sibling();
  if (!w.Is(section, "sectPr")) return std::nullopt;
  const pugi::xml_node size = w.Child(section, "pgSz");
  const pugi::xml_node margins = w.Child(section, "pgMar");
  word::PageSetup page;
  if (!ReadTwips(w.Attribute(size, "w"), page.pageWidth) ||
      !ReadTwips(w.Attribute(size, "h"), page.pageHeight) ||
      !ReadTwips(w.Attribute(margins, "left"), page.left) ||
      !ReadTwips(w.Attribute(margins, "right"), page.right))
    return std::nullopt;
  // A margin that does not read leaves its field as it was, and the page is still returned.
  ReadTwips(w.Attribute(margins, "top"), page.top);
  ReadTwips(w.Attribute(margins, "bottom"), page.bottom);
  ReadTwips(w.Attribute(margins, "header"), page.header);
  ReadTwips(w.Attribute(margins, "footer"), page.footer);
  ReadTwips(w.Attribute(margins, "gutter"), page.gutter);
  return page;
}

void AppendPageSetup(pugi::xml_node body, const std::string& prefix, const word::PageSetup& page) {
  const std::string p = prefix + ":";
  pugi::xml_node section = body.append_child((p + "sectPr").c_str());
  pugi::xml_node size = section.append_child((p + "pgSz").c_str());
  size.append_attribute((p + "w").c_str()) = page.pageWidth;
  size.append_attribute((p + "h").c_str()) = page.pageHeight;
  pugi::xml_node margins = section.append_child((p + "pgMar").c_str());
  // Every value is written as whole twips, in this order under pgMar.
  const std::pair<const char*, long> values[] = {{"top", page.top},       {"right", page.right},
                                                 {"bottom", page.bottom}, {"left", page.left},
                                                 {"header", page.header}, {"footer", page.footer},
                                                 {"gutter", page.gutter}};
  for (const auto& [name, value] : values) margins.append_attribute((p + name).c_str()) = value;
}

}  // namespace platform::ooxml
