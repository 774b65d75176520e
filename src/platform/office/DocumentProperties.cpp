/*
 * Holds the custom properties as an ordered list of entries, each with a numeric id that is never
 * reused. A DocumentProperty keeps only the store and its id and looks the entry up again on every
 * call, so once the entry is removed each use raises kObjectDeleted. DocumentProperties hands each
 * property object its store and its `changed` callback. Add, SetValue and Delete run that callback
 * only after the store has been updated.
 */
#include "platform/office/DocumentProperties.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/office/OfficeErrors.h"

namespace platform::office {
namespace {

using automation::Variant;

// Counted in UTF-16 units (LeftUtf16, Utf16Length), not bytes. It limits both String values and
// names.
constexpr std::size_t kMaxTextLength = 255;

[[noreturn]] void RaiseDeleted() {
  automation::Raise(kObjectDeleted, "DocumentProperty", "The property has been deleted.");
}

}  // namespace

// Errors from the conversions pass through to the caller. Callers convert before they store, so a
// value that fails leaves the property as it was.
Variant ConvertPropertyValue(const Variant& value, long type) {
  switch (type) {
    case msoPropertyTypeNumber:
      return Variant(automation::CLng(value));
    case msoPropertyTypeBoolean:
      return Variant(automation::CBool(value));
    case msoPropertyTypeDate:
      return Variant(automation::CDate(value));
    case msoPropertyTypeString: {
      const std::string text = automation::CStr(value);
      // Longer text is cut to its first 255 units, not refused.
      return Variant(std::string(automation::LeftUtf16(text, kMaxTextLength)));
    }
    case msoPropertyTypeFloat:
      return Variant(automation::CDbl(value));
    default:
      automation::Raise(automation::err::kInvalidProcedureCall);
  }
}

// A name that matches in any letter case keeps that entry's id and place, so objects that already
// hold it see the new record. Only a new name gets a fresh id at the end.
void PropertyStore::Put(PropertyRecord record) {
  if (Entry* existing = Find(record.name)) {
    existing->record = std::move(record);
    return;
  }
  Append(std::move(record));
}

PropertyStore::Entry* PropertyStore::Find(std::string_view name) {
  for (auto& e : entries_)
    if (automation::EqualsIgnoreCase(e.record.name, name)) return &e;
  return nullptr;
}

PropertyStore::Entry* PropertyStore::FindId(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

std::uint64_t PropertyStore::Append(PropertyRecord record) {
  // Ids start at 1 and only grow, so a deleted property's id can never match one added later.
  const std::uint64_t id = nextId_++;
  entries_.push_back({id, std::move(record)});
  return id;
}

bool PropertyStore::Remove(std::uint64_t id) {
  // False when no entry had that id.
  return std::erase_if(entries_, [&](const Entry& e) { return e.id == id; }) > 0;
}

DocumentProperty::DocumentProperty(std::shared_ptr<PropertyStore> store, std::uint64_t id,
                                   std::function<void()> changed)
    : store_(std::move(store)), id_(id), changed_(std::move(changed)) {}

// The reference points into the vector and goes stale after any Append or Remove, so it is not
// kept across calls.
PropertyStore::Entry& DocumentProperty::Entry() const {
  PropertyStore::Entry* entry = store_->FindId(id_);
  if (!entry) RaiseDeleted();
  return *entry;
}

std::string DocumentProperty::Name() const {
  return Entry().record.name;
}

Variant DocumentProperty::Value() const {
  return Entry().record.value;
}

void DocumentProperty::SetValue(const Variant& value) {
  PropertyRecord& record = Entry().record;
  // If the conversion raises, the old value stays and `changed_` does not run. The property's type
  // never changes.
  record.value = ConvertPropertyValue(value, record.type);
  if (changed_) changed_();
}

long DocumentProperty::Type() const {
  return Entry().record.type;
}

bool DocumentProperty::LinkToContent() const {
  return Entry().record.linkToContent;
}

void DocumentProperty::Delete() {
  // Called only to raise when the property is already gone, so a second Delete raises instead of
  // calling `changed_` again.
  Entry();
  store_->Remove(id_);
  if (changed_) changed_();
}

DocumentProperties::DocumentProperties(std::shared_ptr<PropertyStore> store,
                                       std::function<void()> changed)
    : store_(std::move(store)), changed_(std::move(changed)) {}

long DocumentProperties::Count() const {
  return static_cast<long>(store_->entries().size());
}

std::shared_ptr<DocumentProperty> DocumentProperties::Wrap(std::uint64_t id) const {
  return std::make_shared<DocumentProperty>(store_, id, changed_);
}

// A missing name raises invalid procedure call, and an index out of range raises subscript out of
// range. With 3 properties, Item(0) and Item(4) both raise the latter.
std::shared_ptr<DocumentProperty> DocumentProperties::Item(const ItemKey& key) const {
  if (key.IsName()) {
    PropertyStore::Entry* entry = store_->Find(key.name());
    if (!entry) automation::Raise(automation::err::kInvalidProcedureCall);
    return Wrap(entry->id);
  }
  if (key.index() < 1 || key.index() > Count())
    automation::Raise(automation::err::kSubscriptOutOfRange);
  return Wrap(store_->entries()[static_cast<std::size_t>(key.index() - 1)].id);
}

std::shared_ptr<DocumentProperty> DocumentProperties::Add(std::string_view name, bool linkToContent,
                                                          long type, const Variant& value,
                                                          std::string_view linkSource) {
  // The duplicate check ignores letter case, so Add("author") fails while "Author" exists.
  if (name.empty() || automation::Utf16Length(name) > kMaxTextLength || store_->Find(name))
    automation::Raise(kMethodFailed, "DocumentProperties",
                      "Method 'Add' of object 'DocumentProperties' failed");
  PropertyRecord record;
  record.name = std::string(name);
  record.type = type;
  // Conversion comes before Append, so a bad type or value adds nothing.
  record.value = ConvertPropertyValue(value, type);
  record.linkToContent = linkToContent;
  record.linkSource = std::string(linkSource);
  const std::uint64_t id = store_->Append(std::move(record));
  if (changed_) changed_();
  return Wrap(id);
}

std::vector<std::shared_ptr<DocumentProperty>> DocumentProperties::Items() const {
  std::vector<std::shared_ptr<DocumentProperty>> items;
  // The list reflects the ids present at the time of the call.
  for (const auto& e : store_->entries()) items.push_back(Wrap(e.id));
  return items;
}

}  // namespace platform::office
