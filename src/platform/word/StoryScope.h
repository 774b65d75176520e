// Where a collection of fields, form fields or tables looks: a whole story of a document, or the
// span of a range or the selection (followed as it moves).
#pragma once

#include <memory>

#include "platform/word/DocumentState.h"

namespace platform::word {

struct StoryScope {
  std::shared_ptr<DocumentState> state;
  Story* story;
  std::shared_ptr<Anchor> within;  // null: the whole story

  // Checks that the document is open and returns the story.
  Story& Open() const {
    state->CheckOpen();
    return *story;
  }
  // Whether [start, end) belongs to the scope: it overlaps the span, or holds an empty span.
  // A table holds the position where it starts; a field only positions after its begin mark.
  bool Holds(long start, long end, bool startsInside) const {
    if (!within) return true;
    const long s = within->start, e = within->end;
    if (s == e) return (startsInside ? start <= s : start < s) && s < end;
    return start < e && s < end;
  }
};

}  // namespace platform::word
