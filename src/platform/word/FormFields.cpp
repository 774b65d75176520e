/*
 * Form field objects hold a document's state, a story and a field id, and FormFieldRecord checks
 * on each access that the document is open and the id still names a form field. TextInput and
 * FormField read and change that record through the story, while renaming goes through
 * DocumentContent so the field's bookmark follows. FormFields lists the form fields in its scope,
 * recomputed on each call, and Add creates text form fields through the document content.
 */
#include "platform/word/FormFields.h"

#include "platform/automation/Collection.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Range.h"
#include "platform/word/WordErrors.h"

namespace platform::word {

const Story::Field& FormFieldRecord(const DocumentState& state, const Story& story, Story::Id id) {
  state.CheckOpen();
  const Story::Field* record = story.FindField(id);
  // A field that still exists but carries no form data is reported as deleted too.
  if (!record || !record->data.form) RaiseObjectDeleted();
  return *record;
}

// --- TextInput ----------------------------------------------------------------------------------

TextInput::TextInput(std::shared_ptr<DocumentState> state, Story& story, Story::Id id)
    : state_(std::move(state)), story_(&story), id_(id) {}

void TextInput::EditType(long type, std::optional<std::string> defaultText,
                         std::optional<std::string> format, std::optional<bool> enabled) {
  // Works on a copy: the record is checked before the type, so a closed or deleted field raises
  // before kBadParameter, and nothing is stored when the type is out of range.
  FieldData data = FormFieldRecord(*state_, *story_, id_).data;
  if (type < 0 || type > 5) RaiseBadParameter();
  // Only the values passed are changed; each omitted one keeps what the field had.
  data.form->textInput.type = type;
  if (defaultText) data.form->textInput.defaultText = *defaultText;
  if (format) data.form->textInput.format = *format;
  if (enabled) data.form->enabled = *enabled;
  story_->SetFieldData(id_, std::move(data));
  // The result is set after the data is stored, and only when a default text was passed; a call
  // with just a type leaves the shown result as it was.
  if (defaultText) story_->SetResult(id_, *defaultText);
}

long TextInput::Type() const {
  return FormFieldRecord(*state_, *story_, id_).data.form->textInput.type;
}

std::string TextInput::Default() const {
  return FormFieldRecord(*state_, *story_, id_).data.form->textInput.defaultText;
}

// --- FormField ----------------------------------------------------------------------------------

FormField::FormField(std::shared_ptr<DocumentState> state, Story& story, Story::Id id)
    : state_(std::move(state)), story_(&story), id_(id) {}

std::string FormField::Name() const {
  return FormFieldRecord(*state_, *story_, id_).data.form->name;
}

void FormField::SetName(std::string name) {
  // Checked first, so a closed or deleted field is reported before a bad name; an empty name skips
  // validation.
  FormFieldRecord(*state_, *story_, id_);
  // The name is the field's bookmark's: Word refuses what it would refuse as a bookmark.
  if (!name.empty() && !IsValidBookmarkName(name))
    RaiseWordError(wderr::kBadBookmarkName, "Bad bookmark name.");
  state_->content->RenameFormField(*story_, id_, std::move(name));
}

long FormField::Type() const {
  return FormFieldRecord(*state_, *story_, id_).data.type;
}

std::string FormField::Result() const {
  // The record is checked first, then the story reads the result from it.
  return story_->Result(FormFieldRecord(*state_, *story_, id_));
}

void FormField::SetResult(std::string_view text) {
  FormFieldRecord(*state_, *story_, id_);
  // The record check raises for a closed document or deleted field before the story is touched.
  story_->SetResult(id_, text);
}

std::shared_ptr<word::TextInput> FormField::TextInput() const {
  // The TextInput shares this field's state, story and id, so it sees later changes and fails the
  // same way once the field is gone.
  FormFieldRecord(*state_, *story_, id_);
  return std::make_shared<word::TextInput>(state_, *story_, id_);
}

void FormField::Select() {
  const Anchor& span = *FormFieldRecord(*state_, *story_, id_).span;
  state_->Select(*story_, span.start, span.end);
}

std::shared_ptr<word::Range> FormField::Range() const {
  const Anchor& span = *FormFieldRecord(*state_, *story_, id_).span;
  return std::make_shared<word::Range>(state_, *story_, span.start, span.end);
}

void FormField::Delete() {
  // A copy, as the record may go away with its characters.
  const Anchor span = *FormFieldRecord(*state_, *story_, id_).span;
  story_->Delete(span.start, span.end);
}

// --- FormFields ---------------------------------------------------------------------------------

std::vector<Story::Id> FormFields::Ids() const {
  const Story& story = scope_.Open();
  std::vector<Story::Id> ids;
  for (const auto& field : story.fields())
    if (field.data.form && scope_.Holds(field.span->start, field.span->end, false))
      ids.push_back(field.id);
  return ids;
}

long FormFields::Count() const {
  return static_cast<long>(Ids().size());
}

std::shared_ptr<FormField> FormFields::Item(long index) const {
  const auto ids = Ids();
  if (index < 1 || index > static_cast<long>(ids.size())) RaiseNoSuchMember();
  return std::make_shared<FormField>(scope_.state, *scope_.story,
                                     ids[static_cast<std::size_t>(index - 1)]);
}

std::shared_ptr<FormField> FormFields::Item(std::string_view name) const {
  // FindField cannot come back null here: each id was just collected from the same story.
  for (Story::Id id : Ids())
    if (automation::EqualsIgnoreCase(scope_.story->FindField(id)->data.form->name, name))
      return std::make_shared<FormField>(scope_.state, *scope_.story, id);
  RaiseNoSuchMember();
}

std::shared_ptr<FormField> FormFields::Add(const word::Range& range, long type) {
  scope_.Open();
  // A range of another document is refused by comparing the shared state pointers.
  if (range.state() != scope_.state)
    RaiseWordError(wderr::kBadParameter, "The range belongs to another document.");
  // The type is checked after the scope and the range, so a closed document or foreign range is
  // reported first.
  if (type != wdFieldFormTextInput) RaiseBadParameter();
  // The field goes into the range's story, which need not be the scope's story; the returned
  // object refers to that story.
  Story& story = range.story();
  const Story::Id id = scope_.state->content->AddTextFormField(story, range.Start(), range.End());
  return std::make_shared<FormField>(scope_.state, story, id);
}

std::vector<std::shared_ptr<FormField>> FormFields::Items() const {
  std::vector<std::shared_ptr<FormField>> items;
  for (Story::Id id : Ids())
    items.push_back(std::make_shared<FormField>(scope_.state, *scope_.story, id));
  return items;
}

}  // namespace platform::word
