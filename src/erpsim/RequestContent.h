// What the ERP sends for a document request: for each record of the request (records of its
// template's main table, in the request's order) the fields of the template's mapping that the
// record reaches, and the repeating fields of the whole request.
//
// A group of the mapping reaches records along its path from the main table: a root group on the
// main table the record itself (a root on another table nothing); below it a reference
// ("<field> refers to <table>") the record whose key the field holds, a related table (named as
// in the dictionary) its rows joined on the relation's field pairs, one field per row. Each
// property of a group gives one field per record its group reaches, named by the property's
// reference, typed by its field's domain, with the value as the ERP writes it as text:
//
//   date    "d/m/yyyy"            time    "d/m/yyyy hh:mm:ss"     long  decimal digits
//   double  "." as decimal point  enum    the constant's text     text  the ERP text's number
//   string  as kept               ("0" for a text field without one)
//
// A value the record does not hold is not sent. The properties of a repeating group (repeating
// 3) are the request's repeating fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

struct RequestContent {
  std::vector<std::vector<SentField>> records;
  std::vector<RepeatingField> repeating;
};

// The content of the request with this key; a key the ERP does not hold is refused with a bridge
// error.
RequestContent ReadRequestContent(platform::system::SqliteDatabase& db, const std::string& key);

// The content for these records of the template's main table, in this order.
RequestContent ReadTemplateContent(platform::system::SqliteDatabase& db,
                                   const std::string& templateName,
                                   const std::vector<std::int64_t>& recordIds);

}  // namespace erpsim
