// A span of a story that follows every edit: bookmarks, fields, tables, ranges and the selection
// all hold one, and the story moves every live anchor when characters are inserted or deleted.
#pragma once

namespace platform::word {

struct Anchor {
  long start = 0;
  long end = 0;
  // Text inserted exactly at `start` of a non-empty span goes inside it (a table: text inserted
  // where the table starts goes into its first cell). Otherwise it goes before the span; text
  // inserted at `end` always goes after it.
  bool growsAtStart = false;
  // An empty span that is an insertion point moves past text inserted where it stands (the
  // selection); any other empty span stays before such text.
  bool caret = false;

  bool empty() const { return start == end; }
  bool operator==(const Anchor&) const = default;
};

}  // namespace platform::word
