// What the objects of one open document share: its content, its file name, whether it has
// unsaved changes, and where its window's selection stands. Every object of the document checks
// that the document is still open before it acts.
#pragma once

#include <memory>
#include <string>

#include "platform/office/CommandBarSet.h"
#include "platform/office/OwnerFile.h"
#include "platform/word/DocumentContent.h"

namespace platform::system {
class Machine;
}

namespace platform::word {

struct DocumentState {
  DocumentState(system::Machine& machine, std::unique_ptr<DocumentContent> content);
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;

  system::Machine& machine;
  std::unique_ptr<DocumentContent> content;
  std::string name;    // "Document1" until saved, then the file name
  std::string folder;  // empty until saved
  bool saved = true;   // false after any change
  bool readOnly = false;
  bool closed = false;
  bool showHiddenBookmarks = false;  // Bookmarks.ShowHidden
  // Held while the document is open for editing from a file (see office/OwnerFile.h).
  std::unique_ptr<office::OwnerFile> owner;
  // A template opened for editing: Word's bars with the template's changes, which the template
  // keeps (content->commandBars()); null for any other document.
  std::shared_ptr<office::CommandBarSet> commandBars;

  // The selection of the document's window: an insertion point or a span of one story.
  Story* selectionStory;
  std::shared_ptr<Anchor> selection;

  // Raises kDisconnected once the document is closed.
  void CheckOpen() const;
  void Select(Story& story, long start, long end);
  std::string FullName() const;
};

}  // namespace platform::word
