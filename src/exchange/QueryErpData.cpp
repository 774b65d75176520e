/*
 * Fetches the ERP records a workbook asks for, gathering filter entries from its Names, the query
 * text and key from its custom document properties, and running the records library's request with
 * them. Reads that may fail are wrapped in PassOver and yield empty or missing results, not
 * errors. The query object lives in the process's shared ErpQueryProcedure, opened here and reset
 * and released by the batch-message callback when the ERP reports an error. Cancel checks surround
 * the request, and errors after the first progress report are shown and answered with False.
 */
#include "exchange/QueryErpData.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "common/TopMost.h"
#include "erp/DIVereve.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ErpCallError.h"
#include "exchange/records/RecordRequest.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace exchange::ExcelDataStorage {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::AutomationError;
using automation::ObjectRef;
using automation::PassOver;
using automation::Variant;

namespace {

// Matched case-sensitively at the start of each Name's name.
constexpr std::string_view kFilterCellPrefix = "QarnFiltersOnThisCell";
constexpr std::string_view kQueryString = "QueryString";
// Compared with documentMode to decide whether values go to the collection.
constexpr std::string_view kPerRecordMode = "1";

// Name & "|" & the cell's value as text; "" when the value cannot be read.
std::vector<std::string> FilterEntries(platform::system::Process& process,
                                       platform::excel::Workbook& workbook) {
  std::vector<std::string> entries;
  // The user's regional settings, so numbers and dates in filter cells are turned into text as the
  // user sees them.
  const auto& settings = process.machine().locale().Info();
  std::vector<std::shared_ptr<platform::excel::DefinedName>> names;
  PassOver([&] { names = workbook.Names()->Items(); });
  for (const auto& name : names) {
    std::string text;
    PassOver([&] { text = name->Name(); });
    // A Name whose name could not be read stays "" and is skipped here.
    if (!text.starts_with(kFilterCellPrefix)) continue;
    std::string entry;
    PassOver(
        [&] { entry = text + "|" + automation::CStr(name->RefersToRange()->Value(), settings); });
    entries.push_back(std::move(entry));
  }
  return entries;
}

// A QueryFilterList of the bridge holding the entries in order; steps that fail are passed over.
ObjectRef FilterList(platform::system::Process& process, const std::vector<std::string>& entries) {
  const auto* info = platform::bridge::FindInputListClass("QueryFilterList");
  ObjectRef list;
  PassOver([&] { list = process.machine().classes().CreateObject(info->clsid); });
  // A null list when the object could not be created; no entries are added and the caller gets no
  // filter list.
  if (!list) return list;
  const std::string add = platform::bridge::AddMethodOf(*info);
  for (const std::string& entry : entries)
    PassOver([&] {
      std::vector<Variant> argument{Variant(entry)};
      automation::CallByName(list, add, automation::CallKind::Method, argument);
    });
  return list;
}

// The value of a custom document property as text; nothing when the workbook lacks it.
std::optional<std::string> PropertyText(platform::office::DocumentProperties& properties,
                                        const std::string& name) {
  std::optional<std::string> text;
  // Takes the first property of exactly this name; a failure while searching leaves nothing, the
  // same as a missing property.
  PassOver([&] {
    for (const auto& property : properties.Items())
      if (property->Name() == name) {
        text = automation::CStr(property->Value());
        return;
      }
  });
  return text;
}

// For example, "QueryString" = "ab", "QueryString1" = "cd" and no "QueryString2" give "abcd";
// without "QueryString" the pieces start at "QueryString0".
std::string QueryText(platform::excel::Workbook& workbook) {
  std::shared_ptr<platform::office::DocumentProperties> properties;
  PassOver([&] { properties = workbook.CustomDocumentProperties(); });
  // Without readable custom properties the query text is empty.
  if (!properties) return {};
  std::string text;
  long piece = 0;
  if (const auto whole = PropertyText(*properties, std::string(kQueryString))) {
    text = *whole;
    piece = 1;
  }
  for (;; ++piece) {
    const auto next = PropertyText(*properties, std::string(kQueryString) + std::to_string(piece));
    if (!next) break;
    text += *next;
  }
  return text;
}

void ReportProgress(platform::system::Process& process, std::int32_t total, std::int32_t part) {
  forms::DefaultInstance<DocumentCreationPi>(process)->UpdateProgressIndicator(total, part);
}

}  // namespace

bool QueryErpData(platform::system::Process& process, platform::excel::Workbook& workbook,
                  records::PropertyCollectionRef& collection, Variant& blocks,
                  const std::string& documentMode) {
  auto& state = process.State<CellbarrowState>();
  // Entries are gathered whether or not a session is available.
  const std::vector<std::string> entries = FilterEntries(process, workbook);
  ObjectRef filterList;
  // Without an ERP session filterList stays null and is passed on as such.
  if (erp::DIVereve::EnsureErpSession(process)) filterList = FilterList(process, entries);
  try {
    ReportProgress(process, 100, 5);
    // A cancel here happens before any procedure is opened.
    if (state.CancelRequested) return false;
    const std::string queryText = QueryText(workbook);
    // A missing "Template" property raises and ends in the catch below.
    const std::string key =
        "@" + automation::CStr(workbook.CustomDocumentProperties()->Item("Template")->Value());

    records::OpenQueryProcedure(process, state.ErpQueryProcedure);
    records::RecordRequestCaller caller{
        .key = key,
        .queryText = queryText,
        .filterList = filterList,
        .queryProcedure = state.ErpQueryProcedure,
        .checkBatchMessage =
            [&](const std::string& message) {
              // An empty message lets the request go on to read the batch.
              if (message.empty()) return true;
              forms::MsgBox(process, message, forms::vbOKOnly);
              const auto& queryManager =
                  platform::bridge::ClassInfo(platform::bridge::ProcedureClass::QueryManager);
              // Reset before the reference is dropped, so the next request opens a fresh
              // procedure.
              state.ErpQueryProcedure->InvokeId(queryManager.reset, {});
              state.ErpQueryProcedure = nullptr;
              return false;
            },
    };
    records::RecordValues values;
    // The request's own False, for example after an error batch, returns without touching the
    // collection.
    if (!records::RunRecordRequest(process, caller, values, blocks)) return false;
    if (documentMode != kPerRecordMode) records::HandOverToCollection(values, collection);
    if (state.CancelRequested) return false;
    ReportProgress(process, 10, 1);
    return true;
  } catch (const AutomationError& error) {
    ShowErpCallError(process, error);
    // Without this the progress window would stay above the error box's owner after a failure.
    common::ResetTopMost(process.machine(),
                         forms::DefaultInstance<DocumentCreationPi>(process)->hWnd());
    return false;
  }
}

}  // namespace exchange::ExcelDataStorage
