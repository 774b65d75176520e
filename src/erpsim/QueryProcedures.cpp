// Record requests of the ERP side: a request names a template and the records to make documents
// from. The document generator opens one by its key, then it and the workbook server fetch its
// records batch by batch on the same query object, and the texts that fields refer to by number.
#include <algorithm>

#include "erpsim/BatchTree.h"
#include "erpsim/Procedures.h"
#include "erpsim/RecordSelection.h"
#include "erpsim/RequestContent.h"
#include "erpsim/Server.h"
#include "erpsim/StoredFilters.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeError.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;

namespace {

// QueryManager.ReadDocumentRequest(key): the request's query text in getOquerystr. A key the ERP
// does not hold is refused as the ERP refuses it, with an exception.
Variant ReadDocumentRequest(Request& request) {
  const std::string key = request.Text(0);
  auto query = request.db().Prepare("SELECT query_text FROM record_requests WHERE request_key = ?");
  query.Bind(1, key);
  if (!query.Step())
    platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                       "ReadDocumentRequest: there is no request " + key);
  auto output = NewOutput();
  output->Set("getOquerystr", query.Text(0));
  return output;
}

constexpr char kTemplateKey = '@';

// The filter entries of a retrieve, in the order sent.
std::vector<std::string> FilterEntries(const Request& request, std::size_t i) {
  std::vector<std::string> entries;
  if (const auto* list = request.OptionalList(i))
    for (const Variant& row : list->rows()) entries.push_back(platform::automation::CStr(row));
  return entries;
}

// What a key asks for: a document request's records, or for "@" and a template's name the records
// of the template's main table that the query text and the filter entries select; either way as
// the template's stored filters select them (RecordSelection.h).
std::shared_ptr<const RecordSelection> Select(Request& request, const std::string& key) {
  Server& server = request.server();
  server.CountRequestSelection();
  if (key.empty() || key.front() != kTemplateKey)
    return std::make_shared<RecordSelection>(
        SelectRequestRecords(request.statements(), key, server.CurrentUser()));
  return std::make_shared<RecordSelection>(
      SelectTemplateRecords(request.statements(), key.substr(1), request.Text(1),
                            FilterEntries(request, 3), server.CurrentUser()));
}

// QueryManager.FetchRecordBatch(key, query text, continuation, filter list): the records of the
// request from where the continuation says, as many as the server's batch size, with the next
// continuation ("" after the last batch) and, in the first batch only, the request's repeating
// fields. The first batch (an empty continuation) selects the request's records and reads what
// they send; the later ones page through what it read. A request that cannot be read is answered in
// getErrmess with no records.
Variant FetchRecordBatch(Request& request) {
  const std::string key = request.Text(0);
  const std::string continuation = request.Text(2);
  Server::Continuation at;
  if (continuation.empty()) {
    at = {key, Select(request, key), 0, request.manager()};
  } else {
    auto kept = request.server().TakeContinuation(continuation);
    if (!kept || kept->requestKey != key || kept->manager != request.manager())
      platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                         "FetchRecordBatch: unknown continuation " + continuation);
    at = std::move(*kept);
  }
  const RecordSelection& selection = *at.selection;
  const auto total = static_cast<std::int32_t>(selection.recordIds.size());
  const std::int32_t first = std::min(at.nextRecord, total);
  const std::int32_t end = std::min(total, first + request.server().RecordsPerBatch());
  std::vector<std::vector<SentField>> records;
  records.reserve(static_cast<std::size_t>(end - first));
  for (std::int32_t r = first; r < end; ++r)
    records.push_back(selection.content.Fields(static_cast<std::size_t>(r)));
  std::string next;
  if (end < total) {
    at.nextRecord = end;
    next = request.server().KeepContinuation(std::move(at));
  }

  auto output = NewOutput();
  output->Set("getErrmess", selection.message);
  output->Set("getBatchtree",
              NewBatchTree(std::move(records), first == 0 ? std::span(selection.content.repeating())
                                                          : std::span<const RepeatingField>()));
  output->Set("getIotreefile", next);
  return output;
}

// QueryManager.ReadErpText(number): the text's lines in getOtextarray (sizeString, getStringAt);
// a number the ERP holds no text for has no lines. Asked for every text a request sends: its
// statement is kept.
Variant ReadErpText(Request& request) {
  auto lines =
      request.statements().Use("SELECT text FROM erp_texts WHERE number = ? ORDER BY line");
  lines->Bind(1, request.Text(0));
  std::vector<Variant> rows;
  while (lines->Step()) rows.emplace_back(lines->Text(0));
  auto output = NewOutput();
  output->AddTable("getOtextarray")->SetList("getStringAt", {"sizeString"}, std::move(rows));
  return output;
}

}  // namespace

void AddQueryProcedures(ProcedureTable& table) {
  table.Add({ProcedureClass::QueryManager, 107, "FetchRecordBatch", "getErrmess", true,
             FetchRecordBatch});
  table.Add({ProcedureClass::QueryManager, 112, "ReadErpText", "", true, ReadErpText});
  table.Add(
      {ProcedureClass::QueryManager, 131, "ReadDocumentRequest", "", true, ReadDocumentRequest});
}

}  // namespace erpsim
