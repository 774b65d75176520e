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
//
// The first batch must carry those counts, so every record is walked and every value read when the
// request is selected; what that read is kept for the later batches (RequestContent), in one
// buffer, so that a request walks each record and reads each value once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "erpsim/MappingWalk.h"
#include "erpsim/StatementCache.h"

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

// The fields a request's records send, record by record in the request's order, and its repeating
// fields with their counts.
class RequestContent {
 public:
  std::size_t size() const { return recordEnds_.size(); }
  std::vector<SentField> Fields(std::size_t record) const;
  const std::vector<RepeatingField>& repeating() const { return repeating_; }

 private:
  friend class ContentReader;
  struct Property {
    std::string type;
    std::string cellName;
  };
  struct Value {
    std::uint32_t property;
    std::size_t end;  // in texts_
  };
  std::vector<Property> properties_;
  std::string texts_;                    // the values' texts one after another
  std::vector<Value> values_;            // the records' values one after another
  std::vector<std::size_t> recordEnds_;  // where each record's values end in values_
  std::vector<RepeatingField> repeating_;
};

// Reads what each record a walk reached sends, as the request is selected; a value's text (an
// enumeration's constant) is looked up once per request.
class ContentReader {
 public:
  ContentReader(StatementCache& statements, MappingWalk& walk);
  // Room for what that many records send when each group reaches one record for them, so that a
  // large request's buffers are not copied as they grow (room not used is never touched).
  void Reserve(std::size_t records);
  // The record whose walk reached these records: its fields follow the ones read before.
  void Add(const Reached& reached);
  RequestContent Take();

 private:
  const std::string& Sent(std::size_t property, const std::string& stored);

  StatementCache& statements_;
  MappingWalk& walk_;
  std::vector<std::vector<std::size_t>> groupProperties_;  // per group, its properties in order
  std::vector<std::int32_t> counts_;                       // per property, values of repeating
  std::map<std::pair<std::size_t, std::string>, std::string> constants_;  // enum text by value
  std::string dateText_;
  RequestContent content_;
};

}  // namespace erpsim
