#include "exchange/records/RecordRequest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "erp/ErpState.h"
#include "exchange/records/RepeatingBlocks.h"
#include "exchange/records/modConvertDate.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace exchange::records {

namespace automation = platform::automation;
using automation::CallKind;
using automation::ObjectRef;
using automation::Variant;

namespace {

constexpr long kFetchRecordBatch = 107;
constexpr long kReadErpText = 112;

const platform::bridge::ProcedureClassInfo& QueryManager() {
  return platform::bridge::ClassInfo(platform::bridge::ProcedureClass::QueryManager);
}

const ObjectRef& Set(const ObjectRef& object) {
  if (!object) automation::RaiseObjectNotSet();
  return object;
}

// The object a batch's part holds, raising as CallByName does (424 for no object, 91 for
// Nothing); a batch is read a member at a time, a million times in a large request, so without
// copying the reference or making an argument list on the heap for each call.
automation::Object& ObjectIn(const Variant& object) {
  const ObjectRef* held = object.Get<ObjectRef>();
  if (!held) automation::Raise(automation::err::kObjectRequired);
  if (!*held) automation::RaiseObjectNotSet();
  return **held;
}

Variant Member(const Variant& object, std::string_view member) {
  return ObjectIn(object).Invoke(member, CallKind::Method, {});
}

Variant ItemAt(const Variant& object, std::string_view member, std::int32_t position) {
  std::array<Variant, 1> args{Variant(position)};
  return ObjectIn(object).Invoke(member, CallKind::Method, args);
}

std::int32_t CountOf(const Variant& object, std::string_view member) {
  return automation::CLng(Member(object, member));
}

// Trim, RTrim: blanks only, as the runtime trims.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string RTrim(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The column of one block entry: the table made new for the first, else grown by one column.
void AddBlockEntry(Variant& repeatingBlocks, std::int32_t column, const Variant& entry) {
  if (column == 0)
    repeatingBlocks = Variant(automation::Array({0, kBlockRows - 1}, {0, 0}));
  else
    repeatingBlocks.AsArray().ReDimPreserve(column);
  automation::Array& table = repeatingBlocks.AsArray();
  for (long row = 0; row < kBlockRows; ++row) {
    const Variant value = Member(entry, "getRepblock" + std::to_string(row + 1));
    table(row, column) = row == kBlockFieldNameRow ? Variant(Trim(automation::CStr(value))) : value;
  }
}

Variant ErpDate(platform::system::Process& process, const std::string& value,
                std::int16_t withTime) {
  const automation::LocaleInfo& settings = process.machine().locale().Info();
  if (!automation::IsDate(Variant(value), settings)) return Variant(automation::Date{0});
  const std::string ordered = modConvertDate::ConvertErpDate(process.machine(), value, withTime);
  return Variant(automation::CDate(Variant(ordered), settings));
}

constexpr std::size_t kKeptDates = 4096;

// Reads the batches of one request into the caller's lists. A caller that keeps every value of
// the request (no afterRecord) gets its lists sized once, after the request's first record: each
// pair to hold every value that the block entries count for the fields that record put into it,
// rather than grown value by value through a request of 100,000 records.
class BatchReader {
 public:
  BatchReader(platform::system::Process& process, RecordRequestCaller& caller, RecordValues& values,
              Variant& repeatingBlocks)
      : process_(process),
        caller_(caller),
        values_(values),
        repeatingBlocks_(repeatingBlocks),
        sizing_(!caller.afterRecord) {}

  void Read(const Variant& batch) {
    const Variant tree = Member(batch, "getBatchtree");
    const std::int32_t records = CountOf(tree, "sizeRecord");
    const std::int32_t blocks = CountOf(tree, "sizeBlock");
    for (std::int32_t b = 0; b < blocks; ++b) {
      const Variant block = ItemAt(tree, "getBlockAt", b);
      const std::int32_t entries = CountOf(block, "sizeBlockEntry");
      for (std::int32_t e = 0; e < entries; ++e)
        AddBlockEntry(repeatingBlocks_, blockEntries_++, ItemAt(block, "getBlockEntryAt", e));
    }
    for (std::int32_t r = 0; r < records; ++r) {
      const Variant record = ItemAt(tree, "getRecordAt", r);
      const std::int32_t fields = CountOf(record, "sizeField");
      for (std::int32_t f = 0; f < fields; ++f) AddField(ItemAt(record, "getFieldAt", f));
      if (sizing_) SizeLists();
      if (caller_.afterRecord) caller_.afterRecord(values_);
    }
  }

 private:
  void AddField(const Variant& field) {
    const std::string type = Trim(automation::CStr(Member(field, "getFieldtype")));
    const std::string name = Trim(automation::CStr(Member(field, "getCellname")));
    const std::string raw = automation::CStr(Member(field, "getValue"));
    const std::string value = Trim(raw);
    const automation::LocaleInfo& settings = process_.machine().locale().Info();
    if (type == "string" || type == "enum") {
      Append(values_.texts, name, Variant(RTrim(raw)));
    } else if (type == "long") {
      Append(values_.longs, name, Variant(automation::CLng(Variant(value), settings)));
    } else if (type == "date") {
      Append(values_.dates, name, DateOf(value, 0));
    } else if (type == "time") {
      Append(values_.times, name, DateOf(value, 1));
    } else if (type == "text") {
      std::string number = value;
      Append(values_.erpTexts, name,
             Variant(value == "0" ? std::string(" ")
                                  : Trim(FetchErpText(caller_.queryProcedure, number))));
    } else if (type == "double") {
      Append(values_.doubles, name, Variant(automation::Val(value)));
    }
  }

  // ErpDate, each text converted once per request: a request's dates repeat (the orders of a
  // day share their date), and reading one takes three parses. Up to kKeptDates texts are kept.
  Variant DateOf(const std::string& value, std::int16_t withTime) {
    auto& kept = dates_[withTime == 0 ? 0 : 1];
    if (const auto found = kept.find(value); found != kept.end()) return found->second;
    Variant date = ErpDate(process_, value, withTime);
    if (kept.size() < kKeptDates) kept.emplace(value, date);
    return date;
  }

  void Append(RecordValues::Pair& pair, const std::string& name, Variant value) {
    if (sizing_) firstRecord_.emplace_back(&pair, name);
    pair.names.push_back(name);
    pair.values.push_back(std::move(value));
  }

  // Each pair reserved for the block entries' counts of the first record's fields in it; a field
  // the entries do not count (or not with a number) adds nothing. Done once.
  void SizeLists() {
    sizing_ = false;
    const RepeatingBlocksTable table(repeatingBlocks_);
    std::map<std::string, std::size_t> counts;
    for (std::int32_t column = 0; column < table.Count(); ++column) {
      try {
        counts[table.FieldName(column)] =
            static_cast<std::size_t>(std::max(table.RecordCount(column), std::int32_t{0}));
      } catch (const automation::AutomationError&) {
      }
    }
    // What each pair holds now, the first record's values included, and the others to come.
    std::map<RecordValues::Pair*, std::size_t> planned;
    for (const auto& [pair, name] : firstRecord_) {
      const auto entry = planned.try_emplace(pair, pair->values.size()).first;
      const auto found = counts.find(name);
      if (found != counts.end()) entry->second += std::max(found->second, std::size_t{1}) - 1;
    }
    for (const auto& [pair, size] : planned) {
      pair->names.reserve(size);
      pair->values.reserve(size);
    }
    firstRecord_.clear();
  }

  platform::system::Process& process_;
  RecordRequestCaller& caller_;
  RecordValues& values_;
  Variant& repeatingBlocks_;
  std::int32_t blockEntries_ = 0;
  bool sizing_;
  std::vector<std::pair<RecordValues::Pair*, std::string>> firstRecord_;
  std::array<std::unordered_map<std::string, Variant>, 2> dates_;  // without, with the time
};

}  // namespace

void RecordValues::Clear() {
  for (Pair* pair : {&texts, &longs, &doubles, &dates, &times, &erpTexts}) {
    pair->names.clear();
    pair->values.clear();
  }
}

void HandOverToCollection(const RecordValues& values, PropertyCollectionRef& collection) {
  collection = nullptr;
  for (const RecordValues::Pair* pair : {&values.texts, &values.longs, &values.doubles,
                                         &values.dates, &values.times, &values.erpTexts})
    AddValuesToCollection(collection, pair->names, pair->values);
}

void OpenQueryProcedure(platform::system::Process& process, ObjectRef& queryProcedure) {
  auto& erpState = process.State<erp::ErpState>();
  queryProcedure = process.machine().classes().CreateObject(QueryManager().clsid);
  Set(queryProcedure)->InvokeId(QueryManager().reset, {});
  std::vector<Variant> registration{Variant(queryProcedure)};
  automation::CallByName(erpState.ErpSession, "addmanager", CallKind::Method, registration);
  queryProcedure = registration[0].AsObject();
  std::vector<Variant> context{Variant(erpState.ErpContext)};
  Set(queryProcedure)->InvokeId(QueryManager().setContext, context);
}

bool RunRecordRequest(platform::system::Process& process, RecordRequestCaller& caller,
                      RecordValues& values, Variant& repeatingBlocks) {
  BatchReader reader(process, caller, values, repeatingBlocks);
  bool firstPass = true;
  std::string continuation;
  Variant batch;
  while (firstPass || !continuation.empty()) {
    firstPass = false;
    std::vector<Variant> args{Variant(caller.key), Variant(caller.queryText), Variant(continuation),
                              Variant(caller.filterList)};
    batch = Set(caller.queryProcedure)->InvokeId(kFetchRecordBatch, args);
    caller.key = automation::CStr(args[0]);
    caller.queryText = automation::CStr(args[1]);
    if (caller.checkBatchMessage &&
        !caller.checkBatchMessage(automation::CStr(Member(batch, "getErrmess"))))
      return false;
    reader.Read(batch);
    continuation = automation::CStr(Member(batch, "getIotreefile"));
  }
  batch = Variant();
  Set(caller.queryProcedure)->InvokeId(QueryManager().reset, {});
  caller.queryProcedure = nullptr;
  return true;
}

std::string FetchErpText(const ObjectRef& queryProcedure, std::string& textNumber) {
  std::vector<Variant> args{Variant(textNumber)};
  Variant result = Set(queryProcedure)->InvokeId(kReadErpText, args);
  textNumber = automation::CStr(args[0]);
  const Variant lines = Member(result, "getOtextarray");
  const std::int32_t count = CountOf(lines, "sizeString");
  std::string text;
  for (std::int32_t i = 0; i < count; ++i)
    text += Trim(automation::CStr(ItemAt(lines, "getStringAt", i))) + "\n";
  return text;
}

}  // namespace exchange::records
