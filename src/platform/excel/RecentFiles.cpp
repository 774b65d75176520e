/*
 * Keeps the list as a vector with the most recent name at index 0. Item maps a 1-based index onto
 * it, and Add removes every case-insensitive match before inserting at the front, so each name is
 * listed once.
 */
#include "platform/excel/RecentFiles.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"

namespace platform::excel {

std::string RecentFiles::Item(long index) const {
  if (index < 1 || index > Count()) automation::Raise(automation::err::kSubscriptOutOfRange);
  return files_[static_cast<std::size_t>(index - 1)];
}

void RecentFiles::Add(std::string_view name) {
  std::erase_if(files_,
                [&](const std::string& f) { return automation::EqualsIgnoreCase(f, name); });
  files_.insert(files_.begin(), std::string(name));
}

}  // namespace platform::excel
