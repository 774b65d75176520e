// The format of a cell (number format, font, interior, borders) and the table that keeps each
// distinct format once per workbook, so that a million cells cost one small index each.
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

struct BorderLine {
  long lineStyle = xlNone;
  long weight = xlThin;
  long colorIndex = xlAutomatic;
  auto operator<=>(const BorderLine&) const = default;
};

struct FontFormat {
  std::string name = "Arial";
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  long colorIndex = xlAutomatic;
  auto operator<=>(const FontFormat&) const = default;
};

struct InteriorFormat {
  long colorIndex = xlColorIndexNone;
  long pattern = xlNone;
  long patternColorIndex = xlAutomatic;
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
  // Formatting of the cell that the model does not edit (alignment, protection), as the file
  // that the format came from wrote it; a file writer writes it back unchanged.
  std::string fileExtras;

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
  StyleId Intern(const CellStyle& style);
  // The id of the style changed by `change`.
  StyleId Modify(StyleId id, const std::function<void(CellStyle&)>& change);
  std::size_t size() const { return styles_.size(); }

 private:
  std::vector<CellStyle> styles_;
  std::map<CellStyle, StyleId> index_;
};

}  // namespace platform::excel
