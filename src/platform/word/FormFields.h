// Form fields of a story or of a span, in document order. A text form field is a field whose
// code is FORMTEXT; its name is the name of the bookmark over it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/word/StoryScope.h"

namespace platform::word {

class Range;

class TextInput : public automation::Object {
 public:
  TextInput(std::shared_ptr<DocumentState> state, Story& story, Story::Id id);
  std::string TypeName() const override { return "TextInput"; }

  // Type 0 (wdRegularText) to 5; a default text also becomes the field's result.
  void EditType(long type, std::optional<std::string> defaultText = {},
                std::optional<std::string> format = {}, std::optional<bool> enabled = {});
  long Type() const;
  std::string Default() const;

 private:
  std::shared_ptr<DocumentState> state_;
  Story* story_;
  Story::Id id_;
};

class FormField : public automation::Object {
 public:
  FormField(std::shared_ptr<DocumentState> state, Story& story, Story::Id id);
  std::string TypeName() const override { return "FormField"; }

  std::string Name() const;
  // Renames the field and its bookmark (see DocumentContent::RenameFormField); kBadBookmarkName
  // for a name Word does not allow as a bookmark.
  void SetName(std::string name);
  long Type() const;
  std::string Result() const;
  void SetResult(std::string_view text);
  std::shared_ptr<word::TextInput> TextInput() const;
  // Selects the whole field.
  void Select();
  std::shared_ptr<word::Range> Range() const;
  // Deletes the field and its bookmark.
  void Delete();

 private:
  std::shared_ptr<DocumentState> state_;
  Story* story_;
  Story::Id id_;
};

class FormFields : public automation::Object {
 public:
  explicit FormFields(StoryScope scope) : scope_(std::move(scope)) {}
  std::string TypeName() const override { return "FormFields"; }

  long Count() const;
  // By 1-based index, or by name (the first in document order, letter case ignored);
  // kNoSuchMember when there is none.
  std::shared_ptr<FormField> Item(long index) const;
  std::shared_ptr<FormField> Item(std::string_view name) const;
  // A form field at the range, replacing what it covered. Only wdFieldFormTextInput is made.
  std::shared_ptr<FormField> Add(const word::Range& range, long type);
  std::vector<std::shared_ptr<FormField>> Items() const;

 private:
  std::vector<Story::Id> Ids() const;

  StoryScope scope_;
};

// The record of a form field that still exists (kObjectDeleted otherwise).
const Story::Field& FormFieldRecord(const DocumentState& state, const Story& story, Story::Id id);

}  // namespace platform::word
