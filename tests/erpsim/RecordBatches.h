// A request read as the workbook server and the generator read it: every batch on one query
// object, the fields of each record as "name=value".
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
  query->InvokeId(113, context);
  return query;
}

struct Fetched {
  std::vector<std::vector<std::string>> records;
  std::string message;  // the first batch's
  int batches = 0;
  std::int64_t count = 0;  // of the records
};

// Every batch of the request; with `countOnly` the records are counted, not read.
inline Fetched FetchAll(platform::automation::ClassRegistry& classes,
                        const platform::automation::ObjectRef& query, const std::string& key,
                        const std::string& queryText = "",
                        const std::vector<std::string>& entries = {}, bool countOnly = false) {
  using platform::automation::CallByName;
  using platform::automation::CallKind;
  using platform::automation::CLng;
  using platform::automation::CStr;
  using platform::automation::ObjectRef;
  using platform::automation::Variant;
  ObjectRef list = classes.CreateObject(
      std::string(platform::bridge::FindInputListClass("QueryFilterList")->clsid));
  for (const std::string& entry : entries) {
    std::vector<Variant> add{Variant(entry)};
    CallByName(list, "addString_ifilter", CallKind::Method, add);
  }
  Fetched fetched;
  std::string continuation;
  do {
    std::vector<Variant> args{Variant(key), Variant(queryText), Variant(continuation),
                              Variant(list)};
    const Variant result = query->InvokeId(107, args);
    ++fetched.batches;
    if (fetched.message.empty())
      fetched.message = CStr(CallByName(result.AsObject(), "getErrmess"));
    const ObjectRef tree = CallByName(result.AsObject(), "getBatchtree").AsObject();
    const std::int32_t size = CLng(CallByName(tree, "sizeRecord"));
    fetched.count += size;
    for (std::int32_t r = 0; r < (countOnly ? 0 : size); ++r) {
      std::vector<Variant> at{Variant(r)};
      const ObjectRef record = CallByName(tree, "getRecordAt", CallKind::Method, at).AsObject();
      auto& fields = fetched.records.emplace_back();
      for (std::int32_t f = 0; f < CLng(CallByName(record, "sizeField")); ++f) {
        std::vector<Variant> position{Variant(f)};
        const ObjectRef field =
            CallByName(record, "getFieldAt", CallKind::Method, position).AsObject();
        fields.push_back(CStr(CallByName(field, "getCellname")) + "=" +
                         CStr(CallByName(field, "getValue")));
      }
    }
    continuation = CStr(CallByName(result.AsObject(), "getIotreefile"));
  } while (!continuation.empty());
  return fetched;
}

}  // namespace erpsim::batches
