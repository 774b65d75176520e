// The format of a cell (number format, font, interior, borders) and the table that keeps each
// distinct format once per workbook, so that a million cells cost one small index each.
//
// A format read from a file keeps what the file said that the object model does not edit: a
// colour given by theme (with its tint), RGB value or system index beside the nearest colour
// index, a font's family, charset and scheme, a gradient fill, alignment and protection. An edit
// through the object model changes one attribute on a copy of the format; whatever it did not
// touch is written back as the file had it. Setting a colour index drops the file's colour.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/excel/Constants.h"

namespace platform::excel {

// A colour: the colour index the object model reads and sets, and the colour as the file wrote
// it (the attributes of its element, such as `theme="1" tint="-0.25"`) when the index does not
// say all of it. Empty `file`: the index is the colour.
struct ColorValue {
  long index = xlAutomatic;
  std::string file;

  void Set(long colorIndex) {
    index = colorIndex;
    file.clear();
  }
  auto operator<=>(const ColorValue&) const = default;
};

struct BorderLine {
  long lineStyle = xlNone;
  long weight = xlThin;
  ColorValue color;
  auto operator<=>(const BorderLine&) const = default;
};

struct FontFormat {
  std::string name = "Arial";
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  ColorValue color;
  // The font's other settings as the file wrote them: those that go before its size (underline,
  // outline, shadow, vertical alignment ...) and those after its name (family, charset, scheme).
  std::string fileBeforeSize;
  std::string fileAfterName;
  auto operator<=>(const FontFormat&) const = default;
};

struct InteriorFormat {
  ColorValue color{xlColorIndexNone, {}};
  long pattern = xlNone;
  ColorValue patternColor;
  // A fill the model cannot show (a gradient), as the file wrote it; an edit of the interior
  // replaces it.
  std::string fileFill;
  auto operator<=>(const InteriorFormat&) const = default;
};

// The edges a cell keeps, indexed by Edge.
enum class Edge : int { Left = 0, Top, Bottom, Right, DiagonalDown, DiagonalUp };
inline constexpr int kEdgeCount = 6;

struct CellStyle {
  std::string numberFormat = "General";
  FontFormat font;
  InteriorFormat interior;
  std::array<BorderLine, kEdgeCount> borders{};
  // Formatting of the cell that the model does not edit (alignment, protection, extensions such
  // as in-cell check boxes), as the file that the format came from wrote it; a file writer
  // writes it back unchanged.
  std::string fileExtras;
  // The record's attributes that the model does not own (quotePrefix, pivotButton ...), as
  // written (' quotePrefix="1"'); a file writer writes them back unchanged.
  std::string fileAttributes;
  // The named style the format is based on (the file's index of it; 0 is Normal).
  long styleXf = 0;
  // A built-in number format id the file gave that is not written for `numberFormat` (one that
  // depends on the locale, or one the model cannot show, read as General): written back while
  // `numberFormat` is still what it was read as. -1 for none.
  long fileNumberFormatId = -1;

  BorderLine& border(Edge e) { return borders[static_cast<int>(e)]; }
  const BorderLine& border(Edge e) const { return borders[static_cast<int>(e)]; }
  auto operator<=>(const CellStyle&) const = default;
};

// 0 is the default style.
using StyleId = std::uint32_t;

class StyleTable {
 public:
  StyleTable();
  const CellStyle& Get(StyleId id) const { return styles_[id]; }
  // Makes `style` the default format (id 0): the format of every cell without one of its own,
  // as a file's first cell format is. Only while the table holds nothing else.
  void SetDefault(const CellStyle& style);
  StyleId Intern(const CellStyle& style);
  // The id of the style changed by `change`.
  StyleId Modify(StyleId id, const std::function<void(CellStyle&)>& change);
  std::size_t size() const { return styles_.size(); }

 private:
  std::vector<CellStyle> styles_;
  std::map<CellStyle, StyleId> index_;
};

}  // namespace platform::excel
