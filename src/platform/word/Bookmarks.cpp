/*
 * Implements one bookmark as a handle of (document state, story, id) that looks its record up
 * again on every call, and the document's collection of bookmarks across all stories. Count, Item
 * by index and Items all go through ListByName, which gathers each story's bookmarks, drops hidden
 * ones unless showHiddenBookmarks is set, and sorts them by case-folded name. Lookups by name go
 * to DocumentContent::FindBookmark and ignore the hidden flag. Each entry point checks first that
 * the document is open.
 */
#include "platform/word/Bookmarks.h"

#include <algorithm>

#include "platform/automation/Text.h"
#include "platform/word/Range.h"
#include "platform/word/WordErrors.h"

namespace platform::word {
namespace {

// Counted in UTF-16 units by Utf16Length, so 40 ASCII letters pass and 41 fail.
constexpr std::size_t kMaxBookmarkName = 40;

// An empty name is not hidden; only a leading "_" makes a name hidden.
bool IsHidden(std::string_view name) {
  return !name.empty() && name.front() == '_';
}

// Letters beyond ASCII (UTF-8 bytes) count as letters, as Word allows them.
bool IsNameLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// One row of a listing: the folded name is the sort key, and story and id say where the bookmark
// lives.
struct Listed {
  std::string folded;
  Story* story;
  Story::Id id;
};

std::vector<Listed> ListByName(DocumentState& state) {
  state.CheckOpen();
  std::vector<Listed> listed;
  for (Story* story : state.content->Stories())
    for (const auto& bookmark : story->bookmarks())
      if (state.showHiddenBookmarks || !IsHidden(bookmark.name))
        listed.push_back({automation::FoldCase(bookmark.name), story, bookmark.id});
  // A stable sort keeps names that fold equal in the order Stories() and bookmarks() yield them,
  // so an index picks the same bookmark from one call to the next.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Listed& a, const Listed& b) { return a.folded < b.folded; });
  return listed;
}

}  // namespace

bool IsValidBookmarkName(std::string_view name) {
  if (name.empty() || automation::Utf16Length(name) > kMaxBookmarkName) return false;
  // The first character must be a letter, or "_" for a hidden name, so "1a" fails and "_a" passes.
  if (!IsNameLetter(name.front()) && !IsHidden(name)) return false;
  // The check runs byte by byte; every byte of a multibyte UTF-8 letter is at least 0x80, so each
  // one passes as a letter.
  for (const char c : name)
    if (!IsNameLetter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

Bookmark::Bookmark(std::shared_ptr<DocumentState> state, Story& story, Story::Id id)
    : state_(std::move(state)), story_(&story), id_(id) {}

// The record is found again on each call, so a bookmark removed since this handle was made raises
// kObjectDeleted and leaves no dangling reference.
const Story::Bookmark& Bookmark::Record() const {
  state_->CheckOpen();
  const Story::Bookmark* record = story_->FindBookmark(id_);
  if (!record) RaiseObjectDeleted();
  return *record;
}

std::string Bookmark::Name() const {
  return Record().name;
}

std::shared_ptr<word::Range> Bookmark::Range() const {
  // The range takes the anchor's start and end as they stand at the time of the call.
  const Anchor& span = *Record().span;
  return std::make_shared<word::Range>(state_, *story_, span.start, span.end);
}

long Bookmark::StoryType() const {
  // Called only for its checks: a closed document or a deleted bookmark raises before the story
  // type is returned.
  Record();
  return story_->type();
}

Bookmarks::Bookmarks(std::shared_ptr<DocumentState> state) : state_(std::move(state)) {}

std::shared_ptr<Bookmark> Bookmarks::Add(std::string_view name, const Range& range) {
  state_->CheckOpen();
  // The range must share this document's state object; a range from another document is a bad
  // parameter.
  if (range.state() != state_) RaiseBadParameter();
  if (!IsValidBookmarkName(name)) RaiseWordError(wderr::kBadBookmarkName, "Bad bookmark name.");
  Story& story = range.story();
  // A bookmark of the same name in another story is removed, so the name moves here; one in the
  // same story is left for Story::AddBookmark to handle.
  if (const auto other = state_->content->FindBookmark(name); other && other->story != &story)
    other->story->RemoveBookmark(other->id);
  const Story::Id id = story.AddBookmark(std::string(name), range.Start(), range.End());
  return std::make_shared<Bookmark>(state_, story, id);
}

bool Bookmarks::ShowHidden() const {
  state_->CheckOpen();
  return state_->showHiddenBookmarks;
}

void Bookmarks::SetShowHidden(bool show) {
  state_->CheckOpen();
  state_->showHiddenBookmarks = show;
}

long Bookmarks::Count() const {
  return static_cast<long>(ListByName(*state_).size());
}

std::shared_ptr<Bookmark> Bookmarks::Item(long index) const {
  const auto listed = ListByName(*state_);
  // The index is 1-based: Item(1) is listed[0], and 0 or Count+1 raise kNoSuchMember.
  if (index < 1 || index > static_cast<long>(listed.size())) RaiseNoSuchMember();
  const Listed& item = listed[static_cast<std::size_t>(index - 1)];
  return std::make_shared<Bookmark>(state_, *item.story, item.id);
}

std::shared_ptr<Bookmark> Bookmarks::Item(std::string_view name) const {
  state_->CheckOpen();
  // Found by name whatever ShowHidden says, so a hidden "_" name is still returned.
  const auto ref = state_->content->FindBookmark(name);
  if (!ref) RaiseNoSuchMember();
  return std::make_shared<Bookmark>(state_, *ref->story, ref->id);
}

bool Bookmarks::Exists(std::string_view name) const {
  state_->CheckOpen();
  return state_->content->FindBookmark(name).has_value();
}

std::vector<std::shared_ptr<Bookmark>> Bookmarks::Items() const {
  std::vector<std::shared_ptr<Bookmark>> items;
  for (const Listed& item : ListByName(*state_))
    items.push_back(std::make_shared<Bookmark>(state_, *item.story, item.id));
  return items;
}

}  // namespace platform::word
