// One filter row as the ERP stores it for a template: the field it belongs to (group id and
// sequence), the condition's number within the field, its and/or and operator codes and its text
// as the ERP answers them, and whether the value is fixed (1) or taken from a cell (2).
#pragma once

#include <cstdint>
#include <string>

namespace erp {

struct StoredFilterRow {
  std::int32_t groupId = 0;
  std::int32_t sequence = 0;
  std::int32_t filterId = 0;
  std::string andOr;
  std::string filterType;
  std::string text;
  std::int32_t fixedValue = 0;
};

}  // namespace erp
