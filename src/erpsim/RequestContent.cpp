#include "erpsim/RequestContent.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/bridge/BridgeError.h"

namespace erpsim {

using platform::system::SqliteDatabase;

namespace {

constexpr std::string_view kRefersTo = " refers to ";
constexpr std::int64_t kRepeatingGroup = 3;

struct Group {
  std::int64_t id = 0;
  std::string table;
  std::int64_t parent = 0;
  std::string condition;
  bool repeating = false;
};

struct Property {
  std::int64_t groupId = 0;
  std::string reference;
  std::string field;
  std::string type;
  bool groupBy = false;
};

struct Request {
  std::string templateName;
  std::string mainTable;
  std::vector<std::int64_t> recordIds;
};

Request ReadRequest(SqliteDatabase& db, const std::string& key) {
  auto request = db.Prepare(
      "SELECT r.template, t.main_table FROM record_requests r "
      "JOIN templates t ON t.name = r.template WHERE r.request_key = ?");
  request.Bind(1, key);
  if (!request.Step())
    platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                       "FetchRecordBatch: there is no request " + key);
  Request result{request.Text(0), request.Text(1), {}};
  auto records =
      db.Prepare("SELECT record_id FROM request_records WHERE request_key = ? ORDER BY position");
  records.Bind(1, key);
  while (records.Step()) result.recordIds.push_back(records.Int(0));
  return result;
}

std::vector<Group> ReadGroups(SqliteDatabase& db, const std::string& templateName) {
  auto groups = db.Prepare(
      "SELECT group_id, qarn_table, parent_group, condition, repeating FROM template_groups "
      "WHERE template = ? ORDER BY group_id");
  groups.Bind(1, templateName);
  std::vector<Group> result;
  while (groups.Step())
    result.push_back({groups.Int(0), groups.Text(1), groups.Int(2), groups.Text(3),
                      groups.Int(4) == kRepeatingGroup});
  return result;
}

std::vector<Property> ReadProperties(SqliteDatabase& db, const std::string& templateName) {
  auto properties = db.Prepare(
      "SELECT p.group_id, p.reference, p.qarn_column, d.type, p.groupby "
      "FROM template_properties p JOIN fields f ON f.name = p.qarn_column "
      "JOIN domains d ON d.name = f.domain WHERE p.template = ? "
      "ORDER BY p.group_id, p.sequence");
  properties.Bind(1, templateName);
  std::vector<Property> result;
  while (properties.Step())
    result.push_back({properties.Int(0), properties.Text(1), properties.Text(2), properties.Text(3),
                      properties.Int(4) != 0});
  return result;
}

// The records reached from one record of the parent group's table by a group's condition.
class Paths {
 public:
  explicit Paths(SqliteDatabase& db)
      : value_(db.Prepare("SELECT value FROM record_values WHERE table_code = ? AND record_id = ? "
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
            "ORDER BY c.record_id")) {}

  std::optional<std::string> Value(const std::string& table, std::int64_t record,
                                   const std::string& field) {
    value_.Reset();
    value_.Bind(1, table).Bind(2, record).Bind(3, field);
    if (!value_.Step()) return std::nullopt;
    return value_.Text(0);
  }

  std::vector<std::int64_t> Follow(const std::string& parentTable, std::int64_t parent,
                                   const Group& group) {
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

 private:
  static std::vector<std::int64_t> Ids(platform::system::SqliteStatement& statement) {
    std::vector<std::int64_t> ids;
    while (statement.Step()) ids.push_back(statement.Int(0));
    return ids;
  }

  platform::system::SqliteStatement value_;
  platform::system::SqliteStatement referenced_;
  platform::system::SqliteStatement related_;
};

// "2024-03-04" as "4/3/2024"; "2024-03-04 09:15:00" as "4/3/2024 09:15:00".
std::string ErpDateText(const std::string& stored) {
  if (stored.size() < 10) return stored;
  const auto number = [&](std::size_t at, std::size_t length) {
    return std::to_string(std::stoi(stored.substr(at, length)));
  };
  return number(8, 2) + "/" + number(5, 2) + "/" + stored.substr(0, 4) + stored.substr(10);
}

class ValueTexts {
 public:
  explicit ValueTexts(SqliteDatabase& db)
      : constant_(db.Prepare("SELECT c.text FROM domain_constants c JOIN fields f "
                             "ON f.domain = c.domain WHERE f.name = ? AND c.value = ?")) {}

  std::string Sent(const Property& property, const std::string& stored) {
    if (property.type == "date" || property.type == "time") return ErpDateText(stored);
    if (property.type == "enum") {
      constant_.Reset();
      constant_.Bind(1, property.field).Bind(2, stored);
      return constant_.Step() ? constant_.Text(0) : stored;
    }
    return stored;
  }

 private:
  platform::system::SqliteStatement constant_;
};

}  // namespace

RequestContent ReadRequestContent(SqliteDatabase& db, const std::string& key) {
  const Request request = ReadRequest(db, key);
  return ReadTemplateContent(db, request.templateName, request.recordIds);
}

RequestContent ReadTemplateContent(SqliteDatabase& db, const std::string& templateName,
                                   const std::vector<std::int64_t>& recordIds) {
  auto main = db.Prepare("SELECT main_table FROM templates WHERE name = ?");
  main.Bind(1, templateName);
  const Request request{templateName, main.Step() ? main.Text(0) : std::string(), recordIds};
  const std::vector<Group> groups = ReadGroups(db, request.templateName);
  const std::vector<Property> properties = ReadProperties(db, request.templateName);
  Paths paths(db);
  ValueTexts texts(db);

  RequestContent content;
  std::map<std::string, std::int32_t> repeatingValues;
  for (const std::int64_t recordId : request.recordIds) {
    // The records each group reaches from this record, parents before their children.
    std::map<std::int64_t, std::vector<std::int64_t>> reached;
    std::vector<SentField> fields;
    for (const Group& group : groups) {
      std::vector<std::int64_t>& records = reached[group.id];
      if (group.parent == 0) {
        if (group.table == request.mainTable) records.push_back(recordId);
      } else if (const auto parent = reached.find(group.parent); parent != reached.end()) {
        const auto& parentTable = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                                    return g.id == group.parent;
                                  })->table;
        for (const std::int64_t parentRecord : parent->second)
          for (const std::int64_t child : paths.Follow(parentTable, parentRecord, group))
            records.push_back(child);
      }
      for (const std::int64_t record : records)
        for (const Property& property : properties) {
          if (property.groupId != group.id) continue;
          const auto stored = paths.Value(group.table, record, property.field);
          if (!stored) continue;
          fields.push_back({property.type, property.reference, texts.Sent(property, *stored)});
          if (group.repeating) ++repeatingValues[property.reference];
        }
    }
    content.records.push_back(std::move(fields));
  }
  for (const Group& group : groups) {
    if (!group.repeating) continue;
    for (const Property& property : properties)
      if (property.groupId == group.id)
        content.repeating.push_back({property.reference, property.field,
                                     repeatingValues[property.reference], group.id,
                                     property.groupBy});
  }
  return content;
}

}  // namespace erpsim
