/*
 * Clamps a range's bounds into its story and tracks them as an anchor, which Select passes to the
 * document as they stand.
 */
#include "platform/word/Range.h"

#include <algorithm>

namespace platform::word {

Range::Range(std::shared_ptr<DocumentState> state, Story& story, long start, long end)
    : Span(std::move(state)), story_(&story) {
  start = std::clamp(start, 0L, story.Length());
  end = std::clamp(end, start, story.Length());
  anchor_ = story.Track(start, end);
}

void Range::Select() {
  doc().Select(story(), anchor_->start, anchor_->end);
}

}  // namespace platform::word
