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
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/automation/ObjectVariable.h"

namespace platform::automation {
class Collection;
struct LocaleInfo;
}  // namespace platform::automation
namespace platform::excel {
class Workbook;
}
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

// How a line feed travels to the ERP inside a value.
inline constexpr std::string_view kEncodedLineFeed = "*|#";

// The value as it is sent: every line feed written as "*|#".
std::string EncodeValueForErp(const std::string& value);

// True when the ERP call was made and returned without an error. When the ERP refused records,
// `messages` and `records` become its texts and record numbers, else both stay as passed.
bool SendRecordsToErp(platform::system::Process& process, std::string& templateName,
                      std::int32_t& longestLength, const RecordArrays& arrays,
                      std::vector<std::string>& messages, std::vector<std::int32_t>& records);

// ---------------------------------------------------------------------------------------------
// The save of a workbook's write-back row groups: what SaveQarnRelatedData runs once the user has
// agreed and the progress window is shown.
//
// A row group ("QarnGroup" & n, whole rows of one sheet) is saved when one of its fields is written
// back. Its fields are the field Names on its sheet within its rows that the template's definition
// knows: key fields always, fields only read from the ERP (direction 1) never, others as they are.
// A fill leaves "QarnRows" Names over each run of record rows (one row more than its records) and
// "QarnSubGroup" Names over each block of one group-by value; the records are read from those rows,
// field by field, and a record is flagged for deletion when a row one of its values comes from
// carries a "QarnDestroy" Name of the saved workbook. Flagged records are sent with their values.

// Where a workbook Name lies: its name, its sheet's name, the first row, the number of rows and
// the first column of the range it refers to.
struct NamePlace {
  std::string name;
  std::string sheet;
  std::int32_t row = 0;
  std::int32_t count = 0;
  std::int32_t column = 0;
};
using PlaceList = std::vector<NamePlace>;

// The saved groups, in the order the workbook lists its Names.
using GroupList = PlaceList;

// What a saved group keeps: its fields in the workbook's Name order with their group-by flags,
// and its sub-group and rows-block Names in ascending first-row order (empty when it has none).
struct GroupFields {
  PlaceList fields;
  std::vector<std::int32_t> groupByFlags;  // one per field
  std::vector<std::int32_t> keyFlags;      // one per field
  PlaceList subGroups;
  PlaceList rowsBlocks;
};
// By the group Name's name, without regard to letter case (keys folded).
using GroupMap = std::map<std::string, GroupFields>;

// One group as the records are built from it: F(g) fields and R(g) records, R(g) the sum over its
// rows blocks of (rows - 1).
struct GroupLayout {
  const GroupFields* fields = nullptr;
  std::int32_t fieldCount = 0;
  std::int32_t recordCount = 0;
};

// The driver. "Template" names the template whose definition is read; the groups are collected.
// A field written back that has lost its Name on its group's rows stops the save before anything
// is sent, in one box with the exclamation icon naming the fields and their sheets: the sheet and
// the ERP are left as they are. Else text 129 with the information icon when no group is left. The
// records are built, those that cannot be sent as typed are kept back (HoldBackRecords) and the
// rest, unless the user cancelled or every value is empty, sent with the template's name read
// again. True when the ERP call was made and returned, or when records were kept back and nothing
// else was left to send: the save's lines are then the caller's to show. `messages` and `records`
// hold the ERP's refusals, each record number counted from 1 as a value position + 1 into
// RecordSheetNames and RecordRows. An error of the driver itself (no workbook, no "Template", a
// reference the definition names twice): its description with the critical icon, False, nothing
// sent. A cancel, or nothing to send: False, no message. Every box here is titled with the progress
// window's caption.
bool SaveWorkbookToErp(platform::system::Process& process,
                       const platform::automation::ObjectVariable<platform::excel::Workbook>& book,
                       std::vector<std::string>& messages, std::vector<std::int32_t>& records);

// A field the definition writes back whose Name is not on its group's rows: the group's sheet and
// the field's reference.
struct UnnamedField {
  std::string sheet;
  std::string reference;
};

// The workbook's Names sorted into groups, sub-groups, fields and rows blocks (progress 15 of 100),
// then each group given its fields: those on its sheet within its rows whose name (untrimmed) is
// a reference of the definition (trimmed, without letter case; the first row of a reference
// counts). A group without fields, or none of whose fields is written back, leaves the list; a
// group that stays gets its entry in the map. A Name whose range cannot be read is passed over.
// `unnamed` gets what FindUnnamedFields finds. False only when cancelled.
bool CollectGroupFields(platform::system::Process& process, platform::excel::Workbook& workbook,
                        const TemplateDefinition& definition, GroupList& groups, GroupMap& map,
                        std::vector<UnnamedField>& unnamed);

// The fields written back (direction above 1) that have no Name on their group's rows: deleted,
// moved to another sheet or beyond the rows, or pointing nowhere. A definition group's rows are
// those of the first row group, in the workbook's Name order, that holds a field Name of it; a
// definition group none of whose fields lies in a row group is no row group's and is not looked at.
std::vector<UnnamedField> FindUnnamedFields(const TemplateDefinition& definition,
                                            const PlaceList& groups, const PlaceList& fields);

// The candidates on the group's sheet from its first row to the row just below its last, sorted by
// first row.
PlaceList CollectNamesInGroup(const NamePlace& group, const PlaceList& candidates);

// The group's entry of the map and its counts; a group the map lacks has no fields.
GroupLayout GetGroupLayout(const std::string& groupName, const GroupMap& map);

// The records of the groups into `arrays`, and where each value came from into the process's
// RecordSheetNames and RecordRows (one element more than the values; the last left as it was).
// Each value is its cell's value as text under the user's regional settings, dates formatted for
// the ERP. Progress after every field; a cancel returns at once (the caller sends nothing). An
// error while the records are read (a cell value that cannot be text): its description with OK, 0.
// Returns the longest value length in characters.
std::int32_t BuildRecordArrays(platform::system::Process& process,
                               platform::excel::Workbook& workbook, const GroupList& groups,
                               const GroupMap& map,
                               platform::automation::Collection& referenceTypes,
                               RecordArrays& arrays);

// The row step between two records of one field (row raised by one behind the previous record).
// An ordinary field moves on to the next rows block once past the last record row of block k,
// while k is below the count of sub-groups. A group-by field, which stands once per sub-group,
// stays on its row and counts the records (inBlockCount); it moves to its header in the next block
// once the records of block k are used up. Lists are 1-based here as blocks are counted; a block
// the lists lack raises 9.
void AdvanceRecordRow(std::int32_t& row, std::int32_t& inBlockCount, std::int32_t groupByFlag,
                      std::int32_t firstRow, std::int32_t& block, const PlaceList& subGroups,
                      const PlaceList& rowsBlocks);

// A value as the ERP takes it: a date (kDateReference) "dd-mm-yyyy", a date and time
// (kDateTimeReference) "dd-mm-yyyy hh:mm:ss" on the 24-hour clock, from a text that reads as a date
// or a number; any other text, and any other type, unchanged.
std::string FormatValueForErp(std::int32_t referenceType, const std::string& text,
                              const platform::automation::LocaleInfo& locale);

// The rows of one group's sheet whose Name a save has asked, with the answer: whether the row is
// marked for deletion. Kept while one group's records are read, so each row is asked once however
// many fields are read from it.
using DestroyedRows = std::unordered_map<std::int32_t, bool>;

// After the value at `position` (field fieldIndex of its group) was read from `row`: unless its
// flag is set already, the Name of that whole row of the saved workbook's sheet decides (asked
// once per row, its answer kept in `asked`). A "QarnDestroy" Name flags the record in every field
// of the group; anything else leaves it. The row's Name is asked of the saved workbook, never of
// the one Excel has active: a retry of the save runs while the user may work in another
// workbook, whose marks are no concern of this one. Only
// a record's own row is asked: a group-by value, read for every record of its block from the
// block's first row, does not carry that row's mark to the other records (unless the group has
// nothing but group-by fields), since only that one row leaves the sheet.
void MarkDestroyedRecord(platform::excel::Workbook& workbook, const std::string& sheetName,
                         std::int32_t row, std::int32_t fieldCount, std::int32_t recordCount,
                         std::vector<bool>& destroyFlags, std::size_t position,
                         std::int32_t fieldIndex, DestroyedRows& asked);

// The records that cannot reach the ERP as the user means them, kept back before anything is
// sent, each with a line in the process's HeldBackRecords (its sheet, the row it was read from,
// why): a record with a value holding "*|#", which the ERP would read back as an encoded line feed
// (kEncodedLineFeed); and, within a group, every record whose key fields hold the same values as
// another record's (the ERP would keep only the last one's edits), one line per row naming the
// others' rows; and every record marked for deletion whose row Excel would not delete (part of
// an array, a table's header ...: Range.DeleteRefusal of the workbook's row alone), the line
// giving Excel's words, so that the ERP keeps the record the sheet keeps.
// The records kept are closed up in the lists, RecordSheetNames, RecordRows and the group's record
// count, so that the ERP's record numbers still name their values. Returns the longest value
// length of what is left.
std::int32_t HoldBackRecords(platform::system::Process& process,
                             platform::excel::Workbook& workbook, const GroupList& groups,
                             const GroupMap& map, RecordArrays& arrays);

}  // namespace exchange::QarnDataStorage
