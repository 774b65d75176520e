/*
 * Classifies a workbook Name by reading its range and its text through automation, then matching
 * the start of the text against a fixed table of prefixes. IsKeptExcelName uses that kind together
 * with a test for Excel's built-in Names. Automation errors from either read are caught, so the
 * classifiers give a kind or a yes/no answer rather than throwing.
 */
#include "common/ExcelNameKind.h"

#include <string>
#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"

namespace common {

namespace {

// One prefix and the kind that a Name beginning with it receives.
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

// Excel's own Names, as the workbook's Names list them (the file formats' "_xlnm." prefix taken
// off).
constexpr std::string_view kBuiltInNames[] = {"Print_Area", "Print_Titles", "_FilterDatabase"};
// A Name that starts with this prefix counts as built-in even when it is not in the list above,
// e.g. "_xlnm.Criteria"; letter case is ignored.
constexpr std::string_view kBuiltInPrefix = "_xlnm.";

}  // namespace

ExcelNameKind ClassifyExcelName(const platform::excel::DefinedName& name) {
  std::string text;
  try {
    // The range is read first, so a Name whose range is at row 0 is settled without reading its
    // text. A failure reading either the range or the name also gives kNoRange.
    if (name.RefersToRange()->Row() == 0) return kNoRange;
    text = name.Name();
  } catch (const platform::automation::AutomationError&) {
    return kNoRange;
  }
  return ExcelNameKindOfText(text);
}

// The test is a plain starts_with on the whole text, case sensitive. "'Qarn Duplicate of
// Data'!Total" matches because the quoted sheet comes first. Any text matching no prefix,
// including an empty one, is kField.
ExcelNameKind ExcelNameKindOfText(std::string_view text) {
  for (const auto& prefix : kPrefixes)
    if (text.starts_with(prefix.text)) return prefix.kind;
  return kField;
}

bool IsBuiltInExcelName(std::string_view text) {
  // Only the part after the last '!' is compared: "Sheet1!Print_Area" tests "Print_Area" and is
  // built-in.
  const auto mark = text.rfind('!');
  const std::string_view name = mark == std::string_view::npos ? text : text.substr(mark + 1);
  // A name shorter than the prefix cannot match, so only names at least that long compare their
  // first characters.
  if (name.size() >= kBuiltInPrefix.size() &&
      platform::automation::EqualsIgnoreCase(name.substr(0, kBuiltInPrefix.size()), kBuiltInPrefix))
    return true;
  for (const auto builtIn : kBuiltInNames)
    if (platform::automation::EqualsIgnoreCase(name, builtIn)) return true;
  return false;
}

bool IsKeptExcelName(const platform::excel::DefinedName& name) {
  // The structure kinds are kept without another read of the text; only kNoRange and kField go on
  // to the built-in test.
  switch (ClassifyExcelName(name)) {
    case kDestroy:
    case kGroup:
    case kSubGroup:
    case kFiltersOnCell:
    case kDuplicateSheet:
    case kRows:
      return true;
    case kNoRange:
    case kField:
      break;
  }
  bool builtIn = false;
  // builtIn becomes true only if the lambda runs to its end, so a name that cannot be read is not
  // kept.
  platform::automation::PassOver([&] { builtIn = IsBuiltInExcelName(name.Name()); });
  return builtIn;
}

}  // namespace common
