/*
 * Writes workbook custom document properties, and each step runs inside PassOver.
 * StoreQueryStringProperties cuts the query text into pieces and writes each through
 * SetCustomDocumentProperty under a QueryString name. It then deletes higher-numbered pieces left
 * from earlier writes.
 */
#include "exchange/GeneralFunctions.h"

#include <cstddef>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/Workbook.h"
#include "platform/office/DocumentProperties.h"

namespace exchange::GeneralFunctions {

namespace automation = platform::automation;
namespace office = platform::office;
using automation::PassOver;

namespace {

// For example, a 600-character text gives pieces of 255, 255 and 90.
constexpr std::size_t kPieceLength = 255;

// Case-insensitive linear search; null means the workbook lacks the property.
std::shared_ptr<office::DocumentProperty> Find(office::DocumentProperties& properties,
                                               std::string_view name) {
  for (const auto& property : properties.Items())
    if (automation::EqualsIgnoreCase(property->Name(), name)) return property;
  return nullptr;
}

std::string PieceName(long index) {
  return "QueryString" + std::to_string(index);
}

}  // namespace

void SetCustomDocumentProperty(platform::excel::Workbook& workbook, std::string_view name,
                               const automation::Variant& value, long type) {
  PassOver([&] {
    const auto properties = workbook.CustomDocumentProperties();
    if (const auto existing = Find(*properties, name))
      existing->SetValue(value);
    else
      properties->Add(name, false, type, value);
  });
}

void StoreQueryStringProperties(platform::excel::Workbook& workbook,
                                const automation::Variant& queryText) {
  std::shared_ptr<office::DocumentProperties> properties;
  std::string rest;
  PassOver([&] {
    properties = workbook.CustomDocumentProperties();
    rest = automation::CStr(queryText);
  });
  // Only a failed fetch stops here. A failed conversion leaves rest empty, so the loop below
  // removes every piece from QueryString0.
  if (!properties) return;
  long index = 0;
  for (; !rest.empty(); ++index) {
    // A byte length of the prefix, so substr and erase cut at the same point.
    const std::size_t end = automation::LeftUtf16(rest, kPieceLength).size();
    const std::string piece = rest.substr(0, end);
    rest.erase(0, end);
    SetCustomDocumentProperty(workbook, PieceName(index), automation::Variant(piece),
                              office::msoPropertyTypeString);
  }
  // index equals the pieces written. Two written over four stored removes QueryString2 and
  // QueryString3, then stops at absent QueryString4.
  for (;; ++index) {
    std::shared_ptr<office::DocumentProperty> stale;
    PassOver([&] { stale = Find(*properties, PieceName(index)); });
    if (!stale) break;
    // A failed delete is passed over and the next index is still tried.
    PassOver([&] { stale->Delete(); });
  }
}

}  // namespace exchange::GeneralFunctions
