// What a test run of a template asks of the ERP: the tables it may be run on, and the constants of
// an enumeration domain that a selection row offers.
#include <string>
#include <vector>

#include "erpsim/Procedures.h"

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

}  // namespace

void AddTestRunProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({TemplateManager, 114, "ReadTemplateTables", "", true, ReadTemplateTables});
  table.Add({TemplateManager, 133, "ReadEnumerates", "", true, ReadEnumerates});
}

}  // namespace erpsim
