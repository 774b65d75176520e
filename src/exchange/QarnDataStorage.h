// QarnDataStorage: the workbook save's two ERP calls on MappingManager. Each makes its own
// procedure object for the call: reset (104), registered with the user session (the reference
// handed back kept), given the context string (121), called, its outputs read, reset, released.
//
// GetTemplateDefinition reads the ERP's definition of a template (ReadTemplateDefinition, 148,
// the name by reference): one row per mapped field, the row count from `sizeLong_tgroup` of
// `getTgroup` as a 16-bit integer, the rows read with a 16-bit index from
//   getString_treferenceAt, getLong_treftypesAt, getLong_trepeatingAt (kept as its text),
//   getLong_tgroupAt, getString_tdirectionAt, getLong_tindexAt, getLong_tgroupbyAt.
// Then progress 1 of 10. The procedure has no message output.
//
// SendRecordsToErp fills five input lists, in this order and each from its first entry to its
// last: the field counts, the record counts, the references, the values (every line feed written
// as "*|#", which the ERP reads back as a line feed; nothing else of a value is touched) and the
// destroy flags as automation Booleans (-1 / 0), the extra last flag included. Then SaveRecords
// (133) with the template name and the longest value length by reference and the five lists.
// The ERP answers one row per refused record: its text (`getString_terrormessagesAt`, counted by
// `sizeString_terrormessages` as a 16-bit integer) and the record's number, counted from 1
// (`getLong_terroronrecordAt`). Refused records are no failure.
//
// Failures of both: the error's description with OK under text 501 for an error of the bridge,
// else under the progress window's caption; the call returns False and shows nothing more. A
// definition of no rows cannot be sized (9). The ERP protocol counts rows and list entries with
// 16-bit integers: a definition of more than 32,767 rows, or a list of more than 32,767 entries (so
// more than 32,766 values, the destroy list carrying one more) ends with the overflow error (6),
// the latter before anything is sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::system {
class Process;
}

namespace exchange::QarnDataStorage {

// Reference types of the definition.
inline constexpr std::int32_t kDateReference = 7;
inline constexpr std::int32_t kDateTimeReference = 8;

// The ERP's definition of a template: seven parallel columns, one row per mapped field.
struct TemplateDefinition {
  // The field's reference; trimmed of blanks, the name of the field's workbook Name.
  std::vector<std::string> references;
  // kDateReference, kDateTimeReference; anything else is sent as it stands.
  std::vector<std::int32_t> referenceTypes;
  // Read and kept; the save makes no use of it.
  std::vector<std::string> repeating;
  std::vector<std::int32_t> groups;
  // Compared as a number: 1 only read from the ERP, above 1 written back.
  std::vector<std::string> directions;
  // Non-zero: a key field of its record.
  std::vector<std::int32_t> keyFlags;
  // Non-zero: the field groups the records (one value per sub-group).
  std::vector<std::int32_t> groupByFlags;
};

// True on success unless the user has cancelled (CancelRequested).
bool GetTemplateDefinition(platform::system::Process& process, std::string& templateName,
                           TemplateDefinition& definition);

// The records of a save. Values lie group after group, field-major within a group: the value of
// (group g, field f, record a) is at base(g) + f x R(g) + a, base(g) the sum of F x R over the
// groups before g. The destroy list has one flag more than there are values, the last one false.
struct RecordArrays {
  std::vector<std::int32_t> fieldCounts;   // F(g), per group
  std::vector<std::int32_t> recordCounts;  // R(g), per group
  std::vector<std::string> references;     // the groups' fields in order
  std::vector<std::string> values;
  std::vector<bool> destroyFlags;
};

// The value as it is sent: every line feed written as "*|#".
std::string EncodeValueForErp(const std::string& value);

// True when the ERP call was made and returned without an error. When the ERP refused records,
// `messages` and `records` become its texts and record numbers, else both stay as passed.
bool SendRecordsToErp(platform::system::Process& process, std::string& templateName,
                      std::int32_t& longestLength, const RecordArrays& arrays,
                      std::vector<std::string>& messages, std::vector<std::int32_t>& records);

}  // namespace exchange::QarnDataStorage
