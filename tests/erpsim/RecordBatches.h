// A request read as the workbook server and the generator read it: every batch on one query
// object, following each batch's continuation, its records' fields read through the bridge's
// member names. Shared by the ERP's tests and bench-erp-request (header only: it needs nothing
// that the ERP's library does not link).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "erpsim/DemoCompany.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/bridge/InputList.h"

namespace erpsim::batches {

// A QueryManager given the demo company's context.
inline platform::automation::ObjectRef QueryManager(platform::automation::ClassRegistry& classes) {
  using platform::bridge::ClassInfo;
  platform::automation::ObjectRef query = classes.CreateObject(
      std::string(ClassInfo(platform::bridge::ProcedureClass::QueryManager).clsid));
  std::vector<platform::automation::Variant> context{
      platform::automation::Variant(std::string(kDemoContextString))};
  query->InvokeId(ClassInfo(platform::bridge::ProcedureClass::QueryManager).setContext, context);
  return query;
}

// FetchRecordBatch on the query object: the batch after the continuation ("" for the first); a
// null filter list sends Nothing.
inline platform::automation::ObjectRef FetchBatch(const platform::automation::ObjectRef& query,
                                                  const std::string& key,
                                                  const std::string& queryText,
                                                  const std::string& continuation,
                                                  const platform::automation::ObjectRef& filters) {
  using platform::automation::Variant;
  std::vector<Variant> args{Variant(key), Variant(queryText), Variant(continuation),
                            Variant(filters)};
  return query->InvokeId(107, args).AsObject();
}

// Every batch of a request: `fetch(continuation)` answers the batch after it, `read(batch)` is
// given each, until a batch's continuation is empty. Returns the number of batches.
template <class Fetch, class Read>
int EveryBatch(Fetch fetch, Read read) {
  int batches = 0;
  std::string continuation;
  do {
    const platform::automation::ObjectRef batch = fetch(continuation);
    ++batches;
    read(batch);
    continuation =
        platform::automation::CStr(platform::automation::CallByName(batch, "getIotreefile"));
  } while (!continuation.empty());
  return batches;
}

// One field of a record as a batch hands it over.
struct BatchField {
  std::string type;
  std::string cellName;
  std::string value;
};

// The n-th item of a list member of an output object.
inline platform::automation::ObjectRef ItemAt(const platform::automation::ObjectRef& object,
                                              const char* member, std::int32_t n) {
  std::vector<platform::automation::Variant> at{platform::automation::Variant(n)};
  return platform::automation::CallByName(object, member, platform::automation::CallKind::Method,
                                          at)
      .AsObject();
}

inline std::int32_t SizeOf(const platform::automation::ObjectRef& object, const char* member) {
  return platform::automation::CLng(platform::automation::CallByName(object, member));
}

// The records of a batch (its getBatchtree), each its fields in order.
inline std::vector<std::vector<BatchField>> TreeRecords(
    const platform::automation::ObjectRef& tree) {
  using platform::automation::CallByName;
  using platform::automation::CStr;
  std::vector<std::vector<BatchField>> records(
      static_cast<std::size_t>(SizeOf(tree, "sizeRecord")));
  for (std::size_t r = 0; r < records.size(); ++r) {
    const auto record = ItemAt(tree, "getRecordAt", static_cast<std::int32_t>(r));
    for (std::int32_t f = 0; f < SizeOf(record, "sizeField"); ++f) {
      const auto field = ItemAt(record, "getFieldAt", f);
      records[r].push_back({CStr(CallByName(field, "getFieldtype")),
                            CStr(CallByName(field, "getCellname")),
                            CStr(CallByName(field, "getValue"))});
    }
  }
  return records;
}

struct Fetched {
  std::vector<std::vector<std::string>> records;  // each field "name=value"
  std::string message;                            // the first batch's
  int batches = 0;
  std::int64_t count = 0;  // of the records
};

// Every batch of the request; with `countOnly` the records are counted, not read.
inline Fetched FetchAll(platform::automation::ClassRegistry& classes,
                        const platform::automation::ObjectRef& query, const std::string& key,
                        const std::string& queryText = "",
                        const std::vector<std::string>& entries = {}, bool countOnly = false) {
  using platform::automation::CallByName;
  using platform::automation::CStr;
  using platform::automation::ObjectRef;
  using platform::automation::Variant;
  ObjectRef list = classes.CreateObject(
      std::string(platform::bridge::FindInputListClass("QueryFilterList")->clsid));
  for (const std::string& entry : entries) {
    std::vector<Variant> add{Variant(entry)};
    CallByName(list, "addString_ifilter", platform::automation::CallKind::Method, add);
  }
  Fetched fetched;
  fetched.batches = EveryBatch(
      [&](const std::string& continuation) {
        return FetchBatch(query, key, queryText, continuation, list);
      },
      [&](const ObjectRef& batch) {
        if (fetched.message.empty()) fetched.message = CStr(CallByName(batch, "getErrmess"));
        const ObjectRef tree = CallByName(batch, "getBatchtree").AsObject();
        if (countOnly) {
          fetched.count += SizeOf(tree, "sizeRecord");
          return;
        }
        for (const auto& fields : TreeRecords(tree)) {
          auto& texts = fetched.records.emplace_back();
          for (const BatchField& field : fields)
            texts.push_back(field.cellName + "=" + field.value);
          ++fetched.count;
        }
      });
  return fetched;
}

}  // namespace erpsim::batches
