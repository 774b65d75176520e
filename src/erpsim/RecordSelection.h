// The records a workbook asks for when it retrieves data for its template (the key "@" and the
// template's name): records of the template's main table, in key order, that every condition of
// the query text and of the filter entries selects. The texts are data: they are read by the small
// grammar below, every value is compared in C++ or bound as a parameter, and what cannot be read
// is refused with a message, never run.
//
// Query text: conditions joined by the word "and" (any letter case, blanks around it); the empty
// text selects every record. A condition names a field of the main table, by its column
// ("CUSTNO"), by its full name ("SACUSCUSCUSTNO") or by the table's code and the column
// ("SACUSCUS CUSTNO"), followed by
//   = value          the field holds the value (a value in single quotes loses them), or
//   from-to          for a number field: the field's value lies from `from` to `to`, both
//                    included (the form of the ERP's own requests: "SACUSCUS CUSTNO 1001-1004").
// A value is read by the field's domain as a workbook writes it (ValueFormats.h): an enumeration by
// its text or constant, a date as "dd-mm-yyyy".
//
// Filter entries: "QarnFiltersOnThisCell<n>|value", one per filter cell of the workbook. The entry
// gives the value of the template's filter that takes its value from a cell and whose stored text
// begins with the same Name and "|"; that filter's operator (1 equals, 2 does not equal, 3 greater,
// 4 greater or equal, 5 less, 6 less or equal) compares its field with the value. An entry with an
// empty value, an entry no filter of the template takes, and a filter on a field outside the main
// table select nothing away. The template's fixed-value filters are not applied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Sqlite.h"

namespace erpsim {

struct RecordSelection {
  std::vector<std::int64_t> recordIds;
  std::string message;  // why the texts cannot be read; the records are then empty
};

RecordSelection SelectTemplateRecords(platform::system::SqliteDatabase& db,
                                      const std::string& templateName, const std::string& queryText,
                                      const std::vector<std::string>& filterEntries);

}  // namespace erpsim
