#include "platform/ooxml/excel/PasteEdits.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/PlaceEdits.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

std::optional<Area> Intersection(const Area& a, const Area& b) {
  const Area both{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                  std::min(a.right, b.right)};
  if (both.top > both.bottom || both.left > both.right) return std::nullopt;
  return both;
}

// Where a line span [from, to] of the source (of `size` lines from `first`) stands in each copy
// over [start, end]; copies that touch are one span when `joined` and the span is whole.
std::vector<std::pair<long, long>> Spans(long from, long to, long first, long size, long start,
                                         long end, bool joined) {
  if (joined && from == first && to == first + size - 1) return {{start, end}};
  std::vector<std::pair<long, long>> spans;
  for (long at = start; at <= end; at += size)
    if (at + (from - first) <= end)
      spans.push_back({at + (from - first), std::min(at + (to - first), end)});
  return spans;
}

// What of `area` stands in the source, each part where it stands now and where it stood when
// copied.
std::vector<std::pair<Area, Area>> InSource(const Area& area, const PastedCells& paste) {
  std::vector<std::pair<Area, Area>> parts;
  for (const SourcePiece& piece : SourcePieces(paste.source, paste.moved))
    if (const auto now = Intersection(area, piece.now))
      parts.emplace_back(*now, Area{now->top - piece.rows, now->left - piece.columns,
                                    now->bottom - piece.rows, now->right - piece.columns});
  return parts;
}

// The copies of `part` (cells of the source, where they stood when copied) in the pasted area.
std::vector<Area> Copies(const Area& part, const PastedCells& paste, bool joined) {
  const Area& s = paste.source;
  const Area& t = paste.target;
  std::vector<Area> copies;
  for (const auto& [top, bottom] :
       Spans(part.top, part.bottom, s.top, s.RowCount(), t.top, t.bottom, joined))
    for (const auto& [left, right] :
         Spans(part.left, part.right, s.left, s.ColumnCount(), t.left, t.right, joined))
      copies.push_back({top, left, bottom, right});
  return copies;
}

// Areas of the same columns one under the other (`down`), or of the same rows side by side,
// that touch or overlap made one; sorted first, so that a long list of copies costs no more than
// its sorting.
void JoinAlong(std::vector<Area>& areas, bool down) {
  // An area's span across the joining, then its lines along it.
  auto key = [down](const Area& a) {
    return down ? std::tuple(a.left, a.right, a.top, a.bottom)
                : std::tuple(a.top, a.bottom, a.left, a.right);
  };
  std::sort(areas.begin(), areas.end(),
            [&](const Area& a, const Area& b) { return key(a) < key(b); });
  std::vector<Area> joined;
  for (const Area& area : areas) {
    if (!joined.empty()) {
      const auto [from, to, first, last] = key(joined.back());
      const auto [nextFrom, nextTo, nextFirst, nextLast] = key(area);
      if (from == nextFrom && to == nextTo && nextFirst <= last + 1) {
        (down ? joined.back().bottom : joined.back().right) = std::max(last, nextLast);
        continue;
      }
    }
    joined.push_back(area);
  }
  areas = std::move(joined);
}

// Whether `copy` continues `area` down or to the right along a whole side: then `area` takes it,
// keeping its top left cell (which a rule's formula is read from).
bool Extend(Area& area, const Area& copy) {
  if (area.left == copy.left && area.right == copy.right && copy.top == area.bottom + 1)
    area.bottom = copy.bottom;
  else if (area.top == copy.top && area.bottom == copy.bottom && copy.left == area.right + 1)
    area.right = copy.right;
  else
    return false;
  return true;
}

// A list of areas grown by the copies of what of it stands in the source; the areas it had keep
// their order and their top left cells.
std::optional<std::string> PastedList(std::string_view list, const PastedCells& paste) {
  auto areas = ParseAreaList(list);
  if (!areas) return std::nullopt;
  std::vector<Area> copies;
  for (const Area& area : *areas)
    for (const auto& [now, copied] : InSource(area, paste))
      for (const Area& copy : Copies(copied, paste, true)) copies.push_back(copy);
  if (copies.empty()) return std::nullopt;
  JoinAlong(copies, true);
  JoinAlong(copies, false);
  for (const Area& copy : copies)
    if (std::none_of(areas->begin(), areas->end(), [&](Area& area) { return Extend(area, copy); }))
      areas->push_back(copy);
  std::string text;
  for (const Area& area : *areas) text += (text.empty() ? "" : " ") + FormatCellArea(area);
  return text;
}

bool PasteRules(pugi::xml_node node, const PastedCells& paste) {
  bool changed = false;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (LocalName(child) != "conditionalFormatting") {
      changed |= PasteRules(child, paste);
      continue;
    }
    if (pugi::xml_node sqref = ChildByLocalName(child, "sqref")) {
      if (const auto pasted = PastedList(sqref.text().get(), paste)) {
        sqref.text().set(pasted->c_str());
        changed = true;
      }
    } else if (const auto pasted = PastedList(child.attribute("sqref").value(), paste)) {
      child.attribute("sqref").set_value(pasted->c_str());
      changed = true;
    }
  }
  return changed;
}

// The area a child (a merge, a link) names; nullopt when it names no single area.
std::optional<Area> AreaOf(const pugi::xml_node& node) {
  const auto areas = ParseAreas(node.attribute("ref").value());
  if (!areas || areas->size() != 1) return std::nullopt;
  return areas->front();
}

// Each child (a merge, a link) whose cells stand inside the source made again on every copy,
// when the copies come from this sheet. The pasted cells take the place of what stood there:
// a merge they reach goes (merges never overlap), and so does a link on the very cells a copied
// link is made on, so that nothing is listed twice.
bool PasteCopies(pugi::xml_node parent, std::string_view child, const PastedCells& paste,
                 bool fromHere) {
  const bool merges = child == "mergeCell";
  std::vector<pugi::xml_node> before;
  for (pugi::xml_node node : parent.children())
    if (node.type() == pugi::node_element && LocalName(node) == child) before.push_back(node);
  std::vector<Area> made;
  for (const pugi::xml_node& original : before) {
    const auto area = AreaOf(original);
    if (!fromHere || !area) continue;
    // Only what stands whole in one part of the source is made again.
    const auto parts = InSource(*area, paste);
    if (parts.size() != 1 || parts.front().first != *area) continue;
    for (const Area& copy : Copies(parts.front().second, paste, false)) {
      pugi::xml_node added = parent.append_copy(original);
      added.attribute("ref").set_value(FormatCellArea(copy).c_str());
      made.push_back(copy);
    }
  }
  bool changed = !made.empty();
  for (const pugi::xml_node& node : before) {
    const auto area = AreaOf(node);
    const bool replaced =
        area && (merges ? Intersection(*area, paste.target).has_value()
                        : std::find(made.begin(), made.end(), *area) != made.end());
    if (!replaced) continue;
    parent.remove_child(node);
    changed = true;
  }
  if (pugi::xml_attribute count = parent.attribute("count"); changed && count) {
    long n = 0;
    for (pugi::xml_node node : parent.children()) n += node.type() == pugi::node_element;
    count = n;
  }
  return changed;
}

// What each copy made of a place costs besides its text: a node's worth, as a reader counts one.
constexpr std::uint64_t kCopiedPlaceBytes = 64;

// How many spans Spans gives, counted without making them.
std::uint64_t SpanCount(long from, long to, long first, long size, long start, long end,
                        bool joined) {
  if (joined && from == first && to == first + size - 1) return 1;
  const long lead = from - first;
  if (end - start < lead) return 0;
  return static_cast<std::uint64_t>((end - start - lead) / size + 1);
}

// How many areas Copies gives, counted without making them.
std::uint64_t CopyCount(const Area& part, const PastedCells& paste, bool joined) {
  const Area& s = paste.source;
  const Area& t = paste.target;
  return SpanCount(part.top, part.bottom, s.top, s.RowCount(), t.top, t.bottom, joined) *
         SpanCount(part.left, part.right, s.left, s.ColumnCount(), t.left, t.right, joined);
}

// What PasteRules grows the conditional formats under `node` by.
std::uint64_t RulesBytes(const pugi::xml_node& node, const PastedCells& paste) {
  std::uint64_t bytes = 0;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (LocalName(child) != "conditionalFormatting") {
      bytes += RulesBytes(child, paste);
      continue;
    }
    const pugi::xml_node sqref = ChildByLocalName(child, "sqref");
    const auto areas = ParseAreaList(sqref ? sqref.text().get() : child.attribute("sqref").value());
    if (!areas) continue;
    for (const Area& area : *areas)
      for (const auto& [now, copied] : InSource(area, paste))
        bytes += CopyCount(copied, paste, true) * kCopiedPlaceBytes;
  }
  return bytes;
}

// What PasteCopies makes of the children (merges, links) under `parent`.
std::uint64_t CopiesBytes(const pugi::xml_node& parent, std::string_view child,
                          const PastedCells& paste) {
  std::uint64_t bytes = 0;
  for (pugi::xml_node node : parent.children()) {
    if (node.type() != pugi::node_element || LocalName(node) != child) continue;
    const auto area = AreaOf(node);
    if (!area) continue;
    const auto parts = InSource(*area, paste);
    if (parts.size() != 1 || parts.front().first != *area) continue;
    bytes += CopyCount(parts.front().second, paste, false) *
             (kCopiedPlaceBytes + SerializeXmlNode(node).size());
  }
  return bytes;
}

}  // namespace

std::uint64_t PastedElementBytes(std::string_view name, std::string_view xml,
                                 const PastedCells& paste) {
  const bool rules = name == "conditionalFormatting" || name == "extLst";
  if (!rules && name != "mergeCells" && name != "hyperlinks") return 0;
  pugi::xml_document document = ParseXml(xml, name);
  if (name == "conditionalFormatting") return RulesBytes(document, paste);
  if (rules) return RulesBytes(document.document_element(), paste);
  return CopiesBytes(document.document_element(), name == "mergeCells" ? "mergeCell" : "hyperlink",
                     paste);
}

std::optional<std::string> PasteIntoElement(std::string_view name, std::string_view xml,
                                            const PastedCells& paste, bool fromHere) {
  const bool rules = name == "conditionalFormatting" || name == "extLst";
  if (rules ? !fromHere : name != "mergeCells" && name != "hyperlinks") return std::nullopt;
  pugi::xml_document holder;
  pugi::xml_document document = ParseXml(xml, name);
  pugi::xml_node root = document.document_element();
  bool changed = false;
  if (name == "conditionalFormatting") {
    // The element alone: held in a parent so that it is edited as one of a list.
    pugi::xml_node list = holder.append_child("list");
    list.append_copy(root);
    changed = PasteRules(list, paste);
    root = list.first_child();
  } else if (name == "extLst") {
    changed = PasteRules(root, paste);
  } else {
    changed = PasteCopies(root, name == "mergeCells" ? "mergeCell" : "hyperlink", paste, fromHere);
  }
  if (!changed) return std::nullopt;
  if (!HoldsElements(root)) return std::string();
  return SerializeXmlNode(root);
}

}  // namespace platform::ooxml::excel
