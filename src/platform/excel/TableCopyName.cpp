/*
 * Tries each number from 2 as a suffix on the original name, cut to fit kMaxDefinedName, until
 * `claim` accepts the result.
 */
#include "platform/excel/TableCopyName.h"

#include "platform/automation/Text.h"
#include "platform/excel/CellAddress.h"
#include "platform/office/CellReferenceNames.h"

namespace platform::excel {

std::string CutForSuffix(std::string_view name, const std::string& suffix, std::size_t most) {
  return std::string(automation::LeftUtf16(name, most - suffix.size())) + suffix;
}

std::string CopiedTableName(std::string_view original,
                            const std::function<bool(const std::string&)>& claim) {
  for (long n = 2;; ++n) {
    std::string name = CutForSuffix(original, std::to_string(n), kMaxDefinedName);
    // Only a name that reads as a cell gets the underscore: "Tbl" gives "Tbl2", a cell, so "Tbl_2"
    // is tried instead.
    if (office::ReadsAsCellReference(name))
      name = CutForSuffix(original, "_" + std::to_string(n), kMaxDefinedName);
    if (claim(name)) return name;
  }
}

}  // namespace platform::excel
