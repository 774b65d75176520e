/*
 * Rewrites the shared-string index held by each cell of a sheet part whose type is "s", through
 * the caller's `reindex`, and reports whether any cell's text was changed.
 */
#include "platform/ooxml/excel/KeptSheetStrings.h"

#include <charconv>
#include <string>
#include <string_view>

#include "platform/ooxml/Xml.h"

namespace platform::ooxml::excel {
namespace {

// The whole text must be a decimal number: "12" gives 12, while "12x", "" or "-1" give nullopt, as
// does a value too large for size_t.
std::optional<std::size_t> IndexOf(std::string_view text) {
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return index;
}

// Whether the cell's index changed.
bool ReindexCell(pugi::xml_node cell, const StringReindex& reindex) {
  if (std::string_view(cell.attribute("t").value()) != "s") return false;
  const pugi::xml_node value = ChildByLocalName(cell, "v");
  // A cell with no <v> child reads as empty text, fails IndexOf and stays as it is.
  const auto old = IndexOf(value.text().get());
  const auto index = old ? reindex(*old) : std::nullopt;
  // An index mapped to itself counts as no change, so the result reports only real rewrites.
  if (!index || *index == *old) return false;
  value.text().set(std::to_string(*index).c_str());
  return true;
}

}  // namespace

bool ReindexSharedStrings(pugi::xml_node sheet, const StringReindex& reindex) {
  bool changed = false;
  for (pugi::xml_node row : ChildByLocalName(sheet, "sheetData").children()) {
    // Comments, text and non-row elements are skipped; names are matched without their namespace
    // prefix.
    if (row.type() != pugi::node_element || LocalName(row) != "row") continue;
    for (pugi::xml_node cell : row.children())
      if (cell.type() == pugi::node_element && LocalName(cell) == "c")
        changed |= ReindexCell(cell, reindex);
  }
  return changed;
}

}  // namespace platform::ooxml::excel
