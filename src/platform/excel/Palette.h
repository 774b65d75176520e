// Excel's standard palette of 56 colours, which colour indexes 1..56 name, and the theme colours
// of a workbook that brings none of its own. A colour given otherwise (an RGB value, a theme
// colour with a tint) reads as the colour index nearest to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::excel {

// 0xRRGGBB of colour index 1..56; nullopt for any other index.
std::optional<std::uint32_t> PaletteColor(long colorIndex);

// The colour index (1..56) nearest to a colour; the lower index on a tie.
long NearestColorIndex(std::uint32_t rgb);

// A theme colour as SpreadsheetML numbers them (0 light 1, 1 dark 1, 2 light 2, 3 dark 2,
// 4..9 accents, 10 hyperlink, 11 followed hyperlink) in the standard theme; nullopt past them.
std::optional<std::uint32_t> StandardThemeColor(long theme);

// A colour lightened (tint > 0) or darkened (tint < 0) by the fraction given, as a tint does.
std::uint32_t ApplyTint(std::uint32_t rgb, double tint);

// "FF4472C4" or "4472C4" as 0x4472C4; nullopt for anything else.
std::optional<std::uint32_t> ParseRgb(std::string_view text);

}  // namespace platform::excel
