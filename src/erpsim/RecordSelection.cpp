/*
 * Decides which records a document request or a template query sends, and reads what they send.
 * SelectRequestRecords takes a stored request's records in their stored order.
 * SelectTemplateRecords reads a query text made of parts joined by " and ", each an equality on a
 * field or a from-to range on a number field. It keeps the main table's records that meet every
 * part and sorts them by key. Both end in Select, which applies the template's stored filters
 * through MappingWalk and, when asked, collects each reached record's content with a ContentReader
 * on the same walk. Refusals come back in message with no records, while an unknown request key
 * raises a bridge error.
 */
#include "erpsim/RecordSelection.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "erpsim/MappingWalk.h"
#include "erpsim/Templates.h"
#include "erpsim/ValueFormats.h"
#include "platform/bridge/BridgeError.h"

namespace erpsim {

using platform::system::SqliteDatabase;

namespace {

enum Operator { kEquals = 1, kGreaterOrEqual = 4, kLessOrEqual = 6 };

struct QueryCondition {
  std::string field;
  std::string type;
  int op = kEquals;
  std::string value;  // as the records keep it
};

// Lowers ASCII letters byte by byte and keeps the length, so positions found in the lowered copy
// also index the original text.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The text cut at every " and " (any letter case).
std::vector<std::string> SplitAtAnd(const std::string& text) {
  const std::string lower = Lower(text);
  std::vector<std::string> parts;
  std::size_t from = 0;
  // Searches the lowered copy but cuts the original, so "A = 1 AND B 2-5" gives "A = 1" and "B
  // 2-5". A trailing " and " leaves an empty last part.
  for (auto at = lower.find(" and "); at != std::string::npos; at = lower.find(" and ", from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 5;
  }
  parts.push_back(text.substr(from));
  return parts;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Only these two types accept a range condition.
bool IsNumberType(const std::string& type) {
  return type == "long" || type == "double";
}

// A record without the field, or with an empty value, never meets a condition. Otherwise the
// stored value is compared with the condition's value under the field's type.
bool Holds(const QueryCondition& condition, const std::string* stored) {
  if (!stored || stored->empty()) return false;
  const int order = CompareKept(condition.type, *stored, condition.value);
  if (condition.op == kGreaterOrEqual) return order >= 0;
  if (condition.op == kLessOrEqual) return order <= 0;
  return order == 0;
}

// The values one field of a table holds, by record, read in one pass.
class FieldValues {
 public:
  // Reads all values of one field in a single query, so later per-record checks are map lookups
  // rather than statements.
  FieldValues(SqliteDatabase& db, const std::string& table, const std::string& field) {
    auto values =
        db.Prepare("SELECT record_id, value FROM record_values WHERE table_code = ? AND field = ?");
    values.Bind(1, table).Bind(2, field);
    while (values.Step()) values_.emplace(values.Int(0), values.Text(1));
  }
  // Null when the record holds no value for the field. The pointer is valid as long as this object
  // lives.
  const std::string* Of(std::int64_t record) const {
    const auto found = values_.find(record);
    return found == values_.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<std::int64_t, std::string> values_;
};

// Reads one query part at a time against the main table's dictionary, using one prepared field
// lookup.
class QueryReader {
 public:
  QueryReader(StatementCache& statements, std::string mainTable)
      : statements_(statements),
        mainTable_(std::move(mainTable)),
        field_(statements.db().Prepare(
            "SELECT f.name, d.type, d.size FROM fields f JOIN domains d ON d.name = f.domain "
            "WHERE f.table_code = ? AND f.name = ? COLLATE NOCASE")) {}

  // The conditions of one part of the query text, or nothing when it cannot be read.
  std::optional<std::vector<QueryCondition>> Conditions(const std::string& part) {
    // An equality: the text before the first '=' names the field, and the rest is the value with
    // one pair of enclosing single quotes removed. For example, "NAME = 'x'" compares with x after
    // the field's domain converts it.
    if (const auto equals = part.find('='); equals != std::string::npos) {
      const auto field = Field(TrimBlanks(part.substr(0, equals)));
      std::string value = TrimBlanks(part.substr(equals + 1));
      if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        value = value.substr(1, value.size() - 2);
      if (!field) return std::nullopt;
      const auto kept = AcceptedValue(statements_, *field, value);
      if (!kept) return std::nullopt;
      return std::vector<QueryCondition>{{field->field, field->type, kEquals, *kept}};
    }
    // Otherwise the part is a range: its last word is "from-to" and the words before it name a
    // number field.
    const std::string trimmed = TrimBlanks(part);
    const auto lastBlank = trimmed.rfind(' ');
    if (lastBlank == std::string::npos) return std::nullopt;
    const auto field = Field(trimmed.substr(0, lastBlank));
    const std::string range = trimmed.substr(lastBlank + 1);
    // The dash is searched from the second character, so a negative lower bound keeps its sign:
    // "-5--2" gives "-5" and "-2".
    const auto dash = range.find('-', 1);
    if (!field || !IsNumberType(field->type) || dash == std::string::npos) return std::nullopt;
    const auto from = AcceptedValue(statements_, *field, range.substr(0, dash));
    const auto to = AcceptedValue(statements_, *field, range.substr(dash + 1));
    // Both bounds must convert to non-empty values. The part then becomes two conditions that a
    // record must both meet.
    if (!from || !to || from->empty() || to->empty()) return std::nullopt;
    return std::vector<QueryCondition>{{field->field, field->type, kGreaterOrEqual, *from},
                                       {field->field, field->type, kLessOrEqual, *to}};
  }

 private:
  // The field a query names, by column, full name, or table code and column.
  std::optional<FieldDomain> Field(const std::string& named) {
    const std::vector<std::string> words = Words(named);
    std::string name;
    // Two words name the main table and a column, joined with no separator into the full field
    // name. One word is tried as a full name, then as a column of the main table. Three or more
    // words cannot be read.
    if (words.size() == 2 && Lower(words[0]) == Lower(mainTable_))
      name = mainTable_ + words[1];
    else if (words.size() == 1)
      name = words[0];
    else
      return std::nullopt;
    if (auto field = Lookup(name)) return field;
    return words.size() == 1 ? Lookup(mainTable_ + name) : std::nullopt;
  }

  // Matches regardless of letter case, only within the main table, and returns the dictionary's
  // own spelling with the field's type and size.
  std::optional<FieldDomain> Lookup(const std::string& name) {
    field_.Reset();
    field_.Bind(1, mainTable_).Bind(2, name);
    if (!field_.Step()) return std::nullopt;
    return FieldDomain{field_.Text(0), field_.Text(1), field_.Int(2)};
  }

  StatementCache& statements_;
  std::string mainTable_;
  platform::system::SqliteStatement field_;
};

// The records of the table in the order of their keys (numbers by value), each key read once.
std::vector<std::int64_t> InKeyOrder(SqliteDatabase& db, const std::string& table,
                                     std::vector<std::int64_t> ids) {
  auto keys = db.Prepare(
      "SELECT f.name, d.type FROM fields f JOIN domains d ON d.name = f.domain "
      "WHERE f.table_code = ? AND f.key_position > 0 ORDER BY f.key_position");
  keys.Bind(1, table);
  // Each key field's values are loaded once before sorting, so the comparator runs no queries.
  std::vector<std::pair<FieldValues, std::string>> keyFields;
  while (keys.Step()) keyFields.emplace_back(FieldValues(db, table, keys.Text(0)), keys.Text(1));
  // Static, so the references the comparator takes for a missing value stay valid.
  static const std::string kNone;
  std::stable_sort(ids.begin(), ids.end(), [&](std::int64_t a, std::int64_t b) {
    for (const auto& [values, type] : keyFields) {
      const std::string* x = values.Of(a);
      const std::string* y = values.Of(b);
      const std::string& left = x ? *x : kNone;
      const std::string& right = y ? *y : kNone;
      // When either value is missing or empty, the comparison uses the empty type instead of the
      // key's type.
      const std::string& by = left.empty() || right.empty() ? kNone : type;
      if (const int order = CompareKept(by, left, right); order != 0) return order < 0;
    }
    // Records equal in every key keep their incoming order, because the sort is stable.
    return false;
  });
  return ids;
}

// The filter entries as the values of their cells, by Name; the first entry of a Name counts.
std::map<std::string, std::string> CellValues(const std::vector<std::string>& entries) {
  // Each entry is cut at its first '|' into Name and value, and an entry without one is dropped.
  // For example, "A|1" followed by "A|2" gives A as 1.
  std::map<std::string, std::string> values;
  for (const std::string& entry : entries)
    if (const auto bar = entry.find('|'); bar != std::string::npos)
      values.emplace(entry.substr(0, bar), entry.substr(bar + 1));
  return values;
}

// The candidates the template's filters select, each walked once; with `content`, what they send
// is read on the same walk.
RecordSelection Select(StatementCache& statements, const std::string& templateName,
                       const std::vector<std::int64_t>& candidates, const FilterContext& context,
                       bool content) {
  // A stored filter that cannot be read ends the selection with its message and no records.
  RecordSelection selection;
  selection.templateName = templateName;
  const StoredFilters filters = ReadStoredFilters(statements, templateName, context);
  if (!filters.message.empty()) {
    selection.message = filters.message;
    return selection;
  }
  MappingWalk walk(statements, templateName, filters);
  ContentReader reader(statements, walk);
  if (content) reader.Reserve(candidates.size());
  // Candidates keep their given order. A record that the walk does not reach is left out and sends
  // nothing.
  for (const std::int64_t id : candidates)
    if (const auto reached = walk.Walk(id)) {
      selection.recordIds.push_back(id);
      if (content) reader.Add(*reached);
    }
  if (content) selection.content = reader.Take();
  return selection;
}

}  // namespace

RecordSelection SelectByStoredFilters(StatementCache& statements, const std::string& templateName,
                                      const std::vector<std::int64_t>& candidates,
                                      const FilterContext& context) {
  // Reports only which candidates pass; no content is read.
  return Select(statements, templateName, candidates, context, false);
}

RecordSelection SelectRequestRecords(StatementCache& statements, const std::string& key,
                                     const std::string& currentUser) {
  SqliteDatabase& db = statements.db();
  // The join with templates makes a request whose template is gone raise in the same way as an
  // unknown key.
  auto request = db.Prepare(
      "SELECT r.template FROM record_requests r JOIN templates t ON t.name = r.template "
      "WHERE r.request_key = ?");
  request.Bind(1, key);
  if (!request.Step())
    platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                       "FetchRecordBatch: there is no request " + key);
  const std::string templateName = request.Text(0);
  auto records =
      db.Prepare("SELECT record_id FROM request_records WHERE request_key = ? ORDER BY position");
  records.Bind(1, key);
  std::vector<std::int64_t> candidates;
  while (records.Step()) candidates.push_back(records.Int(0));
  // A stored request brings no filter cell values, only the current user.
  return Select(statements, templateName, candidates, {{}, currentUser}, true);
}

RecordSelection SelectTemplateRecords(StatementCache& statements, const std::string& templateName,
                                      const std::string& queryText,
                                      const std::vector<std::string>& filterEntries,
                                      const std::string& currentUser) {
  SqliteDatabase& db = statements.db();
  RecordSelection refused;
  refused.templateName = templateName;
  // An unknown template, like an unreadable query part below, is answered in message rather than
  // raised.
  if (!TemplateExists(db, templateName)) {
    refused.message = NotRegistered(templateName);
    return refused;
  }
  const std::string mainTable = MainTableOf(db, templateName);
  QueryReader reader(statements, mainTable);
  std::vector<QueryCondition> conditions;
  // A blank query text gives no conditions, so every record of the main table becomes a candidate.
  if (!TrimBlanks(queryText).empty())
    for (const std::string& part : SplitAtAnd(queryText)) {
      const auto read = reader.Conditions(part);
      if (!read) {
        refused.message = "The query cannot be read: \"" + TrimBlanks(part) + "\".";
        return refused;
      }
      conditions.insert(conditions.end(), read->begin(), read->end());
    }

  // Each condition loads its field's values once, so a range loads the same field twice.
  std::vector<std::pair<QueryCondition, FieldValues>> held;
  for (const QueryCondition& condition : conditions)
    held.emplace_back(condition, FieldValues(db, mainTable, condition.field));
  auto records = db.Prepare("SELECT record_id FROM records WHERE table_code = ?");
  records.Bind(1, mainTable);
  std::vector<std::int64_t> candidates;
  while (records.Step()) {
    const std::int64_t id = records.Int(0);
    if (std::all_of(held.begin(), held.end(),
                    [&](const auto& c) { return Holds(c.first, c.second.Of(id)); }))
      candidates.push_back(id);
  }
  // Candidates are sorted by key, then passed through the stored filters with the cell values
  // taken from the filter entries.
  return Select(statements, templateName, InKeyOrder(db, mainTable, std::move(candidates)),
                {CellValues(filterEntries), currentUser}, true);
}

}  // namespace erpsim
