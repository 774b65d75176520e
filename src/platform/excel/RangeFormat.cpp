/*
 * Implements the Font, Interior and Border properties of a range on the workbook's style table. A
 * read walks the styles of the cells in each part a property covers and returns the one value they
 * share, or Null as soon as two differ. A write first adds up the bytes the changed styles would
 * take over all parts and charges that total to the workbook's account. Only then does it apply
 * the same change part by part, and it marks the book touched once at the end. Border indexes are
 * turned into parts: cell blocks paired with the edge of each cell that holds the line.
 */
#include "platform/excel/RangeFormat.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/excel/Range.h"
#include "platform/excel/StyleEdits.h"
#include "platform/excel/Workbook.h"

namespace platform::excel {
namespace {

using automation::Variant;

// The single value a property has over the range's cells, or Null.
template <class T, class Get>
Variant ReadUniform(const Range& range, const std::vector<std::pair<Area, Edge>>& parts, Get get) {
  const StyleTable& styles = range.workbook().model().styles();
  std::optional<T> value;
  for (const auto& [area, edge] : parts)
    for (StyleId id : StylesIn(range.sheet(), area)) {
      const T v = get(styles.Get(id), edge);
      // One differing cell ends the walk; later cells are not read.
      if (value && *value != v) return Variant::Null();
      value = v;
    }
  // No style was seen in any part, so the default style at id 0 answers, read at Edge::Left. For
  // example, xlInsideVertical on B2:B5 gives no parts at all.
  if (!value) value = get(styles.Get(0), Edge::Left);
  return Variant(*value);
}

std::vector<std::pair<Area, Edge>> WholeRange(const Range& range) {
  std::vector<std::pair<Area, Edge>> parts;
  // Edge::Left is only a placeholder here; ReadAll and ApplyAll drop the edge before calling their
  // getter or change.
  for (const Area& a : range.reference().areas) parts.emplace_back(a, Edge::Left);
  return parts;
}

void ApplyParts(Range& range, const std::vector<std::pair<Area, Edge>>& parts,
                const std::function<void(CellStyle&, Edge)>& change) {
  WorkbookModel& book = range.workbook().model();
  // What the formats make is charged first, over every part: 7 and nothing changed past the room.
  std::uint64_t made = 0;
  for (const auto& [area, edge] : parts) {
    // The edge is copied into a plain local so the lambda captures that local, not the structured
    // binding.
    const Edge e = edge;
    made += StyleMadeBytes(range.sheet(), book.styles(), area, [&](CellStyle& s) { change(s, e); });
  }
  ChargeFormats(book.account(), made);
  // The second pass applies the same change to the same parts, so what is written is what was
  // measured and charged.
  for (const auto& [area, edge] : parts) {
    const Edge e = edge;
    ApplyStyle(range.sheet(), book.styles(), area, [&](CellStyle& s) { change(s, e); });
  }
  book.Touch();
}

template <class T, class Get>
Variant ReadAll(const Range& range, Get get) {
  return ReadUniform<T>(range, WholeRange(range), [&](const CellStyle& s, Edge) { return get(s); });
}

void ApplyAll(Range& range, const std::function<void(CellStyle&)>& change) {
  ApplyParts(range, WholeRange(range), [&](CellStyle& s, Edge) { change(s); });
}

// The cells and edges one border index stands for.
std::vector<std::pair<Area, Edge>> BorderParts(const Range& range, long index) {
  std::vector<std::pair<Area, Edge>> parts;
  for (const Area& a : range.reference().areas) {
    // Any other index adds no part, so a read falls back to the default style and a write charges
    // and changes nothing.
    switch (index) {
      case xlDiagonalDown:
        parts.emplace_back(a, Edge::DiagonalDown);
        break;
      case xlDiagonalUp:
        parts.emplace_back(a, Edge::DiagonalUp);
        break;
      case xlEdgeLeft:
        // The outer edges keep only the area's boundary line of cells. For B2:D4, xlEdgeLeft is
        // B2:B4 at each cell's left edge.
        parts.emplace_back(Area{a.top, a.left, a.bottom, a.left}, Edge::Left);
        break;
      case xlEdgeTop:
        parts.emplace_back(Area{a.top, a.left, a.top, a.right}, Edge::Top);
        break;
      case xlEdgeBottom:
        parts.emplace_back(Area{a.bottom, a.left, a.bottom, a.right}, Edge::Bottom);
        break;
      case xlEdgeRight:
        parts.emplace_back(Area{a.top, a.right, a.bottom, a.right}, Edge::Right);
        break;
      case xlInsideVertical:
        // Whole rows are given every cell's right and left line, with no boundary column left out.
        if (a.IsWholeRows()) {
          parts.emplace_back(a, Edge::Right);
          parts.emplace_back(a, Edge::Left);
        } else if (a.ColumnCount() > 1) {
          // Both cells on either side of an inner line get it. For B2:D4 that is the right edges
          // of B2:C4 and the left edges of C2:D4; a single column gives nothing.
          parts.emplace_back(Area{a.top, a.left, a.bottom, a.right - 1}, Edge::Right);
          parts.emplace_back(Area{a.top, a.left + 1, a.bottom, a.right}, Edge::Left);
        }
        break;
      case xlInsideHorizontal:
        // Whole columns are given every cell's bottom and top line.
        if (a.IsWholeColumns()) {
          parts.emplace_back(a, Edge::Bottom);
          parts.emplace_back(a, Edge::Top);
        } else if (a.RowCount() > 1) {
          // For B2:D4 that is the bottom edges of B2:D3 and the top edges of B3:D4; a single row
          // gives nothing.
          parts.emplace_back(Area{a.top, a.left, a.bottom - 1, a.right}, Edge::Bottom);
          parts.emplace_back(Area{a.top + 1, a.left, a.bottom, a.right}, Edge::Top);
        }
        break;
    }
  }
  return parts;
}

}  // namespace

Variant Font::Bold() const {
  return ReadAll<bool>(*range_, [](const CellStyle& s) { return s.font.bold; });
}
void Font::SetBold(bool on) {
  ApplyAll(*range_, [&](CellStyle& s) { s.font.bold = on; });
}
Variant Font::Italic() const {
  return ReadAll<bool>(*range_, [](const CellStyle& s) { return s.font.italic; });
}
void Font::SetItalic(bool on) {
  ApplyAll(*range_, [&](CellStyle& s) { s.font.italic = on; });
}
Variant Font::FontStyle() const {
  // The style is compared as this derived text, so cells that are bold and cells that are bold
  // italic read as Null.
  return ReadAll<std::string>(*range_, [](const CellStyle& s) -> std::string {
    if (s.font.bold && s.font.italic) return "Bold Italic";
    if (s.font.bold) return "Bold";
    if (s.font.italic) return "Italic";
    return "Regular";
  });
}
void Font::SetFontStyle(std::string_view style) {
  // The words are found as substrings of the case-folded text, in any order. "italic BOLD" sets
  // both, and "Regular" or any text without either word clears both.
  const std::string folded = automation::FoldCase(style);
  const bool bold = folded.find("bold") != std::string::npos;
  const bool italic = folded.find("italic") != std::string::npos;
  ApplyAll(*range_, [&](CellStyle& s) {
    s.font.bold = bold;
    s.font.italic = italic;
  });
}
Variant Font::Strikethrough() const {
  return ReadAll<bool>(*range_, [](const CellStyle& s) { return s.font.strikethrough; });
}
void Font::SetStrikethrough(bool on) {
  ApplyAll(*range_, [&](CellStyle& s) { s.font.strikethrough = on; });
}
Variant Font::Name() const {
  return ReadAll<std::string>(*range_, [](const CellStyle& s) { return s.font.name; });
}
void Font::SetName(std::string_view name) {
  ApplyAll(*range_, [&](CellStyle& s) { s.font.name = std::string(name); });
}
Variant Font::Size() const {
  return ReadAll<double>(*range_, [](const CellStyle& s) { return s.font.size; });
}
void Font::SetSize(double size) {
  // Both bounds are inclusive, and the check runs before any cell is charged or changed.
  if (size < 1 || size > 409)
    automation::Raise(kExcelError, "Excel", "Unable to set the Size property of the Font class");
  ApplyAll(*range_, [&](CellStyle& s) { s.font.size = size; });
}
Variant Font::ColorIndex() const {
  return ReadAll<long>(*range_, [](const CellStyle& s) { return s.font.color.index; });
}
void Font::SetColorIndex(long index) {
  ApplyAll(*range_, [&](CellStyle& s) { s.font.color.Set(index); });
}

Variant Interior::ColorIndex() const {
  return ReadAll<long>(*range_, [](const CellStyle& s) { return s.interior.color.index; });
}
void Interior::SetColorIndex(long index) {
  ApplyAll(*range_, [&](CellStyle& s) {
    // Each interior setter empties fileFill in every cell it writes before setting its own field.
    s.interior.fileFill.clear();
    // 0 is taken like xlColorIndexNone: the colour and the pattern both go.
    if (index == xlColorIndexNone || index == 0) {
      s.interior.color.Set(xlColorIndexNone);
      s.interior.pattern = xlNone;
      return;
    }
    s.interior.color.Set(index);
    // A pattern the cell already has is kept; only a cell with no pattern becomes solid.
    if (s.interior.pattern == xlNone) s.interior.pattern = xlSolid;
  });
}
Variant Interior::Pattern() const {
  return ReadAll<long>(*range_, [](const CellStyle& s) { return s.interior.pattern; });
}
void Interior::SetPattern(long pattern) {
  ApplyAll(*range_, [&](CellStyle& s) {
    s.interior.fileFill.clear();
    s.interior.pattern = pattern;
    // Setting no pattern also clears the colour, so ColorIndex then reads back xlColorIndexNone.
    if (pattern == xlNone) s.interior.color.Set(xlColorIndexNone);
  });
}
Variant Interior::PatternColorIndex() const {
  return ReadAll<long>(*range_, [](const CellStyle& s) { return s.interior.patternColor.index; });
}
void Interior::SetPatternColorIndex(long index) {
  ApplyAll(*range_, [&](CellStyle& s) {
    s.interior.fileFill.clear();
    s.interior.patternColor.Set(index);
  });
}

Variant Border::Read(long (*get)(const BorderLine&)) const {
  // Each part is read at its own edge, so an inside line reads Null when the right edges of one
  // column and the left edges of the next disagree.
  return ReadUniform<long>(*range_, BorderParts(*range_, index_),
                           [&](const CellStyle& s, Edge e) { return get(s.border(e)); });
}

void Border::Write(void (*set)(BorderLine&, long), bool lineStyle, long value) {
  ApplyParts(*range_, BorderParts(*range_, index_), [&](CellStyle& s, Edge e) {
    BorderLine& line = s.border(e);
    set(line, value);
    // When a weight or colour is set on an edge whose line style is still none, the line becomes
    // continuous. The test is on the value being set, so a value equal to xlNone draws nothing.
    if (!lineStyle && line.lineStyle == xlNone && value != xlNone) line.lineStyle = xlContinuous;
  });
}

Variant Border::LineStyle() const {
  return Read([](const BorderLine& line) { return line.lineStyle; });
}
void Border::SetLineStyle(long style) {
  Write([](BorderLine& line, long value) { line.lineStyle = value; }, true, style);
}
Variant Border::Weight() const {
  return Read([](const BorderLine& line) { return line.weight; });
}
void Border::SetWeight(long weight) {
  Write([](BorderLine& line, long value) { line.weight = value; }, false, weight);
}
Variant Border::ColorIndex() const {
  return Read([](const BorderLine& line) { return line.color.index; });
}
void Border::SetColorIndex(long index) {
  Write([](BorderLine& line, long value) { line.color.Set(value); }, false, index);
}

}  // namespace platform::excel
