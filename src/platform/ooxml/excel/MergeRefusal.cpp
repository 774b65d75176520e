/*
 * Refuses a structural shift that would cut through a merged area. MergeRefusal parses the sheet's
 * kept mergeCells element and tests each mergeCell with a single-area ref through CutsMerge,
 * returning kMergeCutRefusal at the first cut. An edit that is not a StructuralEdit is never
 * refused.
 */
#include "platform/ooxml/excel/MergeRefusal.h"

#include <algorithm>

#include <pugixml.hpp>

#include "platform/ooxml/Xml.h"

namespace platform::ooxml::excel {

using namespace platform::excel;

bool CutsMerge(const Area& merged, const SheetEdit& edit) {
  const auto* shift = std::get_if<StructuralEdit>(&edit);
  if (!shift) return false;  // whole rows inserted
  const bool vertical = shift->shift == Shift::Down || shift->shift == Shift::Up;
  const Area& block = shift->area;
  // The merge's and the block's lines across the shift, and where the shift starts along it.
  const long from = vertical ? merged.left : merged.top;
  const long to = vertical ? merged.right : merged.bottom;
  const long last = vertical ? merged.bottom : merged.right;
  const long blockFrom = vertical ? block.left : block.top;
  const long blockTo = vertical ? block.right : block.bottom;
  const long start = vertical ? block.top : block.left;
  // Example: shift down of block B3:C5 (columns 2..3, start row 3). Merge A4:C4 has last 4 ≥ 3 and
  // columns 1..3 overlapping 2..3, so it is reached; it starts at column 1, left of 2, so it is
  // cut. Merge B1:C2 ends at row 2, before 3, so it is not reached.
  const bool reached = last >= start && to >= blockFrom && from <= blockTo;
  return reached && (from < blockFrom || to > blockTo);
}

std::string MergeRefusal(const KeptSheet& sheet, const SheetEdit& edit) {
  if (!std::holds_alternative<StructuralEdit>(edit)) return {};
  const auto merges = std::find_if(sheet.elements.begin(), sheet.elements.end(),
                                   [](const KeptElement& e) { return e.name == "mergeCells"; });
  if (merges == sheet.elements.end()) return {};
  // Reparsed from the text the file stored.
  const pugi::xml_document document = ParseXml(merges->xml, "mergeCells");
  for (pugi::xml_node merge : document.document_element().children()) {
    if (merge.type() != pugi::node_element || LocalName(merge) != "mergeCell") continue;
    const auto areas = ParseAreas(merge.attribute("ref").value());
    // A ref that fails to parse or names several areas is skipped.
    if (areas && areas->size() == 1 && CutsMerge(areas->front(), edit)) return kMergeCutRefusal;
  }
  return {};
}

}  // namespace platform::ooxml::excel
