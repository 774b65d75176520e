// The filter values that a workbook sends for its template's filters.
#include "erpsim/Procedures.h"
#include "erpsim/Templates.h"
#include "platform/automation/Conversions.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;

namespace {

// UpdateFilterValues(template, ifilter list): the values replace those sent before for the
// template, in the order sent. A template the ERP does not keep is refused.
Variant UpdateFilterValues(Request& request) {
  const std::string name = request.Text(0);
  const auto& values = request.List(1).rows();
  auto output = NewOutput();
  if (!TemplateExists(request.db(), name)) {
    output->Set("getOermes", NotRegistered(name));
    return output;
  }
  request.db().Prepare("DELETE FROM template_filter_values WHERE template = ?").Bind(1, name).Run();
  auto insert = request.db().Prepare(
      "INSERT INTO template_filter_values (template, position, value) VALUES (?, ?, ?)");
  for (std::size_t i = 0; i < values.size(); ++i) {
    insert.Reset();
    insert.Bind(1, name)
        .Bind(2, static_cast<std::int64_t>(i))
        .Bind(3, platform::automation::CStr(values[i]))
        .Run();
  }
  output->Set("getOermes", "");
  return output;
}

}  // namespace

void AddFilterProcedures(ProcedureTable& table) {
  table.Add({ProcedureClass::FilterUpdateManager, 114, "UpdateFilterValues", "getOermes", true,
             UpdateFilterValues});
}

}  // namespace erpsim
