/*
 * Derives the width between margins from a page and chooses a new document's paper size from the
 * user's locale.
 */
#include "platform/word/PageSetup.h"

#include <algorithm>

namespace platform::word {

namespace {
constexpr std::uint32_t kEnglishUnitedStates = 1033;
constexpr long kA4Width = 11906;
constexpr long kA4Height = 16838;
constexpr double kTwipsPerPoint = 20.0;
}  // namespace

double PageSetup::TextWidth() const {
  // Clamped at zero before dividing: a Letter page with one-inch margins gives (12240 - 1440 -
  // 1440 - 0) / 20 = 468 points.
  return std::max(0L, pageWidth - left - right - gutter) / kTwipsPerPoint;
}

PageSetup NewDocumentPage(std::uint32_t lcid) {
  PageSetup page;
  // Any other LCID gets the A4 size; the margins keep their defaults.
  if (lcid != kEnglishUnitedStates) {
    page.pageWidth = kA4Width;
    page.pageHeight = kA4Height;
  }
  return page;
}

}  // namespace platform::word
