// The records a request selects, in the three ways records are asked of the ERP: a document
// request by its key, a workbook's retrieve (the key "@" and the template's name, with its query
// text and filter entries) and a template's test run (the records in its ranges). Each way names
// its candidates; the template's stored filters (StoredFilters.h) then select among them as the
// template's mapping reaches them (MappingWalk.h). A request is selected once: the selection holds
// the selected keys and what they send (RequestContent.h), and the batches page through it.
//
// The texts are data: they are read by the small grammars below and StoredFilters.h, every value
// is compared in C++ or bound as a parameter, and what cannot be read is refused with a message
// (and no records), never run.
//
// Query text of a retrieve: conditions joined by the word "and" (any letter case, blanks around
// it); the empty text selects every record. A condition names a field of the main table, by its
// column ("CUSTNO"), by its full name ("SACUSCUSCUSTNO") or by the table's code and the column
// ("SACUSCUS CUSTNO"), followed by
//   = value          the field holds the value (a value in single quotes loses them), or
//   from-to          for a number field: the field's value lies from `from` to `to`, both
//                    included (the form of the ERP's own requests: "SACUSCUS CUSTNO 1001-1004").
// A value is read by the field's domain as a workbook writes it (ValueFormats.h): an enumeration by
// its text or constant, a date as "dd-mm-yyyy".
//
// Filter entries of a retrieve: "QarnFiltersOnThisCell<n>|value", one per filter cell of the
// workbook: the value of the stored filters that take their value from the cell of that Name.
// An entry without "|" is passed over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "erpsim/RequestContent.h"
#include "erpsim/StatementCache.h"
#include "erpsim/StoredFilters.h"

namespace erpsim {

struct RecordSelection {
  std::string templateName;
  std::vector<std::int64_t> recordIds;
  RequestContent content;  // what the records send, in their order (a request's selection)
  std::string message;     // why the request cannot be read; the records are then empty
};

// The records of the document request with this key that the template's filters select, in the
// request's order, with what they send. A key the ERP does not hold is refused with a bridge
// error.
RecordSelection SelectRequestRecords(StatementCache& statements, const std::string& key,
                                     const std::string& currentUser);

// The records of the template's main table, in key order, that the query text, the filter
// entries and the template's filters select, with what they send.
RecordSelection SelectTemplateRecords(StatementCache& statements, const std::string& templateName,
                                      const std::string& queryText,
                                      const std::vector<std::string>& filterEntries,
                                      const std::string& currentUser);

// The candidates (records of the template's main table) that the template's filters select, in
// the candidates' order; what they send is not read.
RecordSelection SelectByStoredFilters(StatementCache& statements, const std::string& templateName,
                                      const std::vector<std::int64_t>& candidates,
                                      const FilterContext& context);

}  // namespace erpsim
