// What a test run of a template asks of the ERP: the template's table and the tables it may be
// run on, a table's selection rows with their default ranges, the constants of an enumeration
// domain that a selection row offers, and the run itself, which turns the records whose selection
// fields lie in the ranges into a record request of the template.
//
// The ranges are what the user typed. They are compared with the records' values here, never put
// into a query: a value is a number, a date or a text by its field's domain, and one that is not
// what its domain holds selects nothing.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "erpsim/Procedures.h"
#include "erpsim/RecordSelection.h"
#include "erpsim/Server.h"
#include "erpsim/StoredFilters.h"
#include "erpsim/Templates.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;

namespace {

// The rows of a query of two columns as a flat text list, the two texts of each row in turn.
Variant TextPairs(std::string_view member, platform::system::SqliteStatement& query) {
  std::vector<Variant> texts;
  while (query.Step()) {
    texts.emplace_back(query.Text(0));
    texts.emplace_back(query.Text(1));
  }
  auto output = NewOutput();
  output->AddTable(std::string(member))->SetList("getStringAt", {"sizeString"}, std::move(texts));
  return output;
}

// TemplateManager.ReadEnumerates(domain): two texts per constant, its text and then its value, in
// the domain's order; none for a domain without constants or one the dictionary lacks.
Variant ReadEnumerates(Request& request) {
  auto query = request.db().Prepare(
      "SELECT text, CAST(value AS TEXT) FROM domain_constants WHERE domain = ? ORDER BY position");
  query.Bind(1, request.Text(0));
  return TextPairs("getEnumarray", query);
}

// TemplateManager.ReadTemplateTables(template): the template's main table and then its groups'
// tables, each once, as code and description; none for a template the ERP does not keep.
Variant ReadTemplateTables(Request& request) {
  auto query = request.db().Prepare(
      "SELECT d.code, d.description FROM ("
      "  SELECT main_table AS code, 0 AS place FROM templates WHERE name = ?1 AND main_table <> ''"
      "  UNION ALL SELECT qarn_table, group_id FROM template_groups WHERE template = ?1"
      ") t JOIN dictionary_tables d ON d.code = t.code "
      "GROUP BY d.code ORDER BY MIN(t.place), d.code");
  query.Bind(1, request.Text(0));
  return TextPairs("getTemplatetablesarray", query);
}

// Whether `table` is the template's main table or the table of one of its groups (letter case
// aside: the designer sends table codes in lower case).
bool IsTemplateTable(platform::system::SqliteDatabase& db, const std::string& name,
                     const std::string& table) {
  auto query = db.Prepare(
      "SELECT 1 FROM templates WHERE name = ?1 AND main_table = ?2 COLLATE NOCASE "
      "UNION SELECT 1 FROM template_groups WHERE template = ?1 AND qarn_table = ?2 COLLATE NOCASE");
  query.Bind(1, name).Bind(2, table);
  return query.Step();
}

// TemplateManager.ReadTemplateTable(template): its main table ("" when it has none), or a message
// for a template the ERP does not keep.
Variant ReadTemplateTable(Request& request) {
  const std::string name = request.Text(0);
  auto query = request.db().Prepare("SELECT main_table FROM templates WHERE name = ?");
  query.Bind(1, name);
  auto output = NewOutput();
  const bool kept = query.Step();
  output->Set("getOerrmesstable", kept ? std::string() : NotRegistered(name));
  output->Set("getOtemplatetable", kept ? query.Text(0) : std::string());
  return output;
}

// TemplateManager.CheckTemplateTable(template, table): "1" for a table of the template, else "0"
// with the reason.
Variant CheckTemplateTable(Request& request) {
  const std::string name = request.Text(0);
  const std::string table = request.Text(1);
  std::string refusal;
  if (!TemplateExists(request.db(), name))
    refusal = NotRegistered(name);
  else if (!IsTemplateTable(request.db(), name, table))
    refusal = "The table \"" + table + "\" is not a table of the template \"" + name + "\".";
  auto output = NewOutput();
  output->Set("getOstatus", refusal.empty() ? "1" : "0");
  output->Set("getOmesspres", refusal);
  return output;
}

// A selection row's type by its field's domain: "1" an enumeration, "3" a date, "2" a date with
// time, "" anything else.
std::string SelectionType(const std::string& domainType) {
  if (domainType == "enum") return "1";
  if (domainType == "date") return "3";
  if (domainType == "time") return "2";
  return {};
}

struct SelectionRow {
  int position = 0;
  std::string label, field, domain, domainType, from, to;
};

std::vector<SelectionRow> SelectionRows(platform::system::SqliteDatabase& db,
                                        const std::string& table) {
  auto query = db.Prepare(
      "SELECT s.position, s.label, s.field, d.name, d.type, s.from_value, s.to_value "
      "FROM selection_fields s JOIN fields f ON f.name = s.field "
      "JOIN domains d ON d.name = f.domain WHERE s.table_code = ? COLLATE NOCASE "
      "ORDER BY s.position");
  query.Bind(1, table);
  std::vector<SelectionRow> rows;
  while (query.Step())
    rows.push_back({static_cast<int>(query.Int(0)), query.Text(1), query.Text(2), query.Text(3),
                    query.Text(4), query.Text(5), query.Text(6)});
  return rows;
}

// TemplateManager.ReadSelectionFields(template, table): for n = 1 to 6 the label, domain, type,
// from and to of the table's selection row n ("" for each when there is none); dates as YYYYMMDD.
Variant ReadSelectionFields(Request& request) {
  std::array<SelectionRow, 6> rows{};
  for (auto& row : SelectionRows(request.db(), request.Text(1)))
    if (row.position >= 1 && row.position <= 6) rows[row.position - 1] = row;
  auto output = NewOutput();
  for (int n = 1; n <= 6; ++n) {
    const SelectionRow& row = rows[n - 1];
    const std::string number = std::to_string(n);
    output->Set("getOlabel" + number, row.label);
    output->Set("getOdomainfield" + number, row.domain);
    output->Set("getOtypefield" + number, SelectionType(row.domainType));
    output->Set("getOfield" + number, row.from);
    output->Set("getOtofield" + number, row.to);
  }
  return output;
}

// A value as it is compared: a number for numbers and enumerations, YYYYMMDD for dates and times,
// else the text. Nothing when the text is not what the domain holds.
struct Comparable {
  bool numeric = false;
  double number = 0;
  std::string text;
};

std::optional<Comparable> AsComparable(const std::string& domainType, const std::string& value,
                                       bool stored) {
  if (domainType == "long" || domainType == "enum" || domainType == "double") {
    if (value.empty()) return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end != value.c_str() + value.size()) return std::nullopt;
    return Comparable{.numeric = true, .number = number};
  }
  if (domainType == "date" || domainType == "time") {
    // Kept as "YYYY-MM-DD" (and a time after it); sent as YYYYMMDD.
    std::string digits = stored ? value.substr(0, 10) : value;
    if (stored) digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
    if (digits.size() != 8 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return Comparable{.text = digits};
  }
  return Comparable{.text = value};
}

int Compare(const Comparable& a, const Comparable& b) {
  if (a.numeric) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
  return a.text.compare(b.text);
}

// Keeps of the records in the ranges those the template's stored filters select (RecordSelection.h)
// when they are records of its main table; the records of another of its tables are the ranges'
// alone. The message of filters that cannot be read, else "".
std::string SelectByTemplateFilters(Request& request, const std::string& name,
                                    const std::string& table, std::vector<std::int64_t>& selected) {
  auto& db = request.db();
  const FilterContext context{{}, request.server().CurrentUser()};
  auto main =
      db.Prepare("SELECT 1 FROM templates WHERE name = ? AND main_table = ? COLLATE NOCASE");
  main.Bind(1, name).Bind(2, table);
  if (!main.Step()) return ReadStoredFilters(request.statements(), name, context).message;
  RecordSelection selection = SelectByStoredFilters(request.statements(), name, selected, context);
  selected = std::move(selection.recordIds);
  return selection.message;
}

struct Range {
  SelectionRow row;
  std::optional<Comparable> from, to;
};

// TemplateManager.RunTemplateTest(template, table, from 1 to 6, to 1 to 6): the table's records
// whose selection fields lie in every range that has a bound become a new record request of the
// template; "" when it selects a record, else the reason.
Variant RunTemplateTest(Request& request) {
  auto& db = request.db();
  const std::string name = request.Text(0);
  const std::string table = request.Text(1);
  auto output = NewOutput();
  const auto answer = [&](const std::string& message) {
    output->Set("getErrMessProcess", message);
    return output;
  };
  if (!TemplateExists(db, name)) return answer(NotRegistered(name));
  if (!IsTemplateTable(db, name, table))
    return answer("The table \"" + table + "\" is not a table of the template \"" + name + "\".");
  std::vector<Range> ranges;
  std::string account = table;
  for (auto& row : SelectionRows(db, table)) {
    if (row.position < 1 || row.position > 6) continue;
    const std::string from = request.Text(1 + row.position);
    const std::string to = request.Text(7 + row.position);
    if (from.empty() && to.empty()) continue;
    Range range{row, {}, {}};
    for (auto [text, bound] : {std::pair{&from, &range.from}, std::pair{&to, &range.to}}) {
      if (text->empty()) continue;
      *bound = AsComparable(row.domainType, *text, false);
      if (!*bound)
        return answer("The value \"" + *text + "\" is no " + row.domainType + " value of \"" +
                      row.label + "\".");
    }
    account += "; " + row.label + " " + from + "-" + to;
    ranges.push_back(std::move(range));
  }
  auto records = db.Prepare(
      "SELECT record_id FROM records WHERE table_code = ? COLLATE NOCASE "
      "ORDER BY record_id");
  records.Bind(1, table);
  auto value = db.Prepare(
      "SELECT value FROM record_values WHERE table_code = ? COLLATE NOCASE AND record_id = ? "
      "AND field = ?");
  std::vector<std::int64_t> selected;
  while (records.Step()) {
    const std::int64_t id = records.Int(0);
    const bool inRanges = std::all_of(ranges.begin(), ranges.end(), [&](const Range& range) {
      value.Reset();
      value.Bind(1, table).Bind(2, id).Bind(3, range.row.field);
      if (!value.Step()) return false;
      const auto kept = AsComparable(range.row.domainType, value.Text(0), true);
      return kept && (!range.from || Compare(*kept, *range.from) >= 0) &&
             (!range.to || Compare(*kept, *range.to) <= 0);
    });
    if (inRanges) selected.push_back(id);
  }
  if (selected.empty())
    return answer("No record of the table \"" + table + "\" lies in the ranges.");
  const std::string message = SelectByTemplateFilters(request, name, table, selected);
  if (!message.empty()) return answer(message);
  if (selected.empty())
    return answer("No record of the table \"" + table +
                  "\" in the ranges meets the template's filters.");
  auto next = db.Prepare(
      "SELECT CAST(coalesce(MAX(CAST(request_key AS INTEGER)), 0) + 1 AS TEXT) FROM "
      "record_requests");
  next.Step();
  const std::string key = next.Text(0);
  db.Prepare("INSERT INTO record_requests (request_key, template, query_text) VALUES (?, ?, ?)")
      .Bind(1, key)
      .Bind(2, name)
      .Bind(3, account)
      .Run();
  auto add =
      db.Prepare("INSERT INTO request_records (request_key, position, record_id) VALUES (?, ?, ?)");
  std::int64_t position = 0;
  for (std::int64_t id : selected) {
    add.Reset();
    add.Bind(1, key).Bind(2, ++position).Bind(3, id).Run();
  }
  return answer("");
}

}  // namespace

void AddTestRunProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({TemplateManager, 103, "ReadSelectionFields", "", true, ReadSelectionFields});
  table.Add({TemplateManager, 111, "RunTemplateTest", "getErrMessProcess", true, RunTemplateTest});
  table.Add(
      {TemplateManager, 113, "ReadTemplateTable", "getOerrmesstable", true, ReadTemplateTable});
  table.Add({TemplateManager, 114, "ReadTemplateTables", "", true, ReadTemplateTables});
  table.Add({TemplateManager, 133, "ReadEnumerates", "", true, ReadEnumerates});
  table.Add({TemplateManager, 136, "CheckTemplateTable", "getOmesspres", true, CheckTemplateTable});
}

}  // namespace erpsim
