/*
 * Resolves tables through the sheet's file record on every call rather than keeping a list. Each
 * accessor rereads the table names, so a ListObject works only while a table of its name, in any
 * letter case, is still listed, and the collection reflects renames and deletions at once.
 */
#include "platform/excel/ListObjects.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

namespace platform::excel {
namespace {

// The sheet's tables' names, in order.
std::vector<std::string> TableNames(const Worksheet& sheet) {
  // A sheet without a file record has no tables: the list stays empty, Count is 0 and every Item
  // raises 9.
  std::vector<std::string> names;
  if (const auto& record = sheet.model().fileData)
    for (const FileData::Table& table : record->Tables()) names.push_back(table.name);
  return names;
}

}  // namespace

std::string ListObject::Name() const {
  // Returns the record's own spelling, so an object made from a name typed in other case reads as
  // the sheet writes it.
  for (const std::string& name : TableNames(*sheet_))
    if (automation::EqualsIgnoreCase(name, name_)) return name;
  automation::Raise(kExcelError, "Excel", "The table has been deleted.");
}

void ListObject::SetName(std::string_view name) {
  // Read first so that renaming a table already gone raises 1004 before the model is touched, and
  // the model is given the table's current spelling.
  const std::string current = Name();
  sheet_->workbook().model().RenameTable(sheet_->id(), current, name);
  // Kept only after RenameTable returns. If the model refuses the name, this object still follows
  // the old one.
  name_ = std::string(name);
}

long ListObjects::Count() const {
  return static_cast<long>(TableNames(*sheet_).size());
}

std::shared_ptr<ListObject> ListObjects::Item(const office::ItemKey& key) const {
  const std::vector<std::string> names = TableNames(*sheet_);
  if (!key.IsName()) {
    // Example: with three tables, indexes 0 and 4 raise 9, and index 3 gives names[2].
    if (key.index() < 1 || key.index() > static_cast<long>(names.size()))
      automation::Raise(automation::err::kSubscriptOutOfRange);
    return std::make_shared<ListObject>(sheet_, names[static_cast<std::size_t>(key.index() - 1)]);
  }
  // The first table whose name matches without regard to case is returned, under the record's
  // spelling.
  for (const std::string& name : names)
    if (automation::EqualsIgnoreCase(name, key.name()))
      return std::make_shared<ListObject>(sheet_, name);
  automation::Raise(automation::err::kSubscriptOutOfRange);
}

std::vector<std::shared_ptr<ListObject>> ListObjects::Items() const {
  std::vector<std::shared_ptr<ListObject>> items;
  for (const std::string& name : TableNames(*sheet_))
    items.push_back(std::make_shared<ListObject>(sheet_, name));
  return items;
}

}  // namespace platform::excel
