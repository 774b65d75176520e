// The styles part: cell formats (number format, font, fill, borders) mapped onto the model's
// CellStyle and back.
//
// Colours: the file's palette index n (8..63) is ColorIndex n - 7, the eight legacy entries 0..7
// are ColorIndex 1..8. A colour given otherwise (a system colour, an RGB value, a theme colour
// with its tint, automatic) is kept as the file wrote it and reads as the nearest colour index
// (automatic for a system colour). A border's left and right edges read as "left" and "right" or,
// as the Strict form names them, "start" and "end". Fonts keep their family, charset, scheme and
// underline, fills their gradients, xfs their named style, alignment and protection, as the file
// wrote them. The file's first cell format becomes the model's default format, and is written first
// again. What the model does not hold at all (named cell styles, differential formats for
// conditional formats, table styles, a custom palette) is kept as XML and written back; the named
// styles' own formats are rewritten against the new lists of fonts, fills and borders.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/excel/CellStyle.h"

namespace platform::ooxml::excel {

struct KeptStyles {
  std::string rootAttributes;
  // Named cell styles' formats (cellStyleXfs), in order.
  std::vector<platform::excel::CellStyle> styleXfs;
  // Their apply* attributes as the file wrote them (" applyFont=\"0\"..."), one per format: other
  // programs read a missing flag as set.
  std::vector<std::string> styleXfFlags;
  // Elements after the cell formats (cellStyles, dxfs, tableStyles, colors, extLst), by local
  // name, as XML text.
  std::vector<std::pair<std::string, std::string>> elements;
};

// Interns every cell format of the part into the table; the result maps the file's xf index to
// the model's style. Indexes out of range and broken values raise kFileCorrupt. Alternatives
// (markup compatibility) around the lists the model reads are resolved in the document first;
// others are kept as written.
std::vector<platform::excel::StyleId> ReadStyles(pugi::xml_document document,
                                                 std::string_view partName,
                                                 platform::excel::StyleTable& styles,
                                                 KeptStyles& kept);

// The form of Open XML a styles part is written for: the package maps the namespaces of a
// Strict one, but its borders' left and right edges are elements of other names there.
enum class StyleForm { Transitional, Strict };

// The styles part for every style of the table; a cell with style id n refers to xf n.
std::string WriteStyles(const platform::excel::StyleTable& styles, const KeptStyles* kept,
                        StyleForm form);

// The number format code of a built-in format id (en-US), "" when the id has none.
std::string_view BuiltInNumberFormat(long id);

}  // namespace platform::ooxml::excel
