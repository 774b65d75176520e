/*
 * Builds the shared state of one open document and keeps its window selection inside one story,
 * clamping any requested span to that story's bounds.
 */
#include "platform/word/DocumentState.h"

#include <algorithm>

#include "platform/system/FileSystem.h"
#include "platform/word/WordErrors.h"

namespace platform::word {

DocumentState::DocumentState(system::Machine& machine, std::unique_ptr<DocumentContent> content)
    : machine(machine), content(std::move(content)) {
  // Any story change marks the document unsaved; the captured pointer stays valid because this
  // state owns the content.
  this->content->OnChange([this] { saved = false; });
  selectionStory = &this->content->MainStory();
  // A new state's selection is an insertion point at the start of the main story.
  selection = selectionStory->Track(0, 0, true);
}

void DocumentState::CheckOpen() const {
  if (closed)
    RaiseWordError(wderr::kDisconnected, "The object invoked has disconnected from its clients.");
}

void DocumentState::Select(Story& story, long start, long end) {
  // End is clamped to at least start, so a reversed span collapses: with Length 10, (8, 3) becomes
  // (8, 8) and (-5, 20) becomes (0, 10).
  start = std::clamp(start, 0L, story.Length());
  end = std::clamp(end, start, story.Length());
  if (&story != selectionStory) {
    // Another story needs a new tracked anchor; within the same story the existing anchor is kept
    // and only its ends move.
    selectionStory = &story;
    selection = story.Track(start, end, true);
  }
  selection->start = start;
  selection->end = end;
}

std::string DocumentState::FullName() const {
  // With no folder, as before a first save, the full name is just the name, such as "Document1".
  return folder.empty() ? name : system::JoinPath(folder, name);
}

}  // namespace platform::word
