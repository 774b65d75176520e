// The two text forms of a date in the template test dialog's date rows. The ERP sends and takes
// eight digits, year, month and day (YYYYMMDD); the dialog shows YYYY/MM/DD, and the user may type
// or pick a date in the short-date form of the regional settings instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/automation/Conversions.h"

namespace designer::admin {

// The ERP's YYYYMMDD as the dialog shows it: characters 1 to 4, "/", 5 and 6, "/", 7 and 8, taken
// as they come, so a shorter value gives shorter pieces ("" shows "//").
std::string ShownDate(std::string_view erpDate);

// A date row's text as the ERP takes it, YYYYMMDD. The text is read as YYYY/MM/DD (with "/", "-"
// or "." between the parts) or as a date under the regional settings; a text that reads as
// neither, an empty one included, raises 13 (type mismatch).
std::string ErpDate(std::string_view text, const platform::automation::LocaleInfo& locale);

// Types "2" (a date with time) and "3" (a date) are date rows.
bool IsDateRow(std::string_view selectionType);

}  // namespace designer::admin
