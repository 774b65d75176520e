/*
 * Reads a template's definition from the ERP and sends a workbook's records back to it, each as
 * one procedure call on its own object inside RunQarnRoutine. GetTemplateDefinition passes the
 * template name by reference, reads it back and fills seven parallel definition columns row by
 * row. SendRecordsToErp builds the five input lists before the routine runs, so a length overflow
 * stops it before any call. Both turn an AutomationError into ShowErpCallError and False, and
 * their progress and cancel checks use the process's shared state.
 */
#include "exchange/QarnDataStorage.h"

#include <span>

#include "erp/QarnProtocol.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ErpCallError.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace exchange::QarnDataStorage {

namespace automation = platform::automation;
namespace bridge = platform::bridge;
using automation::AutomationError;
using automation::ObjectRef;
using automation::Variant;

namespace {

// Procedure numbers handed to CallByReference; the argument lists built below must match each
// procedure's parameter order.
constexpr long kSaveRecords = 133;
constexpr long kReadTemplateDefinition = 148;

// Each call has a procedure object of its own; every error reaches the call's own handler.
constexpr erp::QarnVariation kOwnCall{.ownObject = true, .raiseErrors = true};

// Drives the shared progress window as `part` of `total`; only the definition read reports here.
void ReportProgress(platform::system::Process& process, std::int32_t total, std::int32_t part) {
  platform::forms::DefaultInstance<DocumentCreationPi>(process)->UpdateProgressIndicator(total,
                                                                                         part);
}

// Reads the definition's columns after the call has returned; every column is read at the same
// index, so all seven get the same row count, taken from the groups table.
void ReadDefinitionRows(erp::QarnCall& call, TemplateDefinition& definition) {
  using automation::CLng;
  using automation::CStr;
  const erp::QarnTable references = call.Table("getTreference");
  const erp::QarnTable referenceTypes = call.Table("getTreftypes");
  const erp::QarnTable repeating = call.Table("getTrepeating");
  const erp::QarnTable groups = call.Table("getTgroup");
  const erp::QarnTable directions = call.Table("getTdirection");
  const erp::QarnTable keyFlags = call.Table("getTindex");
  const erp::QarnTable groupByFlags = call.Table("getTgroupby");
  const std::int16_t rows = groups.Size("sizeLong_tgroup");
  // The columns are sized 0 to n - 1 before they are read: no rows cannot be sized.
  if (rows <= 0)
    automation::Raise(automation::err::kSubscriptOutOfRange, call.process().app().exeName);
  // Cleared only after the row count passed its check, so a count of zero raises and leaves the
  // caller's definition untouched; an error inside the loop leaves it partly filled.
  definition = TemplateDefinition{};
  for (std::int16_t k = 0; k < rows; ++k) {
    definition.references.push_back(CStr(references.At("getString_treferenceAt", k)));
    definition.referenceTypes.push_back(CLng(referenceTypes.At("getLong_treftypesAt", k)));
    definition.repeating.push_back(CStr(repeating.At("getLong_trepeatingAt", k)));
    definition.groups.push_back(CLng(groups.At("getLong_tgroupAt", k)));
    definition.directions.push_back(CStr(directions.At("getString_tdirectionAt", k)));
    definition.keyFlags.push_back(CLng(keyFlags.At("getLong_tindexAt", k)));
    definition.groupByFlags.push_back(CLng(groupByFlags.At("getLong_tgroupbyAt", k)));
  }
}

// The protocol counts a list's entries with a 16-bit integer: 6 for a list it cannot walk.
void CheckListLength(std::size_t entries) {
  // The conversion is done only for its range check: 40000 entries overflow the 16-bit CInt and
  // raise, while 32767 passes and the result is discarded.
  automation::CInt(Variant(static_cast<double>(entries)));
}

template <class T, class Convert>
std::vector<Variant> Entries(const std::vector<T>& values, Convert convert) {
  std::vector<Variant> entries;
  entries.reserve(values.size());
  for (const auto& value : values) entries.emplace_back(convert(value));
  return entries;
}

// The five lists in the order the ERP takes them.
std::vector<ObjectRef> FillRecordLists(platform::system::Process& process,
                                       const RecordArrays& arrays) {
  // Every list is checked before the first one is created, so an overflow ends the save before any
  // list object exists.
  for (std::size_t entries :
       {arrays.fieldCounts.size(), arrays.recordCounts.size(), arrays.references.size(),
        arrays.values.size(), arrays.destroyFlags.size()})
    CheckListLength(entries);
  // Identity converter: integers and strings already make Variants as they stand; only values and
  // flags need their own conversion.
  const auto same = [](const auto& value) { return value; };
  std::vector<ObjectRef> lists;
  lists.push_back(
      erp::NewInputList(process, "InputList_tnumberoffields", Entries(arrays.fieldCounts, same)));
  lists.push_back(
      erp::NewInputList(process, "InputList_tnumberofrecords", Entries(arrays.recordCounts, same)));
  lists.push_back(
      erp::NewInputList(process, "InputList_treferences", Entries(arrays.references, same)));
  lists.push_back(erp::NewInputList(process, "InputList_tqarnvalue",
                                    Entries(arrays.values, EncodeValueForErp)));
  // Automation Booleans: true -1, false 0.
  lists.push_back(
      erp::NewInputList(process, "InputList_tdestroy",
                        Entries(arrays.destroyFlags, [](bool flag) { return Variant(flag); })));
  // Order matters: these lists follow the name and length in the argument vector.
  return lists;
}

}  // namespace

bool GetTemplateDefinition(platform::system::Process& process, std::string& templateName,
                           TemplateDefinition& definition) {
  try {
    erp::RunQarnRoutine(process, kOwnCall, [&](erp::QarnCall& call) {
      std::vector<Variant> args{Variant(templateName)};
      call.CallByReference(kReadTemplateDefinition, args);
      // The procedure may rewrite the name; its by-reference slot is read back into the caller's
      // string.
      templateName = automation::CStr(args[0]);
      ReadDefinitionRows(call, definition);
      return true;
    });
    // Progress is reported only after the call and the row read succeeded.
    ReportProgress(process, 10, 1);
  } catch (const AutomationError& error) {
    ShowErpCallError(process, error);
    return false;
  }
  // A successful read still fails when the user cancelled meanwhile, so the caller stops before
  // saving.
  return !process.State<CellbarrowState>().CancelRequested;
}

// For example, "a\nb" becomes "a*|#b", five characters; a carriage return before the line feed is
// kept as it is.
std::string EncodeValueForErp(const std::string& value) {
  std::string encoded;
  encoded.reserve(value.size());
  for (const char c : value) {
    if (c == '\n')
      encoded += kEncodedLineFeed;
    else
      encoded += c;
  }
  return encoded;
}

bool SendRecordsToErp(platform::system::Process& process, std::string& templateName,
                      std::int32_t& longestLength, const RecordArrays& arrays,
                      std::vector<std::string>& messages, std::vector<std::int32_t>& records) {
  try {
    std::vector<ObjectRef> lists = FillRecordLists(process, arrays);
    erp::RunQarnRoutine(process, kOwnCall, [&](erp::QarnCall& call) {
      // Slots 0 and 1 are by reference and read back after the call; the lists follow from slot 2.
      std::vector<Variant> args{Variant(templateName), Variant(longestLength)};
      for (const ObjectRef& list : lists) args.emplace_back(list);
      call.CallByReference(kSaveRecords, args);
      templateName = automation::CStr(args[0]);
      longestLength = automation::CLng(args[1]);
      const erp::QarnTable errorMessages = call.Table("getTerrormessages");
      const erp::QarnTable errorRecords = call.Table("getTerroronrecord");
      // Zero refused records leave `messages` and `records` exactly as passed.
      const std::int16_t refused = errorMessages.Size("sizeString_terrormessages");
      if (refused > 0) {
        std::vector<std::string> texts;
        std::vector<std::int32_t> numbers;
        // Both tables are read at the same index: the i-th text belongs to the i-th record number.
        for (std::int16_t i = 0; i < refused; ++i) {
          texts.push_back(automation::CStr(errorMessages.At("getString_terrormessagesAt", i)));
          numbers.push_back(automation::CLng(errorRecords.At("getLong_terroronrecordAt", i)));
        }
        // Filled locally and moved in only after every row was read, so an error mid-read leaves
        // the outputs unchanged.
        messages = std::move(texts);
        records = std::move(numbers);
      }
      // Drops this function's list references once the call has used them.
      lists.clear();
      return true;
    });
  } catch (const AutomationError& error) {
    ShowErpCallError(process, error);
    return false;
  }
  return true;
}

}  // namespace exchange::QarnDataStorage
