// The business records a workbook sends back (MappingManager.SaveRecords). The lists come as the
// workbook save lays them out: per group of rows its field count F and record count R, then all
// groups' references (F per group), then the values group after group, field-major within a group
// (the value of field f, record a at base + f x R + a), and a destroy flag per value plus one.
// A value's line feeds arrive as "*|#" and are read back as line feeds.
//
// The template's definition is the only right to write: a reference is looked up among the
// template's properties (its trimmed text, letter case aside), which name its dictionary field.
// In a group, each table that one of its fields writes back (direction above 1) takes part; the
// group's other fields are only read. Per record and table, the record is found by the table's key
// fields, which the group must carry:
//   - a destroy flag on any of the record's values deletes the record found (one not found is
//     refused);
//   - else the record found is updated in the fields written back and no other;
//   - else a record is added with the key and the fields written back (refused when a mandatory
//     field of the table is left empty).
// A value its field's domain does not accept (ValueFormats.h), an unknown reference (every record
// of its group) and a template the ERP does not keep (every record) are refused. A refused record
// changes nothing; the others are written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "erpsim/StatementCache.h"
#include "platform/automation/Variant.h"

namespace erpsim {

struct SentRecords {
  std::vector<platform::automation::Variant> fieldCounts;
  std::vector<platform::automation::Variant> recordCounts;
  std::vector<platform::automation::Variant> references;
  std::vector<platform::automation::Variant> values;
  std::vector<platform::automation::Variant> destroyFlags;
};

// One refused record: the ERP's text and the record's number, its first value's position + 1.
struct Refusal {
  std::string message;
  std::int32_t record = 0;
};

// Lists that do not agree with each other are refused with a bridge error, and nothing is written.
std::vector<Refusal> SaveRecords(StatementCache& statements, const std::string& templateName,
                                 const SentRecords& sent);

}  // namespace erpsim
