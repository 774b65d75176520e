// A template's mapping: its groups (table occurrences), properties (mapped fields) and filters.
#include <span>

#include "erpsim/GroupKinds.h"
#include "erpsim/Procedures.h"
#include "erpsim/Templates.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeError.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ListElement;
using platform::bridge::ProcedureClass;
using platform::system::SqliteDatabase;
using platform::system::SqliteStatement;

namespace {

// A column of a family's answer: its list and element type.
struct ListColumn {
  const char* list;
  ListElement element;
};

// Answers the rows of `query`, one list per column (the query's columns in the same order).
Variant AnswerRows(SqliteStatement& query, std::span<const ListColumn> columns) {
  std::vector<std::vector<Variant>> lists(columns.size());
  while (query.Step())
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].element == ListElement::Long)
        lists[c].emplace_back(static_cast<std::int32_t>(query.Int(static_cast<int>(c))));
      else
        lists[c].emplace_back(query.Text(static_cast<int>(c)));
    }
  auto output = NewOutput();
  for (std::size_t c = 0; c < columns.size(); ++c)
    AddListTable(*output, columns[c].list, columns[c].element, std::move(lists[c]));
  return output;
}

constexpr ListColumn kGroupColumns[] = {
    {"tgroup", ListElement::Long},         {"tqarntable", ListElement::String},
    {"ttabledesc", ListElement::String},   {"tparentgroup", ListElement::Long},
    {"tcondition", ListElement::String},   {"trepeating", ListElement::Long},
    {"taggregation", ListElement::String},
};

// ReadTemplateGroups(template, groupId): every group for 0, else the chain from the root group
// down to that group (a group the template lacks gives no rows). Rows in the order stored.
Variant ReadTemplateGroups(Request& request) {
  const std::string name = request.Text(0);
  const long groupId = request.Long(1);
  if (groupId == 0) {
    auto query = request.db().Prepare(
        "SELECT g.group_id, g.qarn_table, coalesce(d.description, ''), g.parent_group, "
        "g.condition, g.repeating, g.aggregation FROM template_groups g "
        "LEFT JOIN dictionary_tables d ON d.code = g.qarn_table "
        "WHERE g.template = ? ORDER BY g.rowid");
    query.Bind(1, name);
    return AnswerRows(query, kGroupColumns);
  }
  // The chain upwards, at most as long as the template has groups (a stored loop ends there).
  auto query = request.db().Prepare(
      "WITH RECURSIVE chain(group_id, depth) AS ("
      "  SELECT ?2, 0 UNION ALL"
      "  SELECT g.parent_group, chain.depth + 1 FROM template_groups g JOIN chain"
      "    ON g.template = ?1 AND g.group_id = chain.group_id"
      "  WHERE g.parent_group <> 0 AND chain.depth < "
      "    (SELECT COUNT(*) FROM template_groups WHERE template = ?1))"
      "SELECT g.group_id, g.qarn_table, coalesce(d.description, ''), g.parent_group, "
      "g.condition, g.repeating, g.aggregation FROM chain "
      "JOIN template_groups g ON g.template = ?1 AND g.group_id = chain.group_id "
      "LEFT JOIN dictionary_tables d ON d.code = g.qarn_table "
      "GROUP BY g.group_id ORDER BY MAX(chain.depth) DESC");
  query.Bind(1, name).Bind(2, std::int64_t{groupId});
  return AnswerRows(query, kGroupColumns);
}

constexpr ListColumn kPropertyColumns[] = {
    {"tgroup", ListElement::Long},         {"tsequence", ListElement::Long},
    {"treference", ListElement::String},   {"tqarncolumn", ListElement::String},
    {"tdescription", ListElement::String}, {"tdirection", ListElement::String},
    {"tgroupby", ListElement::Long},
};

// ReadTemplateProperties(template): every property row, in the order stored.
Variant ReadTemplateProperties(Request& request) {
  auto query = request.db().Prepare(
      "SELECT group_id, sequence, reference, qarn_column, description, direction, groupby "
      "FROM template_properties WHERE template = ? ORDER BY rowid");
  query.Bind(1, request.Text(0));
  return AnswerRows(query, kPropertyColumns);
}

constexpr ListColumn kDefinitionColumns[] = {
    {"treference", ListElement::String}, {"treftypes", ListElement::Long},
    {"trepeating", ListElement::Long},   {"tgroup", ListElement::Long},
    {"tdirection", ListElement::String}, {"tindex", ListElement::Long},
    {"tgroupby", ListElement::Long},
};

// ReadTemplateDefinition(template): what the workbook save needs of each stored property, in the
// order of groups and sequences: its reference, reference type (7 a date field, 8 a time field, 0
// any other), its group's repeating value, group id, direction, key flag (1 for a key field of its
// table) and group-by flag. A template the ERP does not keep has no rows.
Variant ReadTemplateDefinition(Request& request) {
  auto query = request.db().Prepare(
      "SELECT p.reference, CASE d.type WHEN 'date' THEN 7 WHEN 'time' THEN 8 ELSE 0 END, "
      "coalesce(g.repeating, 0), p.group_id, p.direction, coalesce(f.key_position, 0) > 0, "
      "p.groupby FROM template_properties p "
      "LEFT JOIN template_groups g ON g.template = p.template AND g.group_id = p.group_id "
      "LEFT JOIN fields f ON f.name = p.qarn_column LEFT JOIN domains d ON d.name = f.domain "
      "WHERE p.template = ? ORDER BY p.group_id, p.sequence");
  query.Bind(1, request.Text(0));
  return AnswerRows(query, kDefinitionColumns);
}

constexpr ListColumn kFilterColumns[] = {
    {"tgroup", ListElement::Long},        {"tsequence", ListElement::Long},
    {"tfilterid", ListElement::Long},     {"tandorconstraint", ListElement::String},
    {"tfiltertype", ListElement::String}, {"tfilters", ListElement::String},
    {"tfixedvalue", ListElement::Long},
};

// ReadTemplateFilters(template, reference): "" every filter of the template, else the filters of
// the field with that Office field name; by field, in filter order.
Variant ReadTemplateFilters(Request& request) {
  auto query = request.db().Prepare(
      "SELECT f.group_id, f.sequence, f.filter_id, f.and_or, f.filter_type, f.filter, "
      "f.fixed_value FROM template_filters f WHERE f.template = ?1 AND (?2 = '' OR EXISTS "
      "(SELECT 1 FROM template_properties p WHERE p.template = ?1 AND p.group_id = f.group_id "
      "AND p.sequence = f.sequence AND p.reference = ?2 COLLATE NOCASE)) "
      "ORDER BY f.group_id, f.sequence, f.filter_id");
  query.Bind(1, request.Text(0)).Bind(2, request.Text(1));
  return AnswerRows(query, kFilterColumns);
}

// ReadPropertyByReference(template, reference): group id 0 and empty values for a field the
// template does not map.
Variant ReadPropertyByReference(Request& request) {
  auto query = request.db().Prepare(
      "SELECT group_id, sequence, qarn_column, description, direction, groupby "
      "FROM template_properties WHERE template = ? AND reference = ? COLLATE NOCASE");
  query.Bind(1, request.Text(0)).Bind(2, request.Text(1));
  const bool found = query.Step();
  const auto number = [&](int c) { return static_cast<std::int32_t>(found ? query.Int(c) : 0); };
  const auto text = [&](int c) { return found ? query.Text(c) : std::string(); };
  auto output = NewOutput();
  output->Set("getOgroupid", number(0));
  output->Set("getOsequence", number(1));
  output->Set("getOqarncolumn", text(2));
  output->Set("getOdescription", text(3));
  output->Set("getOdirection", text(4));
  output->Set("getOgroupby", number(5));
  return output;
}

// DeleteTemplateProperty(template, reference): "" removes the template's stored filters; a
// reference removes that property with its filters.
Variant DeleteTemplateProperty(Request& request) {
  const std::string name = request.Text(0);
  const std::string reference = request.Text(1);
  auto output = NewOutput();
  if (!TemplateExists(request.db(), name)) {
    output->Set("getOermesdelete", NotRegistered(name));
    return output;
  }
  if (reference.empty()) {
    request.db().Prepare("DELETE FROM template_filters WHERE template = ?").Bind(1, name).Run();
  } else {
    request.db()
        .Prepare(
            "DELETE FROM template_filters WHERE template = ?1 AND (group_id, sequence) IN "
            "(SELECT group_id, sequence FROM template_properties WHERE template = ?1 AND "
            "reference = ?2 COLLATE NOCASE)")
        .Bind(1, name)
        .Bind(2, reference)
        .Run();
    request.db()
        .Prepare(
            "DELETE FROM template_properties WHERE template = ? AND reference = ? COLLATE NOCASE")
        .Bind(1, name)
        .Bind(2, reference)
        .Run();
  }
  output->Set("getOermesdelete", "");
  return output;
}

// The rows of the input lists of a write, all of one length; the ERP refuses lists that differ.
std::vector<std::vector<Variant>> ListRows(Request& request, std::size_t first, std::size_t n) {
  std::vector<std::vector<Variant>> lists;
  for (std::size_t i = first; i < first + n; ++i) {
    lists.push_back(request.List(i).rows());
    if (lists.back().size() != lists.front().size())
      platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                         "The input lists differ in length");
  }
  return lists;
}

std::int64_t Long(const Variant& value) {
  return platform::automation::CLng(value);
}
std::string Text(const Variant& value) {
  return platform::automation::CStr(value);
}

// WriteTemplateGroups(template, tgroup, tqarntable, tparentgroup, tcondition, trepeating): each
// row updates the template's group of the same id or adds it; the aggregation texts then tell the
// load which groups are one-row relations below repeating rows (GroupKinds.h).
Variant WriteTemplateGroups(Request& request) {
  const std::string name = request.Text(0);
  const auto lists = ListRows(request, 1, 5);
  auto output = NewOutput();
  if (!TemplateExists(request.db(), name)) {
    output->Set("getOermesgroup", NotRegistered(name));
    return output;
  }
  auto upsert = request.db().Prepare(
      "INSERT INTO template_groups (template, group_id, qarn_table, parent_group, condition, "
      "repeating) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (template, group_id) DO UPDATE SET "
      "qarn_table = excluded.qarn_table, parent_group = excluded.parent_group, "
      "condition = excluded.condition, repeating = excluded.repeating");
  for (std::size_t r = 0; r < lists[0].size(); ++r) {
    upsert.Reset();
    upsert.Bind(1, name)
        .Bind(2, Long(lists[0][r]))
        .Bind(3, Text(lists[1][r]))
        .Bind(4, Long(lists[2][r]))
        .Bind(5, Text(lists[3][r]))
        .Bind(6, Long(lists[4][r]))
        .Run();
  }
  MarkOneRowRelations(request.db(), name);
  output->Set("getOermesgroup", "");
  return output;
}

// WriteTemplateProperties(template, tgroup, tsequence, treference, tqarncolumn, tdirection,
// tgroupby): each row updates the property of the same group and sequence or adds it, so that one
// row sent alone leaves the others. The description is the field's, from the dictionary; a
// non-zero group-by value is kept as 1.
Variant WriteTemplateProperties(Request& request) {
  const std::string name = request.Text(0);
  const auto lists = ListRows(request, 1, 6);
  auto output = NewOutput();
  if (!TemplateExists(request.db(), name)) {
    output->Set("getOpropermes", NotRegistered(name));
    return output;
  }
  auto upsert = request.db().Prepare(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column, "
      "description, direction, groupby) VALUES (?1, ?2, ?3, ?4, ?5, "
      "coalesce((SELECT description FROM fields WHERE name = ?5), ''), ?6, ?7) "
      "ON CONFLICT (template, group_id, sequence) DO UPDATE SET reference = excluded.reference, "
      "qarn_column = excluded.qarn_column, description = excluded.description, "
      "direction = excluded.direction, groupby = excluded.groupby");
  for (std::size_t r = 0; r < lists[0].size(); ++r) {
    upsert.Reset();
    upsert.Bind(1, name)
        .Bind(2, Long(lists[0][r]))
        .Bind(3, Long(lists[1][r]))
        .Bind(4, Text(lists[2][r]))
        .Bind(5, Text(lists[3][r]))
        .Bind(6, Text(lists[4][r]))
        .Bind(7, std::int64_t{Long(lists[5][r]) != 0})
        .Run();
  }
  output->Set("getOpropermes", "");
  return output;
}

// WriteTemplateFilters(template, tgroup, tsequence, tfilterid, tandorconstraint, tfiltertype,
// tfilters, tfixedvalue): adds the rows (the filter editor has removed the stored ones first); a
// row of a filter already stored replaces it.
Variant WriteTemplateFilters(Request& request) {
  const std::string name = request.Text(0);
  const auto lists = ListRows(request, 1, 7);
  auto output = NewOutput();
  if (!TemplateExists(request.db(), name)) {
    output->Set("getOfilermes", NotRegistered(name));
    return output;
  }
  auto insert = request.db().Prepare(
      "INSERT OR REPLACE INTO template_filters (template, group_id, sequence, filter_id, and_or, "
      "filter_type, filter, fixed_value) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  for (std::size_t r = 0; r < lists[0].size(); ++r) {
    insert.Reset();
    insert.Bind(1, name)
        .Bind(2, Long(lists[0][r]))
        .Bind(3, Long(lists[1][r]))
        .Bind(4, Long(lists[2][r]))
        .Bind(5, Text(lists[3][r]))
        .Bind(6, Text(lists[4][r]))
        .Bind(7, Text(lists[5][r]))
        .Bind(8, Long(lists[6][r]))
        .Run();
  }
  output->Set("getOfilermes", "");
  return output;
}

}  // namespace

void AddMappingProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({MappingManager, 105, "ReadTemplateGroups", "", true, ReadTemplateGroups});
  table.Add(
      {MappingManager, 114, "WriteTemplateGroups", "getOermesgroup", true, WriteTemplateGroups});
  table.Add({MappingManager, 115, "ReadTemplateFilters", "", true, ReadTemplateFilters});
  table.Add({MappingManager, 131, "DeleteTemplateProperty", "getOermesdelete", true,
             DeleteTemplateProperty});
  table.Add({MappingManager, 140, "ReadPropertyByReference", "", true, ReadPropertyByReference});
  table.Add({MappingManager, 126, "WriteTemplateProperties", "getOpropermes", true,
             WriteTemplateProperties});
  table.Add({MappingManager, 149, "ReadTemplateProperties", "", true, ReadTemplateProperties});
  table.Add({MappingManager, 148, "ReadTemplateDefinition", "", true, ReadTemplateDefinition});
  table.Add(
      {MappingManager, 154, "WriteTemplateFilters", "getOfilermes", true, WriteTemplateFilters});
}

}  // namespace erpsim
