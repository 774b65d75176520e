/*
 * Holds the 56-entry colour table, read at colour index minus one, and the twelve standard theme
 * colours, and converts between RGB values, indexes, tints and hex text. Colours are 0xRRGGBB
 * integers, and Channel pulls one byte by its shift: 16 for red, 8 for green, 0 for blue. Only
 * constant tables are involved, so calls may come in any order.
 */
#include "platform/excel/Palette.h"

#include <array>
#include <cmath>
#include <limits>

namespace platform::excel {
namespace {

// Entry i is colour index i + 1; some colours appear at more than one index.
constexpr std::array<std::uint32_t, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Indexed directly by the SpreadsheetML theme number 0..11.
constexpr std::array<std::uint32_t, 12> kStandardTheme = {0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A,
                                                          0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000,
                                                          0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};

long Channel(std::uint32_t rgb, int shift) {
  return static_cast<long>((rgb >> shift) & 0xFF);
}

}  // namespace

std::optional<std::uint32_t> PaletteColor(long colorIndex) {
  if (colorIndex < 1 || colorIndex > static_cast<long>(kPalette.size())) return std::nullopt;
  return kPalette[static_cast<std::size_t>(colorIndex - 1)];
}

long NearestColorIndex(std::uint32_t rgb) {
  long best = 1;
  long bestDistance = std::numeric_limits<long>::max();
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    long distance = 0;
    // Squared distance in RGB space; the largest possible sum, three times 255 squared, fits
    // easily in a long.
    for (int shift : {16, 8, 0}) {
      const long d = Channel(rgb, shift) - Channel(kPalette[i], shift);
      distance += d * d;
    }
    // Strict comparison keeps the earlier index on a tie, so a repeated colour maps to its lowest
    // index.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<long>(i) + 1;
    }
  }
  return best;
}

std::optional<std::uint32_t> StandardThemeColor(long theme) {
  if (theme < 0 || theme >= static_cast<long>(kStandardTheme.size())) return std::nullopt;
  return kStandardTheme[static_cast<std::size_t>(theme)];
}

std::uint32_t ApplyTint(std::uint32_t rgb, double tint) {
  // NaN fails both comparisons, so a NaN or out-of-range tint returns the colour unchanged.
  if (!(tint >= -1 && tint <= 1)) return rgb;
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const double c = static_cast<double>(Channel(rgb, shift));
    // A negative tint scales toward black (-0.25 turns 200 into 150) and a positive one moves
    // toward white (0.5 turns 100 into 177.5, rounded to 178); results stay in 0..255.
    const double tinted = tint < 0 ? c * (1 + tint) : c + (255 - c) * tint;
    out |= static_cast<std::uint32_t>(std::lround(tinted)) << shift;
  }
  return out;
}

std::optional<std::uint32_t> ParseRgb(std::string_view text) {
  // An eight-digit value keeps only its last six digits.
  if (text.size() == 8) text.remove_prefix(2);
  if (text.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return std::nullopt;
    // Six hex digits accumulate into at most 24 bits.
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace platform::excel
