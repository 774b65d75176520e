#include "common/ExcelNameKind.h"

#include <string>
#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"

namespace common {

namespace {

struct Prefix {
  std::string_view text;
  ExcelNameKind kind;
};

// In the order they are tried; the first that matches decides.
constexpr Prefix kPrefixes[] = {
    {"QarnDestroy", kDestroy},
    {"QarnGroup", kGroup},
    {"QarnSubGroup", kSubGroup},
    {"QarnFiltersOnThisCell", kFiltersOnCell},
    {"'Qarn Duplicate of", kDuplicateSheet},
    {"QarnRows", kRows},
};

}  // namespace

ExcelNameKind ClassifyExcelName(const platform::excel::DefinedName& name) {
  std::string text;
  try {
    if (name.RefersToRange()->Row() == 0) return kNoRange;
    text = name.Name();
  } catch (const platform::automation::AutomationError&) {
    return kNoRange;
  }
  return ExcelNameKindOfText(text);
}

ExcelNameKind ExcelNameKindOfText(std::string_view text) {
  for (const auto& prefix : kPrefixes)
    if (text.starts_with(prefix.text)) return prefix.kind;
  return kField;
}

}  // namespace common
