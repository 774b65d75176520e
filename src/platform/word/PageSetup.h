// A document's page: its size and margins, as the properties of its last section give them, in
// twips (1/1440 inch). A new document gets the page Word gives one: Letter for a user in the
// United States, A4 elsewhere, with one-inch margins; a table Word inserts spans the width between
// the margins.
#pragma once

#include <cstdint>

namespace platform::word {

struct PageSetup {
  long pageWidth = 12240;
  long pageHeight = 15840;
  long top = 1440, right = 1440, bottom = 1440, left = 1440;
  long header = 720, footer = 720, gutter = 0;

  // The width between the margins, in points.
  double TextWidth() const;
  bool operator==(const PageSetup&) const = default;
};

// The page of a new document for a user of the locale (a Windows LCID).
PageSetup NewDocumentPage(std::uint32_t lcid);

}  // namespace platform::word
