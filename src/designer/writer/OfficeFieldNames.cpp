/*
 * Decides whether a name is already used in the open Word document or Excel workbook, and builds
 * new Office field names from a field's text. Letters and digits are filtered out of the text and
 * the result is cut to length. A "Field" prefix is added where Office or the workbook server would
 * reject or misread the name. Numbers are then appended until FieldNameExists, the chosen-field
 * tags and the registered names all report the name free.
 */
#include "designer/writer/OfficeFieldNames.h"

#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/forms/ListView.h"
#include "platform/office/CellReferenceNames.h"
#include "platform/system/Process.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"

namespace designer::writer {

using platform::automation::AutomationError;
using platform::automation::EqualsIgnoreCase;

namespace {

constexpr std::size_t kMinBaseLength = 4;
constexpr std::string_view kFallback = "Field";

// The beginnings of the Names the system gives its own ranges in a workbook.
constexpr std::string_view kReservedPrefixes[] = {"QarnDestroy", "QarnGroup", "QarnSubGroup",
                                                  "QarnFiltersOnThisCell", "QarnRows"};

bool IsAsciiLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool BeginsReserved(std::string_view name) {
  for (const auto prefix : kReservedPrefixes)
    if (name.size() >= prefix.size() && EqualsIgnoreCase(name.substr(0, prefix.size()), prefix))
      return true;
  return false;
}

// Names Word refuses (a digit first); under both applications' rule also names Excel refuses and
// names the workbook server would read as its own.
bool NeedsPrefix(std::string_view base, NameRule rule) {
  // Callers pass at least four characters, so front() always has a character to read.
  if (base.front() >= '0' && base.front() <= '9') return true;
  return rule == NameRule::WordAndExcel &&
         (platform::office::ReadsAsCellReference(base) || BeginsReserved(base));
}

bool TagTaken(const platform::forms::ListItemsCollection& chosenFields, std::string_view name) {
  for (const auto* item : chosenFields.All()) {
    const auto& tag = item->Tag();
    // An item without a tag compares as "", so an empty candidate is taken as soon as any item
    // lacks a tag.
    const std::string text = tag.IsEmpty() ? std::string() : platform::automation::CStr(tag);
    if (EqualsIgnoreCase(text, name)) return true;
  }
  return false;
}

bool Registered(platform::system::Process& process, std::string_view name) {
  // A null RegisteredNames collection means no name counts as registered.
  const auto& registered = process.State<model::StagingArrays>().RegisteredNames;
  return registered && registered->Contains(name);
}

}  // namespace

bool FieldNameExists(platform::system::Process& process, std::string_view name) {
  const auto& context = process.State<model::DesignerContext>();
  try {
    if (context.HostKind == model::kWord) return context.WordDocument->Bookmarks()->Exists(name);
    // Item throws when the Name is absent, so getting past it means the workbook holds the name.
    context.ExcelWorkbook->Names()->Item(name);
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

std::string MakeUniqueFieldName(platform::system::Process& process,
                                const platform::forms::ListItemsCollection& chosenFields,
                                std::string_view /*key*/, std::string_view text, NameRule rule) {
  std::string candidate;
  for (const char c : text) {
    // Other characters are skipped rather than counted, so "Customer no. 12" gives "Customerno12".
    if (candidate.size() == kMaxOfficeFieldName) break;
    if (IsAsciiLetterOrDigit(c)) candidate += c;
  }
  std::size_t prefixLength = candidate.size();
  if (candidate.size() < kMinBaseLength) {
    candidate.clear();
  } else if (NeedsPrefix(candidate, rule)) {
    // "2ndaddress" becomes "Field2ndaddress", exactly 15 characters; prefixLength covers the whole
    // result, so numbers are appended after the prefix.
    candidate = (std::string(kFallback) + candidate).substr(0, kMaxOfficeFieldName);
    prefixLength = candidate.size();
  }

  try {
    for (long counter = 1;; ++counter) {
      if (!FieldNameExists(process, candidate) && !TagTaken(chosenFields, candidate) &&
          !Registered(process, candidate))
        return candidate;
      const std::string number = std::to_string(counter);
      // A 15-character name with counter 1 keeps 13 characters plus "1", 14 in all; from counter
      // 10 on, 12 plus two digits.
      if (prefixLength + number.size() + 1 > kMaxOfficeFieldName)
        prefixLength = kMaxOfficeFieldName - (number.size() + 1);
      // An empty candidate that is taken jumps straight to "Field1"; "Field" alone is never tried.
      if (candidate.empty()) {
        candidate = kFallback;
        prefixLength = kFallback.size();
      }
      candidate = candidate.substr(0, prefixLength) + number;
    }
  } catch (const AutomationError&) {
    // A lookup that throws ends the search with the current candidate, which has not been checked
    // yet.
    return candidate;
  }
}

}  // namespace designer::writer
