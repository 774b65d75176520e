// What the ERP sends for the records of a request (records of its template's main table, in the
// request's order): the fields of the template's mapping that each record reaches (MappingWalk.h),
// and the repeating fields of the whole request.
//
// Each property of a group gives one field per record its group reaches, named by the property's
// reference, typed by its field's domain, with the value as the ERP writes it as text:
//
//   date    "d/m/yyyy"            time    "d/m/yyyy hh:mm:ss"     long  decimal digits
//   double  "." as decimal point  enum    the constant's text     text  the ERP text's number
//   string  as kept               ("0" for a text field without one)
//
// A value the record does not hold is not sent. The properties of a repeating group (repeating
// 3) are the request's repeating fields; each counts the values the whole request sends for it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "erpsim/MappingWalk.h"
#include "erpsim/StoredFilters.h"
#include "platform/system/Sqlite.h"

namespace erpsim {

struct SentField {
  std::string type;  // the domain's type: "string", "enum", "long", "double", "date", ...
  std::string cellName;
  std::string value;
};

struct RepeatingField {
  std::string cellName;
  std::string field;         // the dictionary field of the property
  std::int32_t values = 0;   // how many values the request sends for it
  std::int64_t groupId = 0;  // the property's group
  bool groupBy = false;
};

// The fields of these records of the template's main table, in this order; a record the filters
// no longer select (its values changed since it was selected) is left out.
std::vector<std::vector<SentField>> ReadRecordFields(platform::system::SqliteDatabase& db,
                                                     const std::string& templateName,
                                                     const StoredFilters& filters,
                                                     const std::vector<std::int64_t>& recordIds);

// The repeating fields of a request, with the number of values each sends, counted over the
// records the request's walks reached.
class RepeatingCount {
 public:
  explicit RepeatingCount(MappingWalk& walk);
  void Add(const std::vector<std::vector<std::int64_t>>& reached);
  std::vector<RepeatingField> Fields() const;

 private:
  MappingWalk& walk_;
  std::vector<RepeatingField> fields_;
  std::map<std::string, std::int32_t> values_;
};

}  // namespace erpsim
