// A template's mapping: its groups (table occurrences), properties (mapped fields) and filters.
#include "erpsim/Procedures.h"
#include "erpsim/Templates.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using platform::system::SqliteDatabase;

namespace {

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

}  // namespace

void AddMappingProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({MappingManager, 131, "DeleteTemplateProperty", "getOermesdelete", true,
             DeleteTemplateProperty});
}

}  // namespace erpsim
