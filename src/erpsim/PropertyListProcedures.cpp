// The validator's deletion of a template's field-list entries, by (group, sequence) pairs.
#include "erpsim/Procedures.h"
#include "erpsim/Templates.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeError.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using platform::system::SqliteDatabase;

namespace {

// Runs `change` as one unit inside whatever transaction the caller holds: all of it or nothing.
template <class Change>
void AllOrNothing(SqliteDatabase& db, Change&& change) {
  db.Execute("SAVEPOINT property_list");
  try {
    change();
  } catch (...) {
    db.Execute("ROLLBACK TO property_list");
    db.Execute("RELEASE property_list");
    throw;
  }
  db.Execute("RELEASE property_list");
}

// DeleteTemplatePropertyList(template, tgroup, tsequence): deletes the template's properties of
// the pairs at the same positions of the two lists, each with its filters; a pair the template
// lacks is passed over. Lists of different lengths are refused with a bridge error and nothing is
// deleted.
Variant DeleteTemplatePropertyList(Request& request) {
  const std::string name = request.Text(0);
  const auto& groups = request.List(1).rows();
  const auto& sequences = request.List(2).rows();
  if (groups.size() != sequences.size())
    platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                       "The input lists differ in length");
  auto output = NewOutput();
  if (!TemplateExists(request.db(), name)) {
    output->Set("getOermesdeltemp", NotRegistered(name));
    return output;
  }
  auto& db = request.db();
  auto filters = db.Prepare(
      "DELETE FROM template_filters WHERE template = ? AND group_id = ? AND sequence = ?");
  auto properties = db.Prepare(
      "DELETE FROM template_properties WHERE template = ? AND group_id = ? AND sequence = ?");
  AllOrNothing(db, [&] {
    for (std::size_t r = 0; r < groups.size(); ++r) {
      const std::int64_t group = platform::automation::CLng(groups[r]);
      const std::int64_t sequence = platform::automation::CLng(sequences[r]);
      for (auto* statement : {&filters, &properties}) {
        statement->Reset();
        statement->Bind(1, name).Bind(2, group).Bind(3, sequence).Run();
      }
    }
  });
  output->Set("getOermesdeltemp", "");
  return output;
}

}  // namespace

void AddPropertyListProcedures(ProcedureTable& table) {
  table.Add({ProcedureClass::MappingManager, 145, "DeleteTemplatePropertyList", "getOermesdeltemp",
             true, DeleteTemplatePropertyList});
}

}  // namespace erpsim
