// Workbook custom document properties the workbook server writes on the workbooks it makes. Every
// write that fails is passed over: a property never fails the caller.
#pragma once

#include <string_view>

#include "platform/automation/Variant.h"

namespace platform::excel {
class Workbook;
}

namespace exchange::GeneralFunctions {

// The property's value when the workbook has it (its type stays), else a new property of the
// type, not linked to content.
void SetCustomDocumentProperty(platform::excel::Workbook& workbook, std::string_view name,
                               const platform::automation::Variant& value, long type);

// The query text in pieces of 255 characters: QueryString0 the first, QueryString1 the next ...
// (texts, not linked to content). The pieces the workbook held beyond the last one written are
// removed, from the first unused index up to the first index it does not hold: the workbook query
// appends every piece it finds to the query text, so a stale piece would make the ERP select other
// records than asked, also when a new piece had to be added. An empty text writes nothing.
void StoreQueryStringProperties(platform::excel::Workbook& workbook,
                                const platform::automation::Variant& queryText);

}  // namespace exchange::GeneralFunctions
