/*
 * Sends a filled workbook's records to the ERP. It reads the template name from the workbook's
 * "Template" property, loads that template's definition and collects its groups, and stops with a
 * message when a field has lost its Name or there is nothing to save. It then builds the record
 * arrays, typed by reference, holds records back and sends the rest; messages and records receive
 * the send's results. Progress is reported at 2, 6 and 9 of 10, with a cancel checked after the
 * first two. An automation error ends the save with a critical message and false.
 */
#include <algorithm>
#include <utility>

#include "common/TextLoader.h"
#include "erp/QarnProtocol.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/QarnDataStorage.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/Workbook.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Process.h"

namespace exchange::QarnDataStorage {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;

namespace {

constexpr long kTextSendingRecords = 117;
constexpr long kTextNothingToSave = 129;
constexpr long kTextUnnamedFields = 1120;

std::string TemplateOf(platform::excel::Workbook& workbook) {
  return automation::CStr(workbook.CustomDocumentProperties()->Item("Template")->Value());
}

// Reference (trimmed, without letter case) -> its type; a reference named twice raises 457.
void BuildReferenceTypes(const TemplateDefinition& definition, automation::Collection& types) {
  // Index i pairs the two lists, so referenceTypes must hold an entry for every reference; keys
  // are trimmed by TrimBlanks.
  for (std::size_t i = 0; i < definition.references.size(); ++i)
    types.Add(Variant(definition.referenceTypes[i]), erp::TrimBlanks(definition.references[i]));
}

// The fields that lost their Names, a line per sheet: "Customers: CustomerName, CustomerLimit".
std::string UnnamedFieldsText(platform::system::Process& process,
                              const std::vector<UnnamedField>& unnamed) {
  // A vector with a linear find keeps sheets in the order they first appear. For example,
  // (Customers, A), (Orders, B), (Customers, C) gives "Customers: A, C" then "Orders: B".
  std::vector<std::pair<std::string, std::string>> sheets;
  for (const UnnamedField& field : unnamed) {
    auto sheet =
        std::ranges::find(sheets, field.sheet, &std::pair<std::string, std::string>::first);
    if (sheet == sheets.end())
      sheets.emplace_back(field.sheet, field.reference);
    else
      sheet->second += ", " + field.reference;
  }
  std::string lines;
  for (const auto& [sheet, fields] : sheets)
    lines += (lines.empty() ? "" : "\n") + sheet + ": " + fields;
  // The joined lines take the place of "%s" in the resource text.
  return automation::Replace(common::GetResourceString(process, kTextUnnamedFields), "%s", lines);
}

}  // namespace

bool SaveWorkbookToErp(platform::system::Process& process,
                       const automation::ObjectVariable<platform::excel::Workbook>& book,
                       std::vector<std::string>& messages, std::vector<std::int32_t>& records) {
  auto& state = process.State<CellbarrowState>();
  // Cleared first, so records held back by an earlier save never make this save's result true when
  // nothing is sent.
  state.HeldBackRecords.clear();
  try {
    platform::excel::Workbook& workbook = *book;
    std::string templateName = TemplateOf(workbook);
    TemplateDefinition definition;
    if (!GetTemplateDefinition(process, templateName, definition)) return false;
    GroupList groups;
    GroupMap map;
    std::vector<UnnamedField> unnamed;
    if (!CollectGroupFields(process, workbook, definition, groups, map, unnamed)) return false;
    if (!unnamed.empty()) {
      ServerMsgBox(process, UnnamedFieldsText(process, unnamed), forms::vbExclamation);
      return false;
    }
    if (groups.empty()) {
      ServerMsgBox(process, common::GetResourceString(process, kTextNothingToSave),
                   forms::vbInformation);
      return false;
    }
    ReportFillProgress(process, 10, 2);
    if (state.CancelRequested) return false;
    automation::Collection referenceTypes;
    BuildReferenceTypes(definition, referenceTypes);
    RecordArrays arrays;
    // When the user cancelled or BuildRecordArrays returned 0, HoldBackRecords is skipped;
    // otherwise its result replaces the count that decides whether anything is sent.
    std::int32_t longest =
        BuildRecordArrays(process, workbook, groups, map, referenceTypes, arrays);
    if (!state.CancelRequested && longest != 0)
      longest = HoldBackRecords(process, workbook, groups, map, arrays);
    forms::DefaultInstance<DocumentCreationPi>(process)->Label1.SetCaption(
        common::GetResourceString(process, kTextSendingRecords));
    ReportFillProgress(process, 10, 6);
    if (state.CancelRequested) return false;
    // Destroy flags are stored even when nothing is sent.
    state.RecordDestroyFlags = arrays.destroyFlags;
    // Records kept back with nothing else to send: the save still has its lines to show.
    if (longest == 0) return !state.HeldBackRecords.empty();
    templateName = TemplateOf(workbook);
    // Fills messages and records; the caller hands them on only when this returns true.
    if (!SendRecordsToErp(process, templateName, longest, arrays, messages, records)) return false;
    ReportFillProgress(process, 10, 9);
    return true;
  } catch (const automation::AutomationError& error) {
    ServerMsgBox(process, error.description(), forms::vbCritical);
    return false;
  }
}

}  // namespace exchange::QarnDataStorage
