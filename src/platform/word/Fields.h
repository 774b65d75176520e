// Fields of a story or of a span, in the order of their begin marks.
#pragma once

#include <memory>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/word/StoryScope.h"

namespace platform::word {

class Field : public automation::Object {
 public:
  Field(std::shared_ptr<DocumentState> state, Story& story, Story::Id id);
  std::string TypeName() const override { return "Field"; }

  // The field's 1-based position among all fields of its story.
  long Index() const;
  long Type() const;
  // Deletes the field's characters; a form field's bookmark goes with it.
  void Delete();

 private:
  const Story::Field& Record() const;

  std::shared_ptr<DocumentState> state_;
  Story* story_;
  Story::Id id_;
};

class Fields : public automation::Object {
 public:
  explicit Fields(StoryScope scope) : scope_(std::move(scope)) {}
  std::string TypeName() const override { return "Fields"; }

  long Count() const;
  std::shared_ptr<Field> Item(long index) const;  // kNoSuchMember out of range
  std::vector<std::shared_ptr<Field>> Items() const;

 private:
  std::vector<Story::Id> Ids() const;

  StoryScope scope_;
};

}  // namespace platform::word
