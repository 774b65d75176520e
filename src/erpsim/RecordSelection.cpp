#include "erpsim/RecordSelection.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "erpsim/Templates.h"
#include "erpsim/ValueFormats.h"

namespace erpsim {

using platform::system::SqliteDatabase;

namespace {

enum Operator { kEquals = 1, kNotEquals, kGreater, kGreaterOrEqual, kLess, kLessOrEqual };

struct Condition {
  std::string field;
  std::string type;
  int op = kEquals;
  std::string value;  // as the records keep it
};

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

bool IsNumberType(const std::string& type) {
  return type == "long" || type == "double";
}

// Below 0, 0 or above 0 as `a` lies before, at or after `b`: numbers by value, others as text.
int Compare(const std::string& type, const std::string& a, const std::string& b) {
  if (IsNumberType(type)) {
    const double x = std::stod(a), y = std::stod(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return a.compare(b);
}

bool Holds(const Condition& condition, const std::optional<std::string>& stored) {
  if (!stored || stored->empty()) return condition.op == kNotEquals;
  const int order = Compare(condition.type, *stored, condition.value);
  switch (condition.op) {
    case kEquals:
      return order == 0;
    case kNotEquals:
      return order != 0;
    case kGreater:
      return order > 0;
    case kGreaterOrEqual:
      return order >= 0;
    case kLess:
      return order < 0;
    default:
      return order <= 0;
  }
}

class Selector {
 public:
  Selector(SqliteDatabase& db, std::string mainTable)
      : db_(db),
        mainTable_(std::move(mainTable)),
        field_(db.Prepare(
            "SELECT f.name, d.type, d.size FROM fields f JOIN domains d ON d.name = f.domain "
            "WHERE f.table_code = ? AND f.name = ? COLLATE NOCASE")),
        value_(db.Prepare("SELECT value FROM record_values WHERE table_code = ? AND record_id = ? "
                          "AND field = ?")) {}

  // The field a query names, by column, full name, or table code and column.
  std::optional<FieldDomain> Field(const std::string& named) {
    const std::vector<std::string> words = Words(named);
    std::string name;
    if (words.size() == 2 && Lower(words[0]) == Lower(mainTable_))
      name = mainTable_ + words[1];
    else if (words.size() == 1)
      name = words[0];
    else
      return std::nullopt;
    if (auto field = Lookup(name)) return field;
    return words.size() == 1 ? Lookup(mainTable_ + name) : std::nullopt;
  }

  // The condition of one part of the query text, or nothing when it cannot be read.
  std::optional<std::vector<Condition>> QueryCondition(const std::string& part) {
    if (const auto equals = part.find('='); equals != std::string::npos) {
      const auto field = Field(TrimBlanks(part.substr(0, equals)));
      std::string value = TrimBlanks(part.substr(equals + 1));
      if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        value = value.substr(1, value.size() - 2);
      if (!field) return std::nullopt;
      const auto kept = AcceptedValue(db_, *field, value);
      if (!kept) return std::nullopt;
      return std::vector<Condition>{{field->field, field->type, kEquals, *kept}};
    }
    const std::string trimmed = TrimBlanks(part);
    const auto lastBlank = trimmed.rfind(' ');
    if (lastBlank == std::string::npos) return std::nullopt;
    const auto field = Field(trimmed.substr(0, lastBlank));
    const std::string range = trimmed.substr(lastBlank + 1);
    const auto dash = range.find('-', 1);
    if (!field || !IsNumberType(field->type) || dash == std::string::npos) return std::nullopt;
    const auto from = AcceptedValue(db_, *field, range.substr(0, dash));
    const auto to = AcceptedValue(db_, *field, range.substr(dash + 1));
    if (!from || !to || from->empty() || to->empty()) return std::nullopt;
    return std::vector<Condition>{{field->field, field->type, kGreaterOrEqual, *from},
                                  {field->field, field->type, kLessOrEqual, *to}};
  }

  std::optional<std::string> Value(std::int64_t record, const std::string& field) {
    value_.Reset();
    value_.Bind(1, mainTable_).Bind(2, record).Bind(3, field);
    if (!value_.Step()) return std::nullopt;
    return value_.Text(0);
  }

  const std::string& mainTable() const { return mainTable_; }

 private:
  std::optional<FieldDomain> Lookup(const std::string& name) {
    field_.Reset();
    field_.Bind(1, mainTable_).Bind(2, name);
    if (!field_.Step()) return std::nullopt;
    return FieldDomain{field_.Text(0), field_.Text(1), field_.Int(2)};
  }

  SqliteDatabase& db_;
  std::string mainTable_;
  platform::system::SqliteStatement field_;
  platform::system::SqliteStatement value_;
};

// The condition of one filter entry; nothing when it selects nothing away; a message when its
// value cannot be read.
std::optional<Condition> FilterCondition(SqliteDatabase& db, const std::string& templateName,
                                         const std::string& mainTable, const std::string& entry,
                                         std::string& message) {
  const auto bar = entry.find('|');
  if (bar == std::string::npos || bar + 1 == entry.size()) return std::nullopt;
  const std::string name = entry.substr(0, bar);
  auto filter = db.Prepare(
      "SELECT CAST(f.filter_type AS INTEGER), c.name, d.type, d.size FROM template_filters f "
      "JOIN template_properties p ON p.template = f.template AND p.group_id = f.group_id "
      "AND p.sequence = f.sequence JOIN fields c ON c.name = p.qarn_column "
      "JOIN domains d ON d.name = c.domain WHERE f.template = ?1 AND f.fixed_value = 2 "
      "AND c.table_code = ?3 AND substr(f.filter, 1, length(?2) + 1) = ?2 || '|' "
      "ORDER BY f.group_id, f.sequence, f.filter_id LIMIT 1");
  filter.Bind(1, templateName).Bind(2, name).Bind(3, mainTable);
  if (!filter.Step()) return std::nullopt;
  const auto op = static_cast<int>(filter.Int(0));
  const FieldDomain field{filter.Text(1), filter.Text(2), filter.Int(3)};
  if (op < kEquals || op > kLessOrEqual) return std::nullopt;
  const auto kept = AcceptedValue(db, field, entry.substr(bar + 1));
  if (!kept) {
    message = "The value of the filter cell " + name + " cannot be read: \"" +
              entry.substr(bar + 1) + "\".";
    return std::nullopt;
  }
  return Condition{field.field, field.type, op, *kept};
}

std::vector<std::int64_t> InKeyOrder(SqliteDatabase& db, Selector& selector,
                                     std::vector<std::int64_t> ids) {
  auto keys = db.Prepare(
      "SELECT f.name, d.type FROM fields f JOIN domains d ON d.name = f.domain "
      "WHERE f.table_code = ? AND f.key_position > 0 ORDER BY f.key_position");
  keys.Bind(1, selector.mainTable());
  std::vector<std::pair<std::string, std::string>> keyFields;
  while (keys.Step()) keyFields.emplace_back(keys.Text(0), keys.Text(1));
  const auto keyOf = [&](std::int64_t id) {
    std::vector<std::string> values;
    for (const auto& [field, type] : keyFields)
      values.push_back(selector.Value(id, field).value_or(""));
    return values;
  };
  std::stable_sort(ids.begin(), ids.end(), [&](std::int64_t a, std::int64_t b) {
    const auto x = keyOf(a), y = keyOf(b);
    for (std::size_t k = 0; k < keyFields.size(); ++k) {
      const std::string& type = x[k].empty() || y[k].empty() ? std::string() : keyFields[k].second;
      if (const int order = Compare(type, x[k], y[k]); order != 0) return order < 0;
    }
    return false;
  });
  return ids;
}

}  // namespace

RecordSelection SelectTemplateRecords(SqliteDatabase& db, const std::string& templateName,
                                      const std::string& queryText,
                                      const std::vector<std::string>& filterEntries) {
  auto main = db.Prepare("SELECT main_table FROM templates WHERE name = ?");
  main.Bind(1, templateName);
  if (!main.Step()) return {{}, NotRegistered(templateName)};
  Selector selector(db, main.Text(0));

  std::vector<Condition> conditions;
  if (!TrimBlanks(queryText).empty())
    for (const std::string& part : SplitAtAnd(queryText)) {
      const auto read = selector.QueryCondition(part);
      if (!read) return {{}, "The query cannot be read: \"" + TrimBlanks(part) + "\"."};
      conditions.insert(conditions.end(), read->begin(), read->end());
    }
  for (const std::string& entry : filterEntries) {
    std::string message;
    const auto condition = FilterCondition(db, templateName, selector.mainTable(), entry, message);
    if (!message.empty()) return {{}, message};
    if (condition) conditions.push_back(*condition);
  }

  auto records = db.Prepare("SELECT record_id FROM records WHERE table_code = ?");
  records.Bind(1, selector.mainTable());
  std::vector<std::int64_t> selected;
  while (records.Step()) {
    const std::int64_t id = records.Int(0);
    if (std::all_of(conditions.begin(), conditions.end(),
                    [&](const Condition& c) { return Holds(c, selector.Value(id, c.field)); }))
      selected.push_back(id);
  }
  return {InKeyOrder(db, selector, std::move(selected)), {}};
}

}  // namespace erpsim
