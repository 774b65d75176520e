// Range: a span of a story that the caller holds; it follows every edit of the document.
#pragma once

#include "platform/automation/Object.h"
#include "platform/word/Span.h"

namespace platform::word {

class Range : public automation::Object, public Span {
 public:
  Range(std::shared_ptr<DocumentState> state, Story& story, long start, long end);
  std::string TypeName() const override { return "Range"; }

  void Select();
  // Pastes over the range, which then covers what was pasted.
  void Paste() { PasteHere(true); }

 protected:
  Story& StoryOf() const override { return *story_; }
  std::shared_ptr<Anchor> AnchorOf() const override { return anchor_; }

 private:
  Story* story_;
  std::shared_ptr<Anchor> anchor_;
};

}  // namespace platform::word
