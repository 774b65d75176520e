// Record requests of the ERP side: a request names a template and the records to make documents
// from. The document generator opens one by its key, then it and the workbook server fetch its
// records batch by batch on the same query object, and the texts that fields refer to by number.
#include <algorithm>

#include "erpsim/BatchTree.h"
#include "erpsim/Procedures.h"
#include "erpsim/RecordSelection.h"
#include "erpsim/RequestContent.h"
#include "erpsim/Server.h"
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

// The content a key asks for: a document request's records, or for "@" and a template's name the
// records of the template's main table that the query text and the filter entries select
// (RecordSelection.h); a message when those cannot be read.
RequestContent ContentOf(Request& request, const std::string& key, std::string& message) {
  if (key.empty() || key.front() != kTemplateKey) return ReadRequestContent(request.db(), key);
  const std::string templateName = key.substr(1);
  const RecordSelection selection =
      SelectTemplateRecords(request.db(), templateName, request.Text(1), FilterEntries(request, 3));
  message = selection.message;
  if (!message.empty()) return {};
  return ReadTemplateContent(request.db(), templateName, selection.recordIds);
}

// QueryManager.FetchRecordBatch(key, query text, continuation, filter list): the records of the
// request from where the continuation says (the first when it is empty), as many as the server's
// batch size, with the next continuation ("" after the last batch) and, in the first batch only,
// the request's repeating fields. A document request's records are fixed by its key; a retrieve's
// ("@" and the template's name) are selected by its query text and filter entries, and texts that
// cannot be read are answered in getErrmess with no records.
Variant FetchRecordBatch(Request& request) {
  const std::string key = request.Text(0);
  const std::string continuation = request.Text(2);
  std::int32_t first = 0;
  if (!continuation.empty()) {
    const auto kept = request.server().TakeContinuation(continuation);
    if (!kept || kept->requestKey != key)
      platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                         "FetchRecordBatch: unknown continuation " + continuation);
    first = kept->nextRecord;
  }
  std::string message;
  const RequestContent content = ContentOf(request, key, message);
  const auto total = static_cast<std::int32_t>(content.records.size());
  first = std::min(first, total);  // records deleted since the last batch
  const std::int32_t end = std::min(total, first + request.server().RecordsPerBatch());
  const std::string next =
      end < total ? request.server().KeepContinuation({key, end}) : std::string();

  auto output = NewOutput();
  output->Set("getErrmess", message);
  output->Set("getBatchtree", NewBatchTree(std::span(content.records)
                                               .subspan(static_cast<std::size_t>(first),
                                                        static_cast<std::size_t>(end - first)),
                                           first == 0 ? std::span(content.repeating)
                                                      : std::span<const RepeatingField>()));
  output->Set("getIotreefile", next);
  return output;
}

// QueryManager.ReadErpText(number): the text's lines in getOtextarray (sizeString, getStringAt);
// a number the ERP holds no text for has no lines.
Variant ReadErpText(Request& request) {
  auto lines = request.db().Prepare("SELECT text FROM erp_texts WHERE number = ? ORDER BY line");
  lines.Bind(1, request.Text(0));
  std::vector<Variant> rows;
  while (lines.Step()) rows.emplace_back(lines.Text(0));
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
