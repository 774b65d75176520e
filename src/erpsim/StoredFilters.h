// A template's stored filters (table template_filters) read as conditions on its fields, in the
// formats the filter editor writes them. The texts are data: each value is read by its field's
// domain into the form the business records keep (ValueFormats.h) and compared in C++; no filter
// text becomes SQL.
//
// One stored row is one condition: the property it belongs to (group and sequence), its place
// among the field's conditions, its joiner, its operator and its text.
//
//   operator  1 equals, 2 does not equal, 3 greater, 4 greater or equal, 5 less, 6 less or equal
//             (by value: numbers and enumeration constants as numbers, dates and times in time
//             order, texts by their characters), 7 is empty, 8 is not empty, 9 is the current
//             user (a "long" field holding the number of the ERP user the session runs as)
//   joiner    how a condition joins the one before it: "1" And, "2" Or; the first condition of a
//             field carries "0". And binds before Or: "a and b or c" holds when a and b hold, or
//             c does. The conditions of different fields are joined by And.
//   value     a fixed value (fixed value code 1), by the field's domain:
//               string  in single quotes, a quote inside doubled ('O''Neil'); the blanks a centred
//                       or right-adjusted domain puts in front are not part of the value
//               date    "dd-mm-yyyy"
//               time    "dd-mm-yyyy hh:mm:ss", ":" being whatever separator the writer used
//               long, double, enum   the number or constant as typed ("." or "," as decimal
//                       point; an enumeration constant may have a blank in front)
//             The value of operators 7, 8 and 9 is not read.
//             A cell value (fixed value code 2): "QarnFiltersOnThisCell<n>|" and the cell's value
//             when the filter was set. The value compared is the one the workbook sends for that
//             Name in a retrieve, read as a workbook writes values; a condition whose cell sends
//             no value (an empty cell, no workbook at all as for a document request or a test
//             run) restricts nothing: it holds for every record.
//
// What cannot be read (an unknown operator, joiner or value code, a value that is not of its
// field's domain, a filter on a property the template no longer maps or on a text field) makes the
// whole set unreadable: the ERP answers such a request with the message and no records.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "erpsim/ValueFormats.h"
#include "platform/system/Sqlite.h"

namespace erpsim {

struct FilterCondition {
  int op = 1;
  bool joinWithAnd = true;  // to the condition before it; the first one's is not used
  bool open = false;        // a cell without a value: holds for every record
  std::string value;        // as the records keep it, for operators 1 to 6 and 9
};

// The conditions of one mapped field, in their stored order.
struct FieldFilter {
  std::int64_t groupId = 0;
  FieldDomain field;
  std::vector<FilterCondition> conditions;

  // Whether a record holding `stored` (nothing: no value) meets the conditions.
  bool Holds(const std::optional<std::string>& stored) const;
};

struct StoredFilters {
  std::vector<FieldFilter> fields;
  std::string message;  // why the filters cannot be read; the request then selects nothing

  std::vector<const FieldFilter*> OfGroup(std::int64_t groupId) const;
};

// What a request brings to the filters besides the stored rows.
struct FilterContext {
  std::map<std::string, std::string> cellValues;  // a retrieve's filter cells: Name to value
  std::string currentUser;                        // the number of the ERP user
};

StoredFilters ReadStoredFilters(StatementCache& statements, const std::string& templateName,
                                const FilterContext& context);

// Below 0, 0 or above 0 as `a` lies before, at or after `b`, two values of a domain type as the
// records keep them.
int CompareKept(const std::string& type, const std::string& a, const std::string& b);

}  // namespace erpsim
