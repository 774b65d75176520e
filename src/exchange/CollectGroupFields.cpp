/*
 * Picks the workbook's row groups whose fields the save writes back to the ERP, and lists
 * written-back fields of the template definition that have no Name inside their row group.
 * SortNames reads the workbook's Names once into four kinds of NamePlace lists. CollectGroupFields
 * then finds the unnamed fields over every group before CollectFieldsOfGroup drops the groups that
 * are not saved. Definition rows are found through ReferenceIndex, and a Name belongs to a group
 * when its first row lies on the group's sheet within the group's rows. The definition's
 * references, directions, groups, keyFlags and groupByFlags are read as parallel columns by row
 * index.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "common/ExcelNameKind.h"
#include "erp/QarnProtocol.h"
#include "exchange/CellbarrowState.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/QarnDataStorage.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/system/Process.h"

namespace exchange::QarnDataStorage {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::PassOver;

namespace {

// Reference (trimmed, without letter case) -> the definition's row; a reference's first row wins.
class ReferenceIndex {
 public:
  explicit ReferenceIndex(const std::vector<std::string>& references) {
    for (std::size_t i = 0; i < references.size(); ++i)
      rows_.emplace(automation::FoldCase(erp::TrimBlanks(references[i])), i);
  }
  // Only folds the name's case and does not trim it, so a Name with blanks around it is not found.
  std::optional<std::size_t> Find(const std::string& name) const {
    const auto found = rows_.find(automation::FoldCase(name));
    if (found == rows_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::unordered_map<std::string, std::size_t> rows_;
};

// The workbook's Names of the four kinds the save reads, each in the workbook's Name order.
struct SortedNames {
  PlaceList groups, subGroups, fields, rowsBlocks;
};

// Only the first row, the row count and the first column are kept, so a field is placed by its
// top-left cell.
NamePlace PlaceOf(const excel::DefinedName& name) {
  const auto range = name.RefersToRange();
  return {.name = name.Name(),
          .sheet = range->Worksheet()->Name(),
          .row = static_cast<std::int32_t>(range->Row()),
          .count = static_cast<std::int32_t>(range->Rows()->Count()),
          .column = static_cast<std::int32_t>(range->Column())};
}

SortedNames SortNames(excel::Workbook& workbook) {
  SortedNames sorted;
  std::vector<std::shared_ptr<excel::DefinedName>> names;
  // A failure to read the Names leaves every list empty.
  PassOver([&] { names = workbook.Names()->Items(); });
  for (const auto& name : names) {
    // Each Name is passed over on its own. One whose kind or range cannot be read is left out, and
    // because push_back runs last, no partial place is kept.
    PassOver([&] {
      PlaceList* list = nullptr;
      switch (common::ClassifyExcelName(*name)) {
        case common::kGroup:
          list = &sorted.groups;
          break;
        case common::kSubGroup:
          list = &sorted.subGroups;
          break;
        case common::kField:
          list = &sorted.fields;
          break;
        case common::kRows:
          list = &sorted.rowsBlocks;
          break;
        default:
          return;
      }
      list->push_back(PlaceOf(*name));
    });
  }
  return sorted;
}

// Only the name's first row counts, and lastRow is inclusive: group row 5 with count 3 gives
// lastRow 7, so a field on row 7 lies in it and one on row 8 does not.
bool LiesInRows(const NamePlace& name, const NamePlace& group, std::int32_t lastRow) {
  return name.sheet == group.sheet && name.row >= group.row && name.row <= lastRow;
}

// The group's fields: true when the group is saved (it has fields and one of them is written
// back), its entry then made in the map.
bool CollectFieldsOfGroup(const NamePlace& group, const SortedNames& names,
                          const TemplateDefinition& definition, const ReferenceIndex& index,
                          GroupMap& map) {
  GroupFields entry;
  bool writesBack = false;
  const std::int32_t lastRow = group.row + group.count - 1;
  for (const NamePlace& field : names.fields) {
    if (!LiesInRows(field, group, lastRow)) continue;
    const auto row = index.Find(field.name);
    if (!row) continue;
    const double direction = automation::Val(definition.directions[*row]);
    // A read-only field (direction 1) that is not a key is left out of the save. A key field is
    // kept even when read only, and only directions above 1 mark the group as written back.
    if (definition.keyFlags[*row] == 0 && direction == 1) continue;
    entry.fields.push_back(field);
    entry.groupByFlags.push_back(definition.groupByFlags[*row]);
    entry.keyFlags.push_back(definition.keyFlags[*row]);
    if (direction > 1) writesBack = true;
  }
  // A group without written-back fields leaves the map untouched and returns false, which makes
  // CollectGroupFields drop it.
  if (entry.fields.empty() || !writesBack) return false;
  entry.subGroups = CollectNamesInGroup(group, names.subGroups);
  entry.rowsBlocks = CollectNamesInGroup(group, names.rowsBlocks);
  // Keyed by the folded group name, so two groups that differ only in letter case share one entry
  // and the later one wins.
  map[automation::FoldCase(group.name)] = std::move(entry);
  return true;
}

}  // namespace

std::vector<UnnamedField> FindUnnamedFields(const TemplateDefinition& definition,
                                            const PlaceList& groups, const PlaceList& fields) {
  const ReferenceIndex index(definition.references);
  // Definition group -> the row group that holds a field of it.
  std::map<std::int32_t, const NamePlace*> rowGroups;
  for (const NamePlace& group : groups)
    for (const NamePlace& field : fields)
      if (LiesInRows(field, group, group.row + group.count - 1))
        if (const auto row = index.Find(field.name))
          rowGroups.try_emplace(definition.groups[*row], &group);
  std::vector<UnnamedField> unnamed;
  for (std::size_t i = 0; i < definition.references.size(); ++i) {
    // Only written-back rows (direction above 1) whose definition group has a row group are
    // checked.
    if (automation::Val(definition.directions[i]) <= 1) continue;
    const auto group = rowGroups.find(definition.groups[i]);
    if (group == rowGroups.end()) continue;
    const NamePlace& rows = *group->second;
    const std::string reference = erp::TrimBlanks(definition.references[i]);
    // A row counts as named when any field Name within that row group's rows matches the trimmed
    // reference, letter case aside; otherwise its sheet and reference are reported.
    const bool named = std::ranges::any_of(fields, [&](const NamePlace& field) {
      return LiesInRows(field, rows, rows.row + rows.count - 1) &&
             automation::FoldCase(field.name) == automation::FoldCase(reference);
    });
    if (!named) unnamed.push_back({rows.sheet, reference});
  }
  return unnamed;
}

PlaceList CollectNamesInGroup(const NamePlace& group, const PlaceList& candidates) {
  PlaceList found;
  // One row more than the group's own: a rows block ends on the row below its records.
  for (const NamePlace& candidate : candidates)
    if (LiesInRows(candidate, group, group.row + group.count)) found.push_back(candidate);
  // Stable, so candidates on the same row keep the workbook's Name order.
  std::ranges::stable_sort(found, {}, &NamePlace::row);
  return found;
}

bool CollectGroupFields(platform::system::Process& process, excel::Workbook& workbook,
                        const TemplateDefinition& definition, GroupList& groups, GroupMap& map,
                        std::vector<UnnamedField>& unnamed) {
  const ReferenceIndex index(definition.references);
  SortedNames names = SortNames(workbook);
  // Reports 15 of 100 before the cancel check; a cancel returns false with groups, map and unnamed
  // untouched.
  ReportFillProgress(process, 100, 15);
  if (process.State<CellbarrowState>().CancelRequested) return false;
  // Runs over every group before the erase below, so fields of groups that are not saved still tie
  // their definition group to a row group.
  unnamed = FindUnnamedFields(definition, names.groups, names.fields);
  // erase_if calls CollectFieldsOfGroup once per group, which fills the map as it goes; only saved
  // groups remain, appended to groups in Names order.
  std::erase_if(names.groups, [&](const NamePlace& group) {
    return !CollectFieldsOfGroup(group, names, definition, index, map);
  });
  groups.insert(groups.end(), names.groups.begin(), names.groups.end());
  return true;
}

}  // namespace exchange::QarnDataStorage
