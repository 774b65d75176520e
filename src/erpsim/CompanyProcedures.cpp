// The company the user works in.
#include "erpsim/Company.h"
#include "erpsim/Procedures.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;

namespace {

// ReadCompany(""): the current company's number and description.
Variant ReadCompany(Request& request) {
  request.Text(0);
  const auto company = CurrentCompany(request.statements());
  auto output = NewOutput();
  output->Set("getOqarncompnumber", company ? company->number : std::string());
  output->Set("getOqarncompdesc", company ? company->description : std::string());
  return output;
}

}  // namespace

void AddCompanyProcedures(ProcedureTable& table) {
  table.Add({ProcedureClass::MappingManager, 123, "ReadCompany", "", true, ReadCompany});
}

}  // namespace erpsim
