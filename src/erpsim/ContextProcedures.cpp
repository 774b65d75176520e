// The context string: what every procedure object must be given before it runs a procedure. Both
// reads answer it directly (not in an output object) and need neither a user session nor a
// context of their own.
#include "erpsim/Procedures.h"
#include "erpsim/Server.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;

void AddContextProcedures(ProcedureTable& table) {
  const Handler read = [](Request& request) -> Variant { return request.server().ContextString(); };
  table.Add({ProcedureClass::TemplateManager, 124, "ReadContextString", "", false, read});
  table.Add({ProcedureClass::MappingManager, 122, "ReadContextString", "", false, read});
}

}  // namespace erpsim
