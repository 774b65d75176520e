#include "erpsim/MappingWalk.h"

#include <algorithm>
#include <map>

#include "erpsim/Templates.h"

namespace erpsim {

using platform::system::SqliteDatabase;
using platform::system::SqliteStatement;

namespace {

constexpr std::string_view kRefersTo = " refers to ";
constexpr std::int64_t kRepeatingGroup = 3;

// The groups by id; a group comes after its parent where the ids allow it.
std::vector<MappedGroup> ReadGroups(SqliteDatabase& db, const std::string& templateName,
                                    const std::string& mainTable) {
  auto groups = db.Prepare(
      "SELECT group_id, qarn_table, parent_group, condition, repeating FROM template_groups "
      "WHERE template = ? ORDER BY group_id");
  groups.Bind(1, templateName);
  std::vector<MappedGroup> result;
  std::map<std::int64_t, std::size_t> places;
  while (groups.Step()) {
    MappedGroup group{groups.Int(0), groups.Text(1), groups.Int(2), groups.Text(3),
                      groups.Int(4) == kRepeatingGroup};
    if (group.parent == 0) {
      group.outsideRecord = group.table != mainTable;
    } else if (const auto parent = places.find(group.parent); parent != places.end()) {
      const MappedGroup& above = result[parent->second];
      group.parentIndex = parent->second;
      group.rowsOfRecord = group.repeating || above.rowsOfRecord;
      group.outsideRecord = above.outsideRecord;
    } else {
      group.outsideRecord = true;  // a parent not (yet) known reaches nothing
    }
    places[group.id] = result.size();
    result.push_back(std::move(group));
  }
  return result;
}

std::vector<MappedProperty> ReadProperties(SqliteDatabase& db, const std::string& templateName) {
  auto properties = db.Prepare(
      "SELECT p.group_id, p.reference, p.qarn_column, d.type, p.groupby "
      "FROM template_properties p JOIN fields f ON f.name = p.qarn_column "
      "JOIN domains d ON d.name = f.domain WHERE p.template = ? "
      "ORDER BY p.group_id, p.sequence");
  properties.Bind(1, templateName);
  std::vector<MappedProperty> result;
  while (properties.Step())
    result.push_back({properties.Int(0), properties.Text(1), properties.Text(2), properties.Text(3),
                      properties.Int(4) != 0});
  return result;
}

std::vector<std::int64_t> Ids(SqliteStatement& statement) {
  std::vector<std::int64_t> ids;
  while (statement.Step()) ids.push_back(statement.Int(0));
  return ids;
}

}  // namespace

MappingWalk::MappingWalk(SqliteDatabase& db, const std::string& templateName,
                         const StoredFilters& filters)
    : filters_(filters),
      mainTable_(MainTableOf(db, templateName)),
      groups_(ReadGroups(db, templateName, mainTable_)),
      properties_(ReadProperties(db, templateName)),
      exists_(db.Prepare("SELECT 1 FROM records WHERE table_code = ? AND record_id = ?")),
      value_(db.Prepare("SELECT value FROM record_values WHERE table_code = ? AND record_id = ? "
                        "AND field = ?")),
      referenced_(
          db.Prepare("SELECT v.record_id FROM record_values v JOIN fields f ON f.name = v.field "
                     "WHERE v.table_code = ?1 AND f.table_code = ?1 AND f.key_position = 1 "
                     "AND v.value = ?2 ORDER BY v.record_id")),
      related_(db.Prepare(
          "SELECT c.record_id FROM records c JOIN related_tables r "
          "ON r.parent_table = ?1 AND r.name = ?2 AND r.child_table = c.table_code "
          "WHERE NOT EXISTS (SELECT 1 FROM related_links l "
          "  WHERE l.parent_table = ?1 AND l.name = ?2 AND NOT EXISTS ("
          "    SELECT 1 FROM record_values cv JOIN record_values pv "
          "    ON pv.table_code = ?1 AND pv.record_id = ?3 AND pv.field = l.parent_field "
          "    WHERE cv.table_code = c.table_code AND cv.record_id = c.record_id "
          "    AND cv.field = l.child_field AND cv.value = pv.value)) "
          "ORDER BY c.record_id")) {
  for (const MappedGroup& group : groups_)
    groupFilters_.push_back(group.outsideRecord ? std::vector<const FieldFilter*>()
                                                : filters_.OfGroup(group.id));
}

std::optional<std::string> MappingWalk::Value(const std::string& table, std::int64_t record,
                                              const std::string& field) {
  value_.Reset();
  value_.Bind(1, table).Bind(2, record).Bind(3, field);
  if (!value_.Step()) return std::nullopt;
  return value_.Text(0);
}

std::vector<std::int64_t> MappingWalk::Follow(const std::string& parentTable, std::int64_t parent,
                                              const MappedGroup& group) {
  const auto refersTo = group.condition.find(kRefersTo);
  if (refersTo != std::string::npos) {
    const auto key = Value(parentTable, parent, group.condition.substr(0, refersTo));
    if (!key) return {};
    referenced_.Reset();
    referenced_.Bind(1, group.table).Bind(2, *key);
    return Ids(referenced_);
  }
  related_.Reset();
  related_.Bind(1, parentTable).Bind(2, group.condition).Bind(3, parent);
  return Ids(related_);
}

bool MappingWalk::Selects(const std::vector<const FieldFilter*>& filters, const std::string& table,
                          std::int64_t record) {
  return std::all_of(filters.begin(), filters.end(), [&](const FieldFilter* filter) {
    return filter->Holds(Value(table, record, filter->field.field));
  });
}

std::optional<std::vector<std::vector<std::int64_t>>> MappingWalk::Walk(std::int64_t recordId) {
  exists_.Reset();
  exists_.Bind(1, mainTable_).Bind(2, recordId);
  if (!exists_.Step()) return std::nullopt;  // deleted since it was selected
  std::vector<std::vector<std::int64_t>> reached(groups_.size());
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const MappedGroup& group = groups_[g];
    if (group.outsideRecord) continue;
    std::vector<std::int64_t>& records = reached[g];
    if (group.parent == 0) {
      records.push_back(recordId);
    } else {
      const std::string& parentTable = groups_[group.parentIndex].table;
      for (const std::int64_t parent : reached[group.parentIndex])
        for (const std::int64_t child : Follow(parentTable, parent, group))
          records.push_back(child);
    }
    const auto& filters = groupFilters_[g];
    if (filters.empty()) continue;
    if (group.rowsOfRecord) {
      const bool hadRows = !records.empty();
      std::erase_if(records, [&](std::int64_t row) { return !Selects(filters, group.table, row); });
      if (hadRows && records.empty()) return std::nullopt;
    } else if (records.empty()) {
      if (!std::all_of(filters.begin(), filters.end(),
                       [](const FieldFilter* filter) { return filter->Holds(std::nullopt); }))
        return std::nullopt;
    } else if (std::none_of(records.begin(), records.end(), [&](std::int64_t record) {
                 return Selects(filters, group.table, record);
               })) {
      return std::nullopt;
    }
  }
  return reached;
}

}  // namespace erpsim
