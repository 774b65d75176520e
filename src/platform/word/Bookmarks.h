// Bookmarks of a document (every story), listed by name as Word lists them; names are looked up
// without regard to letter case. The bookmarks Word keeps for itself (names beginning with "_",
// such as "_GoBack") are listed only while ShowHidden is set; they are found by name either way.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/word/DocumentState.h"

namespace platform::word {

class Range;

class Bookmark : public automation::Object {
 public:
  Bookmark(std::shared_ptr<DocumentState> state, Story& story, Story::Id id);
  std::string TypeName() const override { return "Bookmark"; }

  std::string Name() const;
  std::shared_ptr<word::Range> Range() const;
  // wdMainTextStory for the main text, wdPrimaryHeaderStory ... for the others.
  long StoryType() const;

 private:
  // Raises kObjectDeleted when the bookmark is gone.
  const Story::Bookmark& Record() const;

  std::shared_ptr<DocumentState> state_;
  Story* story_;
  Story::Id id_;
};

// Word's rules for a bookmark name: a letter of any script first ("_" for a hidden one), then
// letters, digits and "_", 1 to 40 characters. Names that read as a cell reference ("F1", "R1C1")
// are bookmarks like any other; only Excel refuses them as Names.
bool IsValidBookmarkName(std::string_view name);

class Bookmarks : public automation::Object {
 public:
  explicit Bookmarks(std::shared_ptr<DocumentState> state);
  std::string TypeName() const override { return "Bookmarks"; }

  // Adds a bookmark over the range (of this document); a bookmark of that name elsewhere moves
  // there. kBadBookmarkName for a name Word does not allow.
  std::shared_ptr<Bookmark> Add(std::string_view name, const Range& range);
  // Whether Count, Item by index and For Each include the hidden bookmarks; False at first.
  bool ShowHidden() const;
  void SetShowHidden(bool show);

  long Count() const;
  // By 1-based index in name order, or by name; kNoSuchMember when there is none.
  std::shared_ptr<Bookmark> Item(long index) const;
  std::shared_ptr<Bookmark> Item(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // For Each: the bookmarks as they stand now, in name order.
  std::vector<std::shared_ptr<Bookmark>> Items() const;

 private:
  std::shared_ptr<DocumentState> state_;
};

}  // namespace platform::word
