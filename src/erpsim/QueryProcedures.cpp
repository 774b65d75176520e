// Record requests of the ERP side: a request names a template and the records to make documents
// from; the document generator opens one by its key before it fetches any record.
#include "erpsim/Procedures.h"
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

}  // namespace

void AddQueryProcedures(ProcedureTable& table) {
  table.Add(
      {ProcedureClass::QueryManager, 131, "ReadDocumentRequest", "", true, ReadDocumentRequest});
}

}  // namespace erpsim
