// Custom document properties of a document, template or workbook (CustomDocumentProperties).
//
// The stored list (PropertyStore) is plain data, in the order the properties were added, so that a
// file reader or writer can fill and read it. DocumentProperties and DocumentProperty are the
// objects callers see: names compare without regard to letter case, a missing name raises 5, Add
// of a name that exists fails, and a property object whose property was deleted raises on use.
// Values are kept in their property's type: Number a Long, Boolean, Date, String (at most 255
// characters), Float a Double.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/office/ItemKey.h"

namespace platform::office {

// MsoDocProperties.
inline constexpr long msoPropertyTypeNumber = 1;
inline constexpr long msoPropertyTypeBoolean = 2;
inline constexpr long msoPropertyTypeDate = 3;
inline constexpr long msoPropertyTypeString = 4;
inline constexpr long msoPropertyTypeFloat = 5;

struct PropertyRecord {
  std::string name;
  long type = msoPropertyTypeString;
  automation::Variant value;
  bool linkToContent = false;
  std::string linkSource;
};

// A value converted to a property type (13 when it does not convert, 5 for an unknown type).
automation::Variant ConvertPropertyValue(const automation::Variant& value, long type);

class PropertyStore {
 public:
  struct Entry {
    std::uint64_t id;
    PropertyRecord record;
  };

  // Appends a record as it stands (a file reader); replaces one of the same name.
  void Put(PropertyRecord record);
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry>& entries() { return entries_; }
  Entry* Find(std::string_view name);
  Entry* FindId(std::uint64_t id);
  std::uint64_t Append(PropertyRecord record);
  bool Remove(std::uint64_t id);

 private:
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

class DocumentProperty : public automation::Object {
 public:
  DocumentProperty(std::shared_ptr<PropertyStore> store, std::uint64_t id,
                   std::function<void()> changed);
  std::string TypeName() const override { return "DocumentProperty"; }

  std::string Name() const;
  automation::Variant Value() const;
  // Converted to the property's type.
  void SetValue(const automation::Variant& value);
  long Type() const;
  bool LinkToContent() const;
  void Delete();

 private:
  PropertyStore::Entry& Entry() const;

  std::shared_ptr<PropertyStore> store_;
  std::uint64_t id_;
  std::function<void()> changed_;
};

class DocumentProperties : public automation::Object {
 public:
  // `changed` runs after every change (the document is then no longer saved).
  DocumentProperties(std::shared_ptr<PropertyStore> store, std::function<void()> changed);
  std::string TypeName() const override { return "DocumentProperties"; }

  long Count() const;
  // By 1-based index (9 when out of range) or by name (5 when missing).
  std::shared_ptr<DocumentProperty> Item(const ItemKey& key) const;
  // Add(Name, LinkToContent, Type, Value, LinkSource): fails (kMethodFailed) when the name exists
  // or is empty; the value is converted to the type.
  std::shared_ptr<DocumentProperty> Add(std::string_view name, bool linkToContent, long type,
                                        const automation::Variant& value,
                                        std::string_view linkSource = {});
  // For Each, in order of addition.
  std::vector<std::shared_ptr<DocumentProperty>> Items() const;

  const std::shared_ptr<PropertyStore>& store() const { return store_; }

 private:
  std::shared_ptr<DocumentProperty> Wrap(std::uint64_t id) const;

  std::shared_ptr<PropertyStore> store_;
  std::function<void()> changed_;
};

}  // namespace platform::office
