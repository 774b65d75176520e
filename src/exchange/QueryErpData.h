// QueryErpData (module ExcelDataStorage): the ERP records an open workbook asks for, fetched for a
// retrieve. The workbook says what it asks for:
//  - filter entries: every Name beginning "QarnFiltersOnThisCell", in the Names' order, as the
//    Name's name, "|" and its cell's value as text under the user's regional settings ("Name|"
//    for an empty cell; an entry whose value cannot be read stays "" and is still sent);
//  - the query text: the custom document properties "QueryString0", "QueryString1" ... (plain
//    decimal digits) appended up to the first missing one, where a property named exactly
//    "QueryString" stands in for piece 0 (piece 0 is then not read);
//  - the key: "@" and the custom document property "Template".
//
// Steps: the filter entries; the session check (EnsureErpSession), and only when it succeeds a
// QueryFilterList holding the entries in order; progress 5 of 100; a cancel returns False before
// any request; the query text and the key; the record request of the records library, its object
// held in the process's ErpQueryProcedure, where a batch's non-empty getErrmess is shown (OK, no
// title of its own) before the batch is read, the object is reset and released and the result is
// False; after the last batch the values are handed to the collection, unless each record has a
// document of its own (documentMode "1"), when the collection passed in stays as it was; a cancel
// during the request takes effect here (False); else progress 1 of 10 and True.
//
// From the progress report on, an error shows its description with OK, titled text 501 for an
// error of the bridge, else with the progress window's caption; the window then leaves the
// topmost band and the result is False, with the query object neither reset nor released. A
// workbook without "Template" ends so. Nothing of the workbook changes here.
#pragma once

#include <string>

#include "exchange/records/PropertyCollection.h"
#include "platform/automation/Variant.h"

namespace platform::excel {
class Workbook;
}
namespace platform::system {
class Process;
}

namespace exchange::ExcelDataStorage {

// documentMode: "1" when each record has a document of its own (no collection is built); a
// retrieve passes "" (all records in one).
bool QueryErpData(platform::system::Process& process, platform::excel::Workbook& workbook,
                  records::PropertyCollectionRef& collection, platform::automation::Variant& blocks,
                  const std::string& documentMode);

}  // namespace exchange::ExcelDataStorage
