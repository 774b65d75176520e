/*
 * Reads a template's stored filter rows, joined to their property, field and domain, and turns
 * them into one condition list per mapped field, then tests stored values against those lists.
 * ReadStoredFilters feeds each row from StoredRows to Reader::Condition, which checks it and reads
 * its value through FixedValue or CellValue. The rows come ordered by group, sequence and filter
 * id, so consecutive rows of one property form one FieldFilter. The first unreadable row ends the
 * reading with the Reader's message and no filters. FieldFilter::Holds then evaluates the
 * conditions through ConditionHolds, Compares and CompareKept.
 */
#include "erpsim/StoredFilters.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace erpsim {

using platform::system::SqliteDatabase;

namespace {

// These are the operator numbers as stored in filter_type, 1 to 9; Condition refuses any number
// outside that range.
enum Operator {
  kEquals = 1,
  kNotEquals,
  kGreater,
  kGreaterOrEqual,
  kLess,
  kLessOrEqual,
  kIsEmpty,
  kIsNotEmpty,
  kIsCurrentUser
};

// A cell name is this prefix followed by unsigned digits. The two value kinds are the stored
// fixed_value numbers, and the centred and right adjustments are the ones whose leading blanks are
// stripped from fixed string values.
constexpr std::string_view kCellPrefix = "QarnFiltersOnThisCell";
constexpr std::int64_t kFixedValue = 1;
constexpr std::int64_t kCellValue = 2;
constexpr std::int64_t kCentred = 99;
constexpr std::int64_t kRight = 114;

bool IsNumberType(const std::string& type) {
  return type == "long" || type == "double" || type == "enum";
}

// Only the sign of order counts. The default branch serves kLessOrEqual, because the empty tests
// never reach Compares.
bool Compares(int op, int order) {
  switch (op) {
    case kEquals:
    case kIsCurrentUser:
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

bool ConditionHolds(const std::string& type, const FilterCondition& condition,
                    const std::optional<std::string>& stored) {
  if (condition.open) return true;
  const bool empty = !stored || stored->empty();
  if (condition.op == kIsEmpty) return empty;
  if (condition.op == kIsNotEmpty) return !empty;
  // An empty stored value against an empty condition value compares as equal. Against a non-empty
  // value only "not equals" holds.
  if (empty)
    return condition.value.empty() ? Compares(condition.op, 0) : condition.op == kNotEquals;
  // A non-empty stored value against an empty condition value ranks above it: "greater" holds and
  // "equals" fails.
  if (condition.value.empty()) return Compares(condition.op, 1);
  return Compares(condition.op, CompareKept(type, *stored, condition.value));
}

// The text of a quoted literal ('O''Neil' is O'Neil); nothing when the quotes do not close it.
std::optional<std::string> Unquoted(const std::string& literal) {
  const std::string text = TrimBlanks(literal);
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  std::string value;
  for (std::size_t at = 1; at + 1 < text.size(); ++at) {
    if (text[at] == '\'') {
      // A quote inside must be doubled, and the pair may not use the closing quote: "'a''" is
      // refused because its second quote would have to pair with the last one.
      if (at + 2 >= text.size() || text[at + 1] != '\'') return std::nullopt;
      ++at;
    }
    value += text[at];
  }
  return value;
}

// "dd-mm-yyyy hh?mm?ss" with the same separator twice, as "dd-mm-yyyy hh:mm:ss".
std::string WithColons(std::string text) {
  // The separators sit at indices 13 and 16; "01-02-2020 10.30.00" becomes "01-02-2020 10:30:00",
  // while digits in those places are left alone.
  if (text.size() == 19 && text[13] == text[16] && (text[13] < '0' || text[13] > '9'))
    text[13] = text[16] = ':';
  return text;
}

struct StoredRow {
  std::int64_t groupId = 0, sequence = 0, filterId = 0;
  std::string andOr, filterType, filter;
  std::int64_t fixedValue = 0;
  // The field is missing when the left joins find no property, field or domain for the row.
  std::optional<FieldDomain> field;
  std::int64_t adjustment = 0;
  std::string reference;
};

class Reader {
 public:
  Reader(StatementCache& statements, std::string templateName, const FilterContext& context)
      : statements_(statements), templateName_(std::move(templateName)), context_(context) {}

  // The condition of one row; a message when it cannot be read.
  std::optional<FilterCondition> Condition(const StoredRow& row, bool first) {
    const std::string where = Where(row);
    if (!row.field) return Refuse(where + " is on a field the template no longer maps.");
    if (row.field->type == "text") return Refuse(where + " is on a text field.");
    FilterCondition condition;
    const auto op = Number(row.filterType);
    if (!op || *op < kEquals || *op > kIsCurrentUser)
      return Refuse(where + " has an operator the ERP does not know: \"" + row.filterType + "\".");
    if (*op == kIsCurrentUser && row.field->type != "long")
      return Refuse(where + " asks for the current user in a field that holds no number.");
    condition.op = static_cast<int>(*op);
    // A joiner of "0" is accepted only on the first condition of a property; "0" and "1" join with
    // And, and "2" joins with Or.
    if (row.andOr == "1" || row.andOr == "2" || (first && row.andOr == "0"))
      condition.joinWithAnd = row.andOr != "2";
    else
      return Refuse(where + " has a joiner the ERP does not know: \"" + row.andOr + "\".");
    if (row.fixedValue != kFixedValue && row.fixedValue != kCellValue)
      return Refuse(where + " has a value kind the ERP does not know.");
    if (condition.op == kIsEmpty || condition.op == kIsNotEmpty) return condition;
    // The current-user operator takes the trimmed user from the context, whatever the row's value
    // kind.
    if (condition.op == kIsCurrentUser) {
      condition.value = TrimBlanks(context_.currentUser);
      return condition;
    }
    const auto value =
        row.fixedValue == kFixedValue ? FixedValue(row) : CellValue(row, condition.open);
    // FixedValue or CellValue has already set the message through Refuse.
    if (!value) return std::nullopt;
    condition.value = *value;
    return condition;
  }

  const std::string& message() const { return message_; }

 private:
  std::string Where(const StoredRow& row) const {
    return "The filter " + std::to_string(row.filterId) + " on " +
           (row.reference.empty()
                ? "property " + std::to_string(row.groupId) + "." + std::to_string(row.sequence)
                : "\"" + row.reference + "\"") +
           " of the template \"" + templateName_ + "\"";
  }

  // Returning nullopt lets any caller returning an optional write return Refuse(...).
  std::nullopt_t Refuse(std::string message) {
    message_ = std::move(message);
    return std::nullopt;
  }

  static std::optional<std::int64_t> Number(const std::string& text) {
    const std::string trimmed = TrimBlanks(text);
    std::int64_t number = 0;
    const auto [end, error] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    // The whole trimmed text must be the integer: "12 " passes, "12a" and "" fail.
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return number;
  }

  // A value read by its field's domain, as a workbook or the filter editor writes it.
  std::optional<std::string> DomainValue(const FieldDomain& field, const std::string& text) {
    return AcceptedValue(statements_, field,
                         field.type == "time" ? WithColons(TrimBlanks(text)) : text);
  }

  std::optional<std::string> FixedValue(const StoredRow& row) {
    std::optional<std::string> value;
    // String values must be quoted literals. Other types are trimmed, and an empty accepted value
    // counts as unreadable.
    if (row.field->type == "string") {
      value = Unquoted(row.filter);
      if (value && (row.adjustment == kCentred || row.adjustment == kRight))
        value->erase(0, std::min(value->find_first_not_of(' '), value->size()));
      if (value) value = AcceptedValue(statements_, *row.field, *value);
    } else {
      value = DomainValue(*row.field, TrimBlanks(row.filter));
      if (value && value->empty()) value.reset();
    }
    if (!value)
      return Refuse(Where(row) + " holds a value that is no " + row.field->type + " value: \"" +
                    row.filter + "\".");
    return value;
  }

  std::optional<std::string> CellValue(const StoredRow& row, bool& open) {
    const auto bar = row.filter.find('|');
    const std::string name = row.filter.substr(0, bar);
    const std::string number = name.substr(std::min(name.size(), kCellPrefix.size()));
    // "QarnFiltersOnThisCell3|x" gives name "QarnFiltersOnThisCell3" and number "3"; a missing
    // bar, another prefix, no digits or a leading sign are refused.
    if (bar == std::string::npos || !name.starts_with(kCellPrefix) || !Number(number) ||
        number.empty() || number.front() == '-' || number.front() == '+')
      return Refuse(Where(row) + " names no filter cell: \"" + row.filter + "\".");
    const auto sent = context_.cellValues.find(name);
    // A cell that was not sent, or was sent empty, makes the condition open, and an open condition
    // always holds.
    if (sent == context_.cellValues.end() || sent->second.empty()) {
      open = true;
      return std::string();
    }
    auto value = DomainValue(*row.field, sent->second);
    if (!value)
      return Refuse("The value of the filter cell " + name + " cannot be read: \"" + sent->second +
                    "\".");
    if (value->empty()) open = true;
    return value;
  }

  StatementCache& statements_;
  std::string templateName_;
  const FilterContext& context_;
  std::string message_;
};

std::vector<StoredRow> StoredRows(SqliteDatabase& db, const std::string& templateName) {
  auto rows = db.Prepare(
      "SELECT f.group_id, f.sequence, f.filter_id, f.and_or, f.filter_type, f.filter, "
      "f.fixed_value, c.name, d.type, d.size, d.adjustment, coalesce(p.reference, '') "
      "FROM template_filters f LEFT JOIN template_properties p ON p.template = f.template "
      "AND p.group_id = f.group_id AND p.sequence = f.sequence "
      "LEFT JOIN fields c ON c.name = p.qarn_column LEFT JOIN domains d ON d.name = c.domain "
      "WHERE f.template = ? ORDER BY f.group_id, f.sequence, f.filter_id");
  rows.Bind(1, templateName);
  std::vector<StoredRow> result;
  while (rows.Step()) {
    StoredRow row{rows.Int(0),  rows.Int(1),  rows.Int(2), rows.Text(3),
                  rows.Text(4), rows.Text(5), rows.Int(6)};
    // A field is kept only when both its name and its domain type were found, and the adjustment
    // is read only with it.
    if (!rows.IsNull(7) && !rows.IsNull(8)) {
      row.field = FieldDomain{rows.Text(7), rows.Text(8), rows.Int(9)};
      row.adjustment = rows.Int(10);
    }
    row.reference = rows.Text(11);
    result.push_back(std::move(row));
  }
  return result;
}

}  // namespace

int CompareKept(const std::string& type, const std::string& a, const std::string& b) {
  if (IsNumberType(type)) {
    // strtod reads text it cannot parse as 0. Other types compare byte by byte, and only the sign
    // of the result is used.
    const double x = std::strtod(a.c_str(), nullptr), y = std::strtod(b.c_str(), nullptr);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return a.compare(b);
}

bool FieldFilter::Holds(const std::optional<std::string>& stored) const {
  // And binds before Or: the conditions fall into runs joined by And, and one run must hold.
  bool run = true;
  // For [=5 And, <3 And, =7 Or] and stored "7", the first run fails, and the Or then starts a new
  // run that holds, so the filter holds. With no conditions at all it holds too.
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    if (i > 0 && !conditions[i].joinWithAnd) {
      if (run) return true;
      run = true;
    }
    run = run && ConditionHolds(field.type, conditions[i], stored);
  }
  return run;
}

std::vector<const FieldFilter*> StoredFilters::OfGroup(std::int64_t groupId) const {
  std::vector<const FieldFilter*> found;
  for (const FieldFilter& filter : fields)
    if (filter.groupId == groupId) found.push_back(&filter);
  return found;
}

StoredFilters ReadStoredFilters(StatementCache& statements, const std::string& templateName,
                                const FilterContext& context) {
  Reader reader(statements, templateName, context);
  StoredFilters filters;
  const StoredRow* previous = nullptr;
  for (const StoredRow& row : StoredRows(statements.db(), templateName)) {
    const bool first =
        !previous || previous->groupId != row.groupId || previous->sequence != row.sequence;
    const auto condition = reader.Condition(row, first);
    if (!condition) return {{}, reader.message()};
    // Condition refuses any row without a field, so row.field is set here.
    if (first) filters.fields.push_back({row.groupId, *row.field, {}});
    filters.fields.back().conditions.push_back(*condition);
    previous = &row;
  }
  return filters;
}

}  // namespace erpsim
