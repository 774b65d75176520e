/*
 * Field and Fields address a field by its story and id rather than by position. Each Field call
 * looks the record up again and reports kObjectDeleted once the field is gone. Fields recomputes
 * the ids in its scope on every Count, Item and Items call.
 */
#include "platform/word/Fields.h"

#include "platform/word/WordErrors.h"

namespace platform::word {

Field::Field(std::shared_ptr<DocumentState> state, Story& story, Story::Id id)
    : state_(std::move(state)), story_(&story), id_(id) {}

const Story::Field& Field::Record() const {
  state_->CheckOpen();
  const Story::Field* record = story_->FindField(id_);
  if (!record) RaiseObjectDeleted();
  return *record;
}

long Field::Index() const {
  // Called only for its checks: a closed document or deleted field raises before counting, so the
  // loop finds the id.
  Record();
  long index = 1;
  for (const auto& field : story_->fields()) {
    if (field.id == id_) break;
    ++index;
  }
  return index;
}

long Field::Type() const {
  return Record().data.type;
}

void Field::Delete() {
  // Copied, since deleting the characters can remove the record this span belongs to.
  const Anchor span = *Record().span;
  story_->Delete(span.start, span.end);
}

std::vector<Story::Id> Fields::Ids() const {
  const Story& story = scope_.Open();
  std::vector<Story::Id> ids;
  for (const auto& field : story.fields())
    if (scope_.Holds(field.span->start, field.span->end, false)) ids.push_back(field.id);
  return ids;
}

long Fields::Count() const {
  return static_cast<long>(Ids().size());
}

std::shared_ptr<Field> Fields::Item(long index) const {
  // Index 1 is the first field in the scope, not in the story, so it can differ from that field's
  // Index.
  const auto ids = Ids();
  if (index < 1 || index > static_cast<long>(ids.size())) RaiseNoSuchMember();
  return std::make_shared<Field>(scope_.state, *scope_.story,
                                 ids[static_cast<std::size_t>(index - 1)]);
}

std::vector<std::shared_ptr<Field>> Fields::Items() const {
  std::vector<std::shared_ptr<Field>> items;
  for (Story::Id id : Ids())
    items.push_back(std::make_shared<Field>(scope_.state, *scope_.story, id));
  return items;
}

}  // namespace platform::word
