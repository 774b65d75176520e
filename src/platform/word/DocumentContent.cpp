/*
 * Holds a document's stories, with the main story always first, together with custom properties,
 * the attached template, command bars, origin, page setup and creation data. Each story's change
 * notice forwards to a single changed_ callback. Bookmark lookups search the stories in the order
 * they were added. Form field insertion builds a fragment of field characters plus a bookmark of
 * the same name and pastes it with a name check that covers the whole document. Clone copies all
 * of this into a new content object.
 */
#include "platform/word/DocumentContent.h"

#include "platform/automation/Collection.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/WordErrors.h"

namespace platform::word {

DocumentContent::DocumentContent() : properties_(std::make_shared<office::PropertyStore>()) {
  // The main story is added first; MainStory and Clone rely on stories_.front() being it.
  AddStory(wdMainTextStory);
}

Story* DocumentContent::FindStory(long storyType) {
  for (auto& story : stories_)
    if (story->type() == storyType) return story.get();
  return nullptr;
}

Story& DocumentContent::AddStory(long storyType) {
  stories_.push_back(std::make_unique<Story>(storyType));
  // changed_ is read when a change happens, not when the story is added, so a callback set later
  // still gets every notice.
  stories_.back()->OnChange([this] {
    if (changed_) changed_();
  });
  return *stories_.back();
}

std::vector<Story*> DocumentContent::Stories() {
  std::vector<Story*> stories;
  for (auto& story : stories_) stories.push_back(story.get());
  return stories;
}

std::vector<const Story*> DocumentContent::Stories() const {
  std::vector<const Story*> stories;
  for (const auto& story : stories_) stories.push_back(story.get());
  return stories;
}

std::optional<DocumentContent::BookmarkRef> DocumentContent::FindBookmark(std::string_view name) {
  // The first story in the order they were added wins when several stories hold the name.
  for (auto& story : stories_)
    if (const Story::Bookmark* bookmark = story->FindBookmark(name))
      return BookmarkRef{story.get(), bookmark->id};
  return std::nullopt;
}

// A name counts as used if any story has a bookmark of it or a form field named the same, with
// case ignored.
bool DocumentContent::NameUsed(std::string_view name) {
  if (FindBookmark(name)) return true;
  for (auto& story : stories_)
    for (const auto& field : story->fields())
      if (field.data.form && automation::EqualsIgnoreCase(field.data.form->name, name)) return true;
  return false;
}

std::string DocumentContent::NextFormFieldName() {
  // Returns the first free "TextN": with Text1 and Text2 used, it gives "Text3".
  for (long n = 1;; ++n) {
    std::string name = "Text" + std::to_string(n);
    if (!NameUsed(name)) return name;
  }
}

Story::Id DocumentContent::AddTextFormField(Story& story, long start, long end) {
  // The tracked span survives the Delete, so its start afterwards is where the field goes.
  const auto where = story.Track(start, end);
  story.Delete(start, end);
  const long pos = where->start;
  if (story.InsideField(pos))
    RaiseWordError(wderr::kNotAvailable, "A form field cannot be inserted inside a field.");
  const std::string name = NextFormFieldName();
  Fragment fragment;
  // Field begin, the code " FORMTEXT ", separator, the blank result, and field end, in that order.
  fragment.characters = std::string(1, kFieldBegin) + " FORMTEXT " + kFieldSeparator +
                        std::string(kBlankFormFieldResult) + kFieldEnd;
  FieldData data;
  data.type = wdFieldFormTextInput;
  data.form = FormFieldData{name, {}, true};
  // The field and its bookmark both cover the whole fragment, from 0 to its length, and the
  // bookmark carries the field's name.
  fragment.fields.push_back({0, fragment.Length(), std::move(data)});
  fragment.bookmarks.push_back({0, fragment.Length(), name});
  const Story::Span span = Paste(story, pos, fragment);
  // The new field is found by its start at the pasted span; if no field starts there, this raises
  // kCommandFailed.
  for (const auto& field : story.fields())
    if (field.span->start == span.start) return field.id;
  RaiseWordError(wderr::kCommandFailed, "The form field could not be inserted.");
}

void DocumentContent::RenameFormField(Story& story, Story::Id id, std::string name) {
  const Story::Field* field = story.FindField(id);
  if (!field || !field->data.form) return;
  const long start = field->span->start, end = field->span->end;
  // The old name's bookmark is removed only if it covers exactly the field; a bookmark of that
  // name elsewhere stays.
  if (const Story::Bookmark* own = story.FindBookmark(field->data.form->name);
      own && own->span->start == start && own->span->end == end)
    story.RemoveBookmark(own->id);
  if (!name.empty()) {
    // Any bookmark already holding the new name is removed first, so the name moves onto the
    // field; an empty name leaves the field with no bookmark.
    if (const auto other = FindBookmark(name)) other->story->RemoveBookmark(other->id);
    story.AddBookmark(name, start, end);
  }
  // The field's data is copied, renamed and written back through SetFieldData.
  FieldData data = story.FindField(id)->data;
  data.form->name = std::move(name);
  story.SetFieldData(id, std::move(data));
}

Story::Span DocumentContent::Paste(Story& story, long pos, const Fragment& fragment) {
  // The predicate tells Insert whether a bookmark name is already taken anywhere in the document,
  // not only in this story.
  return story.Insert(pos, fragment,
                      [this](std::string_view name) { return FindBookmark(name).has_value(); });
}

Story::Span DocumentContent::PasteToEnd(Story& story, long start, const Fragment& fragment) {
  return story.ReplaceToEnd(
      start, fragment, [this](std::string_view name) { return FindBookmark(name).has_value(); });
}

std::unique_ptr<DocumentContent> DocumentContent::Clone() const {
  auto copy = std::make_unique<DocumentContent>();
  for (const auto& story : stories_) {
    // The first story loads into the copy's main story made by its constructor; every other story
    // is added by its type.
    Story& into = story == stories_.front() ? copy->MainStory() : copy->AddStory(story->type());
    into.Load(story->Snapshot());
    into.SetSource(story->source(), story->AsRead());
  }
  *copy->properties_ = *properties_;
  copy->attachedTemplate_ = attachedTemplate_;
  copy->commandBars_ = commandBars_;
  copy->origin_ = origin_;
  copy->pageSetup_ = pageSetup_;
  copy->created_ = created_;
  return copy;
}

}  // namespace platform::word
