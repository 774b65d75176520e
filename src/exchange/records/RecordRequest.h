// The ERP record request that the workbook server's record query and the document generator's
// record loop both run: the records of one request arrive batch by batch on one query procedure
// object, every field value becomes a typed value by its ERP field type, and the repeating fields
// that come with the records fill the RepeatingBlocks table.
//
// One request:
//  1. OpenQueryProcedure: a QueryManager object made, reset, registered with the user session (the
//     reference the session hands back kept) and given the context string;
//  2. RunRecordRequest: while it is the first pass or the continuation is not empty, a batch
//     fetched (key, query text and continuation by reference, then the filter list) and read, the
//     continuation taken from it; then the batch released, the object reset and released.
// What the two callers differ in is a RecordRequestCaller: the key, the query text, the filter
// list, the slot that holds the object for the request (the server's ErpQueryProcedure, the
// generator's myQueryManager, which its start-up opens before it reads the request), whether a
// batch's message is looked at before it is read, and what happens after each record.
//
// Reading a batch: every block entry first, one new column of RepeatingBlocks each; then each
// record's fields in order, the type and the name trimmed of blanks, the type compared exactly
// (letter case counts), a field of any other type passed over:
//
//   "string", "enum"  text, trailing blanks removed (leading ones stay)
//   "long"            Long: CLng of the trimmed value under the user's settings (13 or 6 raise)
//   "date", "time"    Date: when IsDate, CDate of ConvertErpDate (without or with the time) under
//                     the user's settings; else the zero date-time (no date)
//   "text"            text: " " for "0", else the ERP text of that number (FetchErpText) trimmed
//   "double"          Double: Val of the trimmed value ("." whatever the settings; 0 for none)
//
// Errors (of the bridge, or a value the conversion refuses) end the request and reach the caller,
// which shows them; the object is then neither reset nor released (the caller's early end).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/records/PropertyCollection.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}

namespace exchange::records {

// The six pairs of parallel lists of one request (or of one document): names and values at the
// same index, in the order of the records and of their fields.
struct RecordValues {
  struct Pair {
    std::vector<std::string> names;
    std::vector<platform::automation::Variant> values;
  };
  Pair texts;     // "string" and "enum"
  Pair longs;     // "long"
  Pair doubles;   // "double"
  Pair dates;     // "date"
  Pair times;     // "time"
  Pair erpTexts;  // "text"

  void Clear();
};

// The collection reference emptied, then AddValuesToCollection once per pair, in the order texts,
// longs, doubles, dates, times, ERP texts: each name's queue holds its values in record order.
void HandOverToCollection(const RecordValues& values, PropertyCollectionRef& collection);

struct RecordRequestCaller {
  std::string key;
  std::string queryText;
  platform::automation::ObjectRef filterList;  // a QueryFilterList, or Nothing for none
  platform::automation::ObjectRef& queryProcedure;
  // When set, called with every batch's getErrmess before the batch is read; false ends the
  // request there, with nothing more asked of the object. The generator never reads the message.
  std::function<bool(const std::string& erpMessage)> checkBatchMessage;
  // When set, called after each record's values are in the lists.
  std::function<void(RecordValues& values)> afterRecord;
};

// Step 1, into the caller's slot.
void OpenQueryProcedure(platform::system::Process& process,
                        platform::automation::ObjectRef& queryProcedure);

// Step 2 on the object the caller's slot holds, adding to `values` and making `repeatingBlocks`
// anew with the first block entry. True when every batch was read; false when the caller's
// message check ended the request.
bool RunRecordRequest(platform::system::Process& process, RecordRequestCaller& caller,
                      RecordValues& values, platform::automation::Variant& repeatingBlocks);

// The lines of an ERP text (ReadErpText on the request's object), each trimmed of blanks and
// followed by a line feed; "" for a text of no lines. No message output is read.
std::string FetchErpText(const platform::automation::ObjectRef& queryProcedure,
                         std::string& textNumber);

}  // namespace exchange::records
