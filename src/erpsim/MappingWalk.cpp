/*
 * Walks one template's group tree from a record of the main table and collects, per group, the
 * record ids it reaches, dropping what the stored filters reject. The constructor reads the
 * groups, properties, per-group filters and one Path per group once. Walk then visits the groups
 * in stored order and feeds each one its parent's already-filtered records through Follow, which
 * dispatches to Referenced or Related. Record values come through RecordValues from two caches:
 * one for shared groups, kept for the object's life, and one cleared at the start of every Walk.
 */
#include "erpsim/MappingWalk.h"

#include <algorithm>
#include <map>

#include "erpsim/Templates.h"

namespace erpsim {

using platform::system::SqliteDatabase;

namespace {

// ReadPath keeps only the text before this separator, so for a condition "custno refers to
// customers" the reference field is "custno".
constexpr std::string_view kRefersTo = " refers to ";
// Only this value of the repeating column marks a repeating group; any other value gives repeating
// false.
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
    // A group inherits only from a parent read earlier (a smaller id, given the ORDER BY). So
    // rowsOfRecord passes down from any repeating ancestor, and outsideRecord passes down from an
    // outside root.
    if (group.parent == 0) {
      group.outsideRecord = group.table != mainTable;
    } else if (const auto parent = places.find(group.parent); parent != places.end()) {
      const MappedGroup& above = result[parent->second];
      // parentIndex is always below the group's own index, which ReadPath relies on when it reads
      // paths_[parentIndex].
      group.parentIndex = parent->second;
      group.rowsOfRecord = group.repeating || above.rowsOfRecord;
      group.outsideRecord = above.outsideRecord;
    } else {
      group.outsideRecord = true;  // a parent not (yet) known reaches nothing
    }
    // places maps a group id to its position in result, for the children read after it.
    places[group.id] = result.size();
    result.push_back(std::move(group));
  }
  return result;
}

// Properties come in group order, then sequence. The inner joins leave out any property whose
// column has no row in fields, or whose field's domain has no row in domains.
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

}  // namespace

// mainTable_ is initialized before groups_ because members follow declaration order and ReadGroups
// needs it; keptRows_ and keptKeys_ start with one empty map per group.
MappingWalk::MappingWalk(StatementCache& statements, const std::string& templateName,
                         const StoredFilters& filters)
    : statements_(statements),
      filters_(filters),
      mainTable_(MainTableOf(statements.db(), templateName)),
      groups_(ReadGroups(statements.db(), templateName, mainTable_)),
      properties_(ReadProperties(statements.db(), templateName)),
      keptRows_(groups_.size()),
      keptKeys_(groups_.size()) {
  // groupFilters_ and paths_ are filled in group order, so index g names the same group in every
  // vector. Groups outside the record get no filters, and each path is read after its parent's.
  for (const MappedGroup& group : groups_) {
    groupFilters_.push_back(group.outsideRecord ? std::vector<const FieldFilter*>()
                                                : filters_.OfGroup(group.id));
    paths_.push_back(ReadPath(group));
  }
}

// Linear search; a table seen first gets the next index, and an index never changes because
// tables_ is only appended to.
std::size_t MappingWalk::TableIndex(const std::string& table) {
  const auto found = std::find(tables_.begin(), tables_.end(), table);
  if (found != tables_.end()) return static_cast<std::size_t>(found - tables_.begin());
  tables_.push_back(table);
  return tables_.size() - 1;
}

MappingWalk::Path MappingWalk::ReadPath(const MappedGroup& group) {
  Path path;
  path.table = TableIndex(group.table);
  // Walk never follows roots or groups outside the record, so these need only their table.
  if (group.parent == 0 || group.outsideRecord) return path;
  // shared passes down, so every group below a reference keeps its rows and values for the walk's
  // life.
  path.shared = paths_[group.parentIndex].shared;
  if (const auto refersTo = group.condition.find(kRefersTo); refersTo != std::string::npos) {
    path.reference = path.shared = true;
    path.referenceField = group.condition.substr(0, refersTo);
    // Every field at key position 1 of the referenced table is collected, and Referenced searches
    // each one.
    auto keys =
        statements_.Use("SELECT name FROM fields WHERE table_code = ? AND key_position = 1");
    keys->Bind(1, group.table);
    while (keys->Step()) path.keyFields.push_back(keys->Text(0));
    return path;
  }
  const std::string& parentTable = groups_[group.parentIndex].table;
  {
    auto related = statements_.Use(
        "SELECT child_table FROM related_tables WHERE parent_table = ? AND name = ?");
    related->Bind(1, parentTable).Bind(2, group.condition);
    // A condition that names no relation of the parent's table leaves related false, and Related
    // then reaches nothing.
    if (!related->Step()) return path;
    path.related = true;
    path.childTable = TableIndex(related->Text(0));
  }
  // Link pairs come in position order; Related looks up only the first pair through the index and
  // checks the rest per row.
  auto links = statements_.Use(
      "SELECT parent_field, child_field FROM related_links WHERE parent_table = ? AND name = ? "
      "ORDER BY position");
  links->Bind(1, parentTable).Bind(2, group.condition);
  while (links->Step()) path.links.emplace_back(links->Text(0), links->Text(1));
  return path;
}

const MappingWalk::Values& MappingWalk::RecordValues(std::size_t table, std::int64_t record,
                                                     bool shared) {
  ValueCache& cache = shared ? keptValues_ : recordValues_;
  // try_emplace adds an empty list on first sight and finds the kept one after that, so a record
  // is read once per cache, even when it holds no values. Because unordered_map keeps element
  // references valid across later inserts, returned references and value pointers last until the
  // cache is cleared.
  const auto [place, added] = cache.try_emplace({table, record});
  if (!added) return place->second;
  auto values = statements_.Use(
      "SELECT field, value FROM record_values WHERE table_code = ? AND record_id = ?");
  values->Bind(1, tables_[table]).Bind(2, record);
  while (values->Step()) place->second.emplace_back(values->Text(0), values->Text(1));
  return place->second;
}

const std::string* MappingWalk::FieldValue(std::size_t table, std::int64_t record, bool shared,
                                           const std::string& field) {
  // The first pair naming the field wins; the result is nullptr when the record holds none.
  for (const auto& [name, value] : RecordValues(table, record, shared))
    if (name == field) return &value;
  return nullptr;
}

const std::string* MappingWalk::Value(std::size_t group, std::int64_t record,
                                      const std::string& field) {
  // The group's shared flag picks the cache, so a referenced record's values outlive the walk,
  // while the record's own values do not.
  return FieldValue(paths_[group].table, record, paths_[group].shared, field);
}

// The records of a table whose field holds the value, in id order: the index of the values holds
// them in that order (Schema.cpp).
std::vector<std::int64_t> MappingWalk::Holding(std::size_t table, const std::string& field,
                                               const std::string& value) {
  auto holding = statements_.Use(
      "SELECT record_id FROM record_values WHERE table_code = ? AND field = ? AND value = ? "
      "ORDER BY record_id");
  holding->Bind(1, tables_[table]).Bind(2, field).Bind(3, value);
  std::vector<std::int64_t> ids;
  while (holding->Step()) ids.push_back(holding->Int(0));
  return ids;
}

// The records whose first key field holds the key the parent's field holds.
const std::vector<std::int64_t>& MappingWalk::Referenced(std::size_t g, std::int64_t parent) {
  const Path& path = paths_[g];
  const std::string* key = Value(groups_[g].parentIndex, parent, path.referenceField);
  // A parent without the reference field reaches nothing; the empty followed_ is returned and
  // nothing is cached.
  if (!key) {
    followed_.clear();
    return followed_;
  }
  // Results are kept per key value, so parents holding the same key search once: two orders whose
  // custno is C1 share one lookup.
  const auto [kept, added] = keptKeys_[g].try_emplace(*key);
  if (!added) return kept->second;
  for (const std::string& field : path.keyFields) {
    const auto ids = Holding(path.table, field, *key);
    kept->second.insert(kept->second.end(), ids.begin(), ids.end());
  }
  // Ids from several key fields are appended field after field, so only then do they need sorting
  // to restore id order.
  if (path.keyFields.size() > 1) std::sort(kept->second.begin(), kept->second.end());
  return kept->second;
}

// The rows of the related table whose fields hold what the parent's linked fields hold (every row
// of the table when the relation links no fields).
std::vector<std::int64_t> MappingWalk::Related(std::size_t g, std::int64_t parent) {
  const Path& path = paths_[g];
  if (!path.related) return {};
  if (path.links.empty()) {
    auto rows =
        statements_.Use("SELECT record_id FROM records WHERE table_code = ? ORDER BY record_id");
    rows->Bind(1, tables_[path.childTable]);
    std::vector<std::int64_t> ids;
    while (rows->Step()) ids.push_back(rows->Int(0));
    return ids;
  }
  std::vector<const std::string*> wanted;
  // Every link's parent field must hold a value; one missing value means no rows.
  for (const auto& link : path.links) {
    wanted.push_back(Value(groups_[g].parentIndex, parent, link.first));
    if (!wanted.back()) return {};
  }
  // Example: links (cust, custno) and (site, siteno), with the parent holding C1 and S2. The index
  // gives the rows with custno C1, say 4, 7 and 9, and the erase below drops those whose siteno is
  // missing or not S2.
  std::vector<std::int64_t> ids = Holding(path.childTable, path.links.front().second, *wanted[0]);
  std::erase_if(ids, [&](std::int64_t id) {
    for (std::size_t l = 1; l < path.links.size(); ++l) {
      const std::string* held = FieldValue(path.childTable, id, path.shared, path.links[l].second);
      if (!held || *held != *wanted[l]) return true;
    }
    return false;
  });
  return ids;
}

// A reference is cached per key, a shared related group per parent id, and an unshared one is
// recomputed for each parent.
const std::vector<std::int64_t>& MappingWalk::Follow(std::size_t g, std::int64_t parent) {
  if (paths_[g].reference) return Referenced(g, parent);
  // The result lives in followed_ and is overwritten by the next Follow; Walk copies it out at
  // once.
  if (!paths_[g].shared) return followed_ = Related(g, parent);
  const auto [kept, added] = keptRows_[g].try_emplace(parent);
  if (added) kept->second = Related(g, parent);
  return kept->second;
}

bool MappingWalk::Selects(const std::vector<const FieldFilter*>& filters, std::size_t g,
                          std::int64_t record) {
  // A missing value is passed as nullopt so each filter decides about an absent field; an empty
  // filter list selects the record.
  return std::all_of(filters.begin(), filters.end(), [&](const FieldFilter* filter) {
    const std::string* held = Value(g, record, filter->field.field);
    return filter->Holds(held ? std::optional<std::string>(*held) : std::nullopt);
  });
}

std::optional<Reached> MappingWalk::Walk(std::int64_t recordId) {
  // Unshared values belong to one walk only; this also invalidates pointers Value gave out for
  // them.
  recordValues_.clear();
  // A record that holds values is there: a value needs its record and goes with it (the schema's
  // foreign key, enforced on every connection). Only a record that holds none is looked for, so
  // that a walk reads the record once.
  if (RecordValues(TableIndex(mainTable_), recordId, false).empty()) {
    auto exists = statements_.Use("SELECT 1 FROM records WHERE table_code = ? AND record_id = ?");
    exists->Bind(1, mainTable_).Bind(2, recordId);
    if (!exists->Step()) return std::nullopt;  // deleted since it was selected
  }
  // One list per group; groups outside the record stay empty.
  Reached reached(groups_.size());
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const MappedGroup& group = groups_[g];
    if (group.outsideRecord) continue;
    std::vector<std::int64_t>& records = reached[g];
    if (group.parent == 0) {
      records.push_back(recordId);
    } else {
      // The parent's list is already final, filters applied, so a row removed from it reaches
      // nothing below.
      for (const std::int64_t parent : reached[group.parentIndex]) {
        const auto& children = Follow(g, parent);
        records.insert(records.end(), children.begin(), children.end());
      }
    }
    const auto& filters = groupFilters_[g];
    if (filters.empty()) continue;
    if (group.rowsOfRecord) {
      const bool hadRows = !records.empty();
      // Rows the filters reject are removed one by one. Example: three lines, one of them
      // selected, leaves one; none selected empties a list that had rows, which rejects the
      // record.
      std::erase_if(records, [&](std::int64_t row) { return !Selects(filters, g, row); });
      if (hadRows && records.empty()) return std::nullopt;
    } else if (records.empty()) {
      // A single group that reaches nothing passes only if every filter holds for an absent value.
      if (!std::all_of(filters.begin(), filters.end(),
                       [](const FieldFilter* filter) { return filter->Holds(std::nullopt); }))
        return std::nullopt;
    } else if (std::none_of(records.begin(), records.end(),
                            [&](std::int64_t record) { return Selects(filters, g, record); })) {
      return std::nullopt;
    }
  }
  return reached;
}

}  // namespace erpsim
