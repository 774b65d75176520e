// Values a workbook writes back, as the ERP accepts them for a field's domain, turned into the
// form the business records keep (Schema.cpp, table record_values).
//
//   type     accepted (blanks around numbers aside)          kept as
//   string   any text no longer than the domain's size       the text
//   enum     a constant's text (any letter case) or value    the constant's value
//   long     an optional "-" and digits, within 32 bits      decimal digits
//   double   a number with "." or "," as decimal point       "." as decimal point
//   date     "dd-mm-yyyy", a day of the calendar             "yyyy-mm-dd"
//   time     "dd-mm-yyyy hh:mm:ss"                           "yyyy-mm-dd hh:mm:ss"
//   text     nothing but the empty text: the ERP keeps its   -
//            texts by number, a workbook holds their words
//
// The empty text stands for no value in every domain.
#pragma once

#include <optional>
#include <string>

#include "erpsim/StatementCache.h"

namespace erpsim {

struct FieldDomain {
  std::string field;  // the dictionary field, for an enumeration's constants
  std::string type;
  std::int64_t size = 0;
};

// The text without the blanks at either end.
std::string TrimBlanks(const std::string& text);

// The value as the records keep it; nothing when the domain does not accept it. An enumeration's
// constants are read through the connection's kept statement: a save asks for every value it
// sends.
std::optional<std::string> AcceptedValue(StatementCache& statements, const FieldDomain& domain,
                                         const std::string& value);

}  // namespace erpsim
