// The chosen-field list marks an Excel field that is written back or grouped by with a text of the
// user's language appended to the row (texts 213 and 214); readers look for the marker anywhere in
// the row's markers.
#pragma once

#include <string_view>

namespace common {

// Whether a row's markers hold the marker. An empty marker (a text no library holds) never
// matches: it would be found in every row, and mark every field.
inline bool HasMarker(std::string_view markers, std::string_view marker) {
  return !marker.empty() && markers.find(marker) != std::string_view::npos;
}

}  // namespace common
