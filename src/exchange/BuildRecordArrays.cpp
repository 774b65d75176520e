/*
 * Reads every group's field values from the workbook into flat lists for a save. The lists are
 * field-major within a group: each field's values for all of the group's records in turn. Beside
 * each value, the process state records the sheet and row it came from. BuildRecordArrays resets
 * the per-group counts and hands the work to ReadGroups. ReadGroups looks up each group's layout,
 * grows the lists once per group and reads field by field. ReadField walks a field's records,
 * letting AdvanceRecordRow jump between rows blocks and hold group-by rows, formats dates for the
 * ERP and flags records whose row carries a deletion mark.
 */
#include <algorithm>

#include "common/ExcelNameKind.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/QarnDataStorage.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace exchange::QarnDataStorage {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::PassOver;
using automation::Variant;

namespace {

// While the records are built the bar rises from 20 to 60 per cent with each group's fields.
constexpr std::int32_t kBuildStart = 20;
// With 4 fields the bar reads 30, 40, 50 and 60 after each field.
constexpr std::int32_t kBuildSpan = 40;

// Running positions shared by all groups: the next free slot in references and in values, and the
// longest formatted value as Len counts it.
struct Counts {
  std::size_t references = 0;
  std::size_t values = 0;
  std::int32_t longest = 0;
};

// Whether the field's rows are its records' own rows: a group-by value stands once for every
// record of its block, so its row is only the block's first record's.
bool ReadsRecordRows(const GroupLayout& layout, std::int32_t f) {
  // True for a field that is not group-by, and for every field when all of the group's fields are
  // group-by.
  const auto& flags = layout.fields->groupByFlags;
  return flags[static_cast<std::size_t>(f)] == 0 ||
         std::ranges::all_of(flags, [](std::int32_t flag) { return flag != 0; });
}

// The records of one field of a group, from its Name's row on.
void ReadField(platform::system::Process& process, excel::Workbook& workbook,
               excel::Worksheet& sheet, const NamePlace& group, const GroupLayout& layout,
               std::int32_t f, std::int32_t type, RecordArrays& arrays, Counts& counts,
               DestroyedRows& asked) {
  auto& state = process.State<CellbarrowState>();
  const auto& locale = process.machine().locale().Info();
  const NamePlace& field = layout.fields->fields[static_cast<std::size_t>(f)];
  const std::int32_t groupBy = layout.fields->groupByFlags[static_cast<std::size_t>(f)];
  const bool recordRows = ReadsRecordRows(layout, f);
  // The row starts on the field's Name and the block is the first rows block. inBlockCount carries
  // AdvanceRecordRow's count of records held on one group-by row.
  std::int32_t row = field.row;
  std::int32_t block = 1;
  std::int32_t inBlockCount = 0;
  for (std::int32_t a = 1; a <= layout.recordCount; ++a) {
    // The first record is read on the Name's own row. Before each later one, AdvanceRecordRow may
    // move past a rows block's end or, for a group-by field, step the row back one so the
    // increment below leaves it in place.
    if (a > 1)
      AdvanceRecordRow(row, inBlockCount, groupBy, field.row, block, layout.fields->subGroups,
                       layout.fields->rowsBlocks);
    const std::string text = automation::CStr(sheet.Cells(row, field.column)->Value(), locale);
    std::string value = FormatValueForErp(type, text, locale);
    counts.longest = std::max(counts.longest, static_cast<std::int32_t>(automation::Len(value)));
    // counts.values indexes the same slot in values, sheet names, rows and destroy flags, so the
    // four lists stay aligned.
    arrays.values[counts.values] = std::move(value);
    state.RecordSheetNames[counts.values] = group.sheet;
    state.RecordRows[counts.values] = row;
    // Only fields that read record rows look for deletion marks.
    if (recordRows)
      MarkDestroyedRecord(workbook, group.sheet, row, layout.fieldCount, layout.recordCount,
                          arrays.destroyFlags, counts.values, f, asked);
    counts.values += 1;
    row += 1;
  }
}

// Every list grown once to the group's final size, contents kept: the references by its fields,
// the values and the lists beside them by its values, each with one element to spare.
void ExtendArrays(CellbarrowState& state, const GroupLayout& layout, const Counts& counts,
                  RecordArrays& arrays) {
  const auto fields = static_cast<std::size_t>(layout.fieldCount);
  // Room for this group's fields × records past the values already read, plus one: 10 values so
  // far, 3 fields and 4 records give 23. Resizing keeps the earlier groups' values.
  const std::size_t extent =
      counts.values + fields * static_cast<std::size_t>(layout.recordCount) + 1;
  arrays.references.resize(counts.references + fields + 1);
  arrays.values.resize(extent);
  arrays.destroyFlags.resize(extent, false);
  state.RecordSheetNames.resize(extent);
  state.RecordRows.resize(extent);
}

// The groups' records; false when cancelled.
bool ReadGroups(platform::system::Process& process, excel::Workbook& workbook,
                const GroupList& groups, const GroupMap& map,
                automation::Collection& referenceTypes, RecordArrays& arrays, Counts& counts) {
  auto& state = process.State<CellbarrowState>();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    GroupLayout layout;
    PassOver([&] { layout = GetGroupLayout(groups[g].name, map); });
    arrays.fieldCounts[g] = layout.fieldCount;
    arrays.recordCounts[g] = layout.recordCount;
    // A group with no fields, such as one whose name is not in the map, keeps zero counts and adds
    // nothing to the lists.
    if (layout.fieldCount == 0) continue;
    ExtendArrays(state, layout, counts, arrays);
    const auto sheet = workbook.Worksheets()->Item(groups[g].sheet);
    DestroyedRows asked;
    for (std::int32_t f = 0; f < layout.fieldCount; ++f) {
      const std::string& name = layout.fields->fields[static_cast<std::size_t>(f)].name;
      arrays.references[counts.references] = name;
      // The reference type, looked up by the field's name, decides whether FormatValueForErp
      // reformats dates.
      const std::int32_t type = automation::CLng(referenceTypes.Item(Variant(name)));
      ReadField(process, workbook, *sheet, groups[g], layout, f, type, arrays, counts, asked);
      counts.references += 1;
      ReportFillProgress(process, 100, kBuildStart + kBuildSpan * (f + 1) / layout.fieldCount);
      // Cancel is polled after each whole field.
      if (state.CancelRequested) return false;
    }
  }
  return true;
}

}  // namespace

GroupLayout GetGroupLayout(const std::string& groupName, const GroupMap& map) {
  GroupLayout layout;
  // The map is keyed by the case-folded group name.
  const auto found = map.find(automation::FoldCase(groupName));
  if (found == map.end()) return layout;
  layout.fields = &found->second;
  layout.fieldCount = static_cast<std::int32_t>(found->second.fields.size());
  // Each rows block holds one row more than it has records, so a block of 5 rows adds 4 records.
  for (const NamePlace& block : found->second.rowsBlocks) layout.recordCount += block.count - 1;
  return layout;
}

std::string FormatValueForErp(std::int32_t referenceType, const std::string& text,
                              const automation::LocaleInfo& locale) {
  // Only date and date-time references are reformatted. Every other type, and a text that does not
  // read as a date in the locale, is sent as written.
  if (referenceType != kDateReference && referenceType != kDateTimeReference) return text;
  automation::Date date;
  try {
    date = automation::CDate(Variant(text), locale);
  } catch (const automation::AutomationError&) {
    return text;
  }
  return automation::FormatDatePicture(
      date, referenceType == kDateTimeReference ? "dd-MM-yyyy HH:mm:ss" : "dd-MM-yyyy", locale);
}

void MarkDestroyedRecord(excel::Workbook& workbook, const std::string& sheetName, std::int32_t row,
                         std::int32_t fieldCount, std::int32_t recordCount,
                         std::vector<bool>& destroyFlags, std::size_t position,
                         std::int32_t fieldIndex, DestroyedRows& asked) {
  // A record that an earlier field already flagged needs no lookup.
  if (destroyFlags[position]) return;
  // asked keeps one answer per row for the group, so a row's Name is classified only once, by
  // whichever field reaches the row first.
  const auto [answer, first] = asked.try_emplace(row, false);
  bool& destroyed = answer->second;
  if (first)
    PassOver([&] {
      const auto name = workbook.Worksheets()->Item(sheetName)->Rows(row)->Name();
      destroyed = common::ClassifyExcelName(*name) == common::kDestroy;
    });
  if (!destroyed) return;
  const auto stride = static_cast<std::size_t>(recordCount);
  // Steps back from this field's slot to the record's slot in the group's first field, then flags
  // one slot per field, a stride apart. With 3 records, position 7 in field 2 gives a start of 1,
  // so slots 1, 4 and 7 are flagged.
  const std::size_t start = position - static_cast<std::size_t>(fieldIndex) * stride;
  for (std::int32_t f = 0; f < fieldCount; ++f)
    destroyFlags[start + static_cast<std::size_t>(f) * stride] = true;
}

std::int32_t BuildRecordArrays(platform::system::Process& process, excel::Workbook& workbook,
                               const GroupList& groups, const GroupMap& map,
                               automation::Collection& referenceTypes, RecordArrays& arrays) {
  if (groups.empty()) return 0;
  arrays.fieldCounts.assign(groups.size(), 0);
  arrays.recordCounts.assign(groups.size(), 0);
  Counts counts;
  try {
    if (!ReadGroups(process, workbook, groups, map, referenceTypes, arrays, counts))
      return counts.longest;
  } catch (const automation::AutomationError& error) {
    // An error while reading is shown in a message box, and 0 is returned.
    ServerMsgBox(process, error.description(), platform::forms::vbOKOnly);
    return 0;
  }
  // Drops the spare element. The values lose theirs only when any values were read.
  arrays.references.resize(counts.references);
  if (counts.values > 0) arrays.values.resize(counts.values);
  return counts.longest;
}

}  // namespace exchange::QarnDataStorage
