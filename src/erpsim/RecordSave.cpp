/*
 * Writes the records a workbook sends back into the ERP's record tables and refuses them one
 * record at a time. SaveRecords first uses GroupsOf to check that the five lists agree and to work
 * out each group's offsets, then opens one write transaction for the whole save. SaveGroups
 * resolves each group's references once through Dictionary. RecordPlanner turns each record into
 * one Change per table it writes back, or into a refusal text. Records applies the accepted
 * changes at once through its prepared statements, which find, add, update and delete rows.
 * Dictionary, Records and the planner share the database for the whole save.
 */
#include "erpsim/RecordSave.h"

#include <algorithm>
#include <map>
#include <optional>
#include <variant>

#include "erpsim/Templates.h"
#include "erpsim/ValueFormats.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeError.h"

namespace erpsim {

using platform::automation::Variant;
using platform::system::SqliteDatabase;
using platform::system::SqliteStatement;

namespace {

constexpr std::string_view kEncodedLineFeed = "*|#";

// Replaces every marker with a line feed and scans on from just past each replacement, so
// "a*|#b*|#c" becomes "a\nb\nc".
std::string DecodeLineFeeds(std::string value) {
  for (auto at = value.find(kEncodedLineFeed); at != std::string::npos;
       at = value.find(kEncodedLineFeed, at + 1))
    value.replace(at, kEncodedLineFeed.size(), "\n");
  return value;
}

// A sent reference as the template's definition knows it.
struct SentField {
  std::string reference;
  // False when no property of the template carries the reference. The other fields then stay empty
  // and false, so the field takes part in no table.
  bool known = false;
  std::string table;
  FieldDomain domain;
  bool key = false;
  bool mandatory = false;
  // Set when the property's direction is above 1. Only tables with at least one written field are
  // planned for a record.
  bool written = false;
};

// Answers the save's questions about the template's definition with two statements prepared once.
// Each call resets and rebinds the statement it uses.
class Dictionary {
 public:
  Dictionary(SqliteDatabase& db, const std::string& templateName)
      : templateName_(templateName),
        property_(db.Prepare(
            "SELECT f.table_code, f.name, d.type, d.size, f.key_position > 0, f.mandatory, "
            "CAST(p.direction AS INTEGER) > 1 FROM template_properties p "
            "JOIN fields f ON f.name = p.qarn_column JOIN domains d ON d.name = f.domain "
            "WHERE p.template = ? AND trim(p.reference, ' ') = ? COLLATE NOCASE "
            "ORDER BY p.group_id, p.sequence LIMIT 1")),
        tableFields_(
            db.Prepare("SELECT name, key_position > 0, mandatory FROM fields WHERE table_code = ? "
                       "ORDER BY key_position = 0, key_position, position")) {}

  // When several properties match the trimmed reference, the one first by group and sequence wins.
  // An unmatched reference comes back with known false and only its text.
  SentField Field(const std::string& reference) {
    SentField field{.reference = reference};
    property_.Reset();
    property_.Bind(1, templateName_).Bind(2, TrimBlanks(reference));
    if (!property_.Step()) return field;
    field.known = true;
    field.table = property_.Text(0);
    field.domain = {property_.Text(1), property_.Text(2), property_.Int(3)};
    field.key = property_.Int(4) != 0;
    field.mandatory = property_.Int(5) != 0;
    field.written = property_.Int(6) != 0;
    return field;
  }

  struct TableField {
    std::string name;
    bool key = false;
    bool mandatory = false;
  };
  // Key fields first, in key order. Read once per table: a save asks for every record it writes,
  // and the dictionary does not change within it.
  const std::vector<TableField>& FieldsOf(const std::string& table) {
    const auto known = tables_.find(table);
    if (known != tables_.end()) return known->second;
    tableFields_.Reset();
    tableFields_.Bind(1, table);
    std::vector<TableField> fields;
    while (tableFields_.Step())
      fields.push_back({tableFields_.Text(0), tableFields_.Int(1) != 0, tableFields_.Int(2) != 0});
    // The returned reference stays valid after later tables are cached, because std::map never
    // moves its elements.
    return tables_.emplace(table, std::move(fields)).first->second;
  }

 private:
  std::string templateName_;
  SqliteStatement property_;
  SqliteStatement tableFields_;
  std::map<std::string, std::vector<TableField>> tables_;
};

// What one record asks of one table.
struct Change {
  enum class Kind { Add, Update, Delete };
  Kind kind = Kind::Update;
  std::string table;
  // Used by Update and Delete. An Add gets its id only when it is applied.
  std::int64_t recordId = 0;
  std::vector<std::pair<std::string, std::string>> values;  // field, value as kept
};

// Prepared once for the whole save: a save of many records runs each statement many times.
class Records {
 public:
  explicit Records(SqliteDatabase& db)
      : matching_(db.Prepare("SELECT record_id FROM record_values "
                             "WHERE table_code = ? AND field = ? AND value = ?")),
        value_(db.Prepare("SELECT value FROM record_values WHERE table_code = ? AND record_id = ? "
                          "AND field = ?")),
        write_(db.Prepare(
            "INSERT INTO record_values (table_code, record_id, field, value) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (table_code, record_id, field) DO UPDATE SET value = excluded.value")),
        clear_(db.Prepare(
            "DELETE FROM record_values WHERE table_code = ? AND record_id = ? AND field = ?")),
        add_(db.Prepare(
            "INSERT INTO records (table_code, record_id) VALUES (?1, "
            "(SELECT coalesce(MAX(record_id), 0) + 1 FROM records WHERE table_code = ?1))")),
        last_(db.Prepare("SELECT MAX(record_id) FROM records WHERE table_code = ?")),
        delete_(db.Prepare("DELETE FROM records WHERE table_code = ? AND record_id = ?")),
        unrequest_(db.Prepare(
            "DELETE FROM request_records WHERE record_id = ?2 AND request_key IN (SELECT "
            "r.request_key FROM record_requests r JOIN templates t ON t.name = r.template "
            "WHERE t.main_table = ?1)")) {}

  // The record whose key fields hold these values.
  std::optional<std::int64_t> Find(const std::string& table,
                                   const std::vector<std::pair<std::string, std::string>>& key) {
    matching_.Reset();
    // Candidates come from the first key pair alone. Each other pair is then checked, one value at
    // a time, on each candidate, and the lowest id whose values all match is returned. With a
    // single key pair the first candidate wins.
    matching_.Bind(1, table).Bind(2, key.front().first).Bind(3, key.front().second);
    std::vector<std::int64_t> candidates;
    while (matching_.Step()) candidates.push_back(matching_.Int(0));
    // Sorted here rather than in the statement: asked for in id order, SQLite walks every value
    // of the table by id instead of searching the values' index for this one, and a save that
    // looks up each of its records takes time in the square of the table's size.
    std::sort(candidates.begin(), candidates.end());
    for (const std::int64_t id : candidates)
      if (std::all_of(key.begin() + 1, key.end(), [&](const auto& part) {
            value_.Reset();
            value_.Bind(1, table).Bind(2, id).Bind(3, part.first);
            return value_.Step() && value_.Text(0) == part.second;
          }))
        return id;
    return std::nullopt;
  }

  void Apply(const Change& change) {
    // A Delete carries no values; it removes the record and its request entries.
    if (change.kind == Change::Kind::Delete) return Delete(change.table, change.recordId);
    std::int64_t id = change.recordId;
    if (change.kind == Change::Kind::Add) id = Add(change.table);
    for (const auto& [field, value] : change.values) {
      // An empty value removes the field's row instead of writing an empty text, so a field the
      // workbook cleared afterwards reads as absent. Only the write statement takes the fourth
      // parameter.
      SqliteStatement& statement = value.empty() ? clear_ : write_;
      statement.Reset();
      statement.Bind(1, change.table).Bind(2, id).Bind(3, field);
      if (!value.empty()) statement.Bind(4, value);
      statement.Run();
    }
  }

 private:
  // The new id is one above the table's highest id, or 1 for an empty table; ids 1, 2 and 5 give
  // 6. The id is then read back as the table's maximum, which is the row just inserted.
  std::int64_t Add(const std::string& table) {
    add_.Reset();
    add_.Bind(1, table).Run();
    last_.Reset();
    last_.Bind(1, table).Step();
    return last_.Int(0);
  }

  // The record with its values; requests for documents no longer select it.
  void Delete(const std::string& table, std::int64_t id) {
    delete_.Reset();
    delete_.Bind(1, table).Bind(2, id).Run();
    unrequest_.Reset();
    // Only requests of templates that have this table as their main table lose the record.
    unrequest_.Bind(1, table).Bind(2, id).Run();
  }

  SqliteStatement matching_;
  SqliteStatement value_;
  SqliteStatement write_;
  SqliteStatement clear_;
  SqliteStatement add_;
  SqliteStatement last_;
  SqliteStatement delete_;
  SqliteStatement unrequest_;
};

// One group of rows as the lists carry it.
struct Group {
  std::int64_t fields = 0;
  std::int64_t records = 0;
  // Index of the group's first reference in the references list.
  std::size_t firstReference = 0;
  std::size_t base = 0;  // position of its first value
};

[[noreturn]] void RefuseLists(const std::string& why) {
  platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument, "SaveRecords: " + why);
}

// Walks the counts once and gives each group its offsets. For example, groups (F 2, R 3) and (F 1,
// R 2) get reference offsets 0 and 2 and value bases 0 and 6, and need 3 references, 8 values and
// 9 destroy flags.
std::vector<Group> GroupsOf(const SentRecords& sent) {
  if (sent.fieldCounts.size() != sent.recordCounts.size())
    RefuseLists("the field and record counts differ in number");
  std::vector<Group> groups;
  std::size_t references = 0, values = 0;
  for (std::size_t g = 0; g < sent.fieldCounts.size(); ++g) {
    const Group group{platform::automation::CLng(sent.fieldCounts[g]),
                      platform::automation::CLng(sent.recordCounts[g]), references, values};
    if (group.fields < 0 || group.records < 0) RefuseLists("a count is negative");
    references += static_cast<std::size_t>(group.fields);
    values += static_cast<std::size_t>(group.fields * group.records);
    groups.push_back(group);
  }
  if (references != sent.references.size()) RefuseLists("the references do not match the counts");
  if (values != sent.values.size()) RefuseLists("the values do not match the counts");
  if (sent.destroyFlags.size() != values + 1)
    RefuseLists("there must be one destroy flag more than values");
  return groups;
}

// Plans the changes of one record of a group, or says why it is refused.
class RecordPlanner {
 public:
  RecordPlanner(StatementCache& statements, Dictionary& dictionary, Records& records)
      : statements_(statements), dictionary_(dictionary), records_(records) {}

  using Plan = std::variant<std::vector<Change>, std::string>;

  // Plans one Change per table that any known field writes back, in the order the tables first
  // appear. The first refusal from any table becomes the record's answer and drops the changes
  // already planned. A record with no written fields plans nothing and is not refused.
  Plan Record(const std::vector<SentField>& fields, const std::vector<std::string>& values,
              bool destroy) {
    std::vector<Change> changes;
    std::vector<std::string> tables;
    for (const SentField& field : fields)
      if (field.written && std::find(tables.begin(), tables.end(), field.table) == tables.end())
        tables.push_back(field.table);
    for (const std::string& table : tables) {
      Plan plan = TableChange(table, fields, values, destroy);
      if (const auto* why = std::get_if<std::string>(&plan)) return *why;
      // On success TableChange returns exactly one change.
      changes.push_back(std::get<std::vector<Change>>(plan).front());
    }
    return changes;
  }

 private:
  // Walks the table's dictionary fields, key fields first, matching each one to the record's sent
  // field with that table and name. Values are checked and converted before the destroy flag is
  // looked at, so a delete that carries a rejected value is still refused.
  Plan TableChange(const std::string& table, const std::vector<SentField>& fields,
                   const std::vector<std::string>& values, bool destroy) {
    // The values of this table's fields, as the records keep them: key and written fields.
    std::vector<std::pair<std::string, std::string>> key, written;
    for (const auto& tableField : dictionary_.FieldsOf(table)) {
      const auto sent = std::find_if(fields.begin(), fields.end(), [&](const SentField& f) {
        return f.table == table && f.domain.field == tableField.name;
      });
      if (sent == fields.end()) {
        if (tableField.key)
          return "The key field " + tableField.name + " of " + table + " is not sent.";
        continue;
      }
      // A field that is only read is neither looked at nor written.
      if (!tableField.key && !sent->written) continue;
      // Fields and values run in parallel, so the sent field's position picks its value.
      const std::string& value = values[static_cast<std::size_t>(sent - fields.begin())];
      const auto accepted = AcceptedValue(statements_, sent->domain, value);
      if (!accepted)
        return "\"" + value + "\" is not a value of " + sent->reference + " (" + sent->domain.type +
               ").";
      // Empty here means empty after the field's domain has converted the value.
      if (tableField.key && accepted->empty())
        return "The key field " + sent->reference + " is empty.";
      if (tableField.key) key.emplace_back(tableField.name, *accepted);
      if (!tableField.key && sent->written) {
        // Also checked for updates, so a written-back mandatory field can never be cleared.
        if (tableField.mandatory && accepted->empty())
          return sent->reference + " must have a value.";
        written.emplace_back(tableField.name, *accepted);
      }
    }
    const auto found = records_.Find(table, key);
    if (destroy) {
      if (!found) return "There is no record of " + table + " with this key to delete.";
      return std::vector<Change>{{Change::Kind::Delete, table, *found, {}}};
    }
    // An update writes only the written-back fields. The key fields that found the record are left
    // as they are.
    if (found) return std::vector<Change>{{Change::Kind::Update, table, *found, written}};
    // A new record must cover every mandatory field of the table, either as a key field or as a
    // written field with a non-empty value. A mandatory field that the group does not send, or
    // only reads, refuses the addition.
    for (const auto& tableField : dictionary_.FieldsOf(table)) {
      const bool given = std::any_of(key.begin(), key.end(),
                                     [&](const auto& v) { return v.first == tableField.name; }) ||
                         std::any_of(written.begin(), written.end(), [&](const auto& v) {
                           return v.first == tableField.name && !v.second.empty();
                         });
      if (tableField.mandatory && !given)
        return "A new record of " + table + " needs a value for " + tableField.name + ".";
    }
    // Key values go first, so the added record holds its key along with the written fields.
    written.insert(written.begin(), key.begin(), key.end());
    return std::vector<Change>{{Change::Kind::Add, table, 0, written}};
  }

  StatementCache& statements_;
  Dictionary& dictionary_;
  Records& records_;
};

// One Dictionary, one Records and one planner serve the whole save, so their prepared statements
// and table cache are reused for every record.
std::vector<Refusal> SaveGroups(StatementCache& statements, const std::string& templateName,
                                const SentRecords& sent, const std::vector<Group>& groups) {
  SqliteDatabase& db = statements.db();
  // Checked once. When the template is missing, every record of every group is refused with the
  // same text.
  const bool templateKept = TemplateExists(db, templateName);
  Dictionary dictionary(db, templateName);
  Records records(db);
  RecordPlanner planner(statements, dictionary, records);
  std::vector<Refusal> refusals;
  for (const Group& group : groups) {
    std::vector<SentField> fields;
    std::string unknown;
    for (std::int64_t f = 0; f < group.fields; ++f) {
      const std::string reference = platform::automation::CStr(
          sent.references[group.firstReference + static_cast<std::size_t>(f)]);
      fields.push_back(dictionary.Field(reference));
      // Only the first unknown reference of a group is reported, and it refuses every record of
      // that group.
      if (!fields.back().known && unknown.empty())
        unknown = reference + " is not a field of the template \"" + templateName + "\".";
    }
    for (std::int64_t a = 0; a < group.records; ++a) {
      // Field 0 of record a sits at base + a, so with base 6, record 1 gets number 8.
      const auto number = static_cast<std::int32_t>(group.base + static_cast<std::size_t>(a) + 1);
      if (!templateKept || !unknown.empty()) {
        refusals.push_back({templateKept ? unknown : NotRegistered(templateName), number});
        continue;
      }
      std::vector<std::string> values;
      bool destroy = false;
      for (std::int64_t f = 0; f < group.fields; ++f) {
        // Field-major layout: with R 3 and base 0, record 1's values for fields 0, 1 and 2 are at
        // 1, 4 and 7.
        const std::size_t at = group.base + static_cast<std::size_t>(f * group.records + a);
        values.push_back(DecodeLineFeeds(platform::automation::CStr(sent.values[at])));
        // A single nonzero flag among the record's values marks the whole record for deletion.
        destroy = destroy || platform::automation::CLng(sent.destroyFlags[at]) != 0;
      }
      auto plan = planner.Record(fields, values, destroy);
      if (const auto* why = std::get_if<std::string>(&plan)) {
        refusals.push_back({*why, number});
        continue;
      }
      // Changes are applied as soon as a record is planned, so later records of the same save find
      // what earlier ones added or changed. Two records with the same new key give one addition
      // followed by an update.
      for (const Change& change : std::get<std::vector<Change>>(plan)) records.Apply(change);
    }
  }
  return refusals;
}

}  // namespace

std::vector<Refusal> SaveRecords(StatementCache& statements, const std::string& templateName,
                                 const SentRecords& sent) {
  // The lists are checked before the transaction starts, so inconsistent lists raise with nothing
  // written.
  const std::vector<Group> groups = GroupsOf(sent);
  platform::system::SqliteWriteTransaction write(statements.db());
  auto refusals = SaveGroups(statements, templateName, sent, groups);
  // Refused records were never applied, so the commit writes only the accepted ones.
  write.Commit();
  return refusals;
}

}  // namespace erpsim
