#include "platform/excel/TableCopyName.h"

#include "platform/automation/Text.h"
#include "platform/excel/CellAddress.h"
#include "platform/office/CellReferenceNames.h"

namespace platform::excel {
namespace {

// `name` cut at a whole character so that it keeps within a name's length with `suffix` after it.
std::string WithSuffix(std::string_view name, const std::string& suffix) {
  return std::string(automation::LeftUtf16(name, kMaxDefinedName - suffix.size())) + suffix;
}

}  // namespace

std::string CopiedTableName(std::string_view original,
                            const std::function<bool(const std::string&)>& claim) {
  for (long n = 2;; ++n) {
    std::string name = WithSuffix(original, std::to_string(n));
    if (office::ReadsAsCellReference(name)) name = WithSuffix(original, "_" + std::to_string(n));
    if (claim(name)) return name;
  }
}

}  // namespace platform::excel
