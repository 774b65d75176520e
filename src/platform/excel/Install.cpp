/*
 * Registers the Excel application class with a machine's class registry, with a factory that
 * starts a new Application on that machine. Both accessors then get an Application back through
 * the same registry, so they behave as scripts see CreateObject and GetObject behave.
 */
#include "platform/excel/Install.h"

#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/system/Machine.h"

namespace platform::excel {
namespace {

// The class id under which this Excel registers its application class.
constexpr const char* kExcelClsid = "{5E1C0A11-7C3B-4A52-9D0E-3F6B8C2A4D11}";

}  // namespace

void Install(system::Machine& machine) {
  machine.Service<ExcelService>();
  // The factory keeps a raw pointer to the machine, so the registration must not outlive the
  // machine it was made on.
  system::Machine* owner = &machine;
  machine.classes().RegisterClass(
      {kExcelProgId, kExcelClsid, "EXCEL.EXE"},
      [owner](const automation::ClassRegistration&) -> automation::ObjectRef {
        return Application::Start(*owner);
      });
}

std::shared_ptr<Application> GlobalApplication(system::Machine& machine) {
  if (auto running =
          std::dynamic_pointer_cast<Application>(machine.classes().GetRunning(kExcelProgId)))
    return running;
  // Reached only when nothing is running. The cast gives null for an object that is not an
  // Application.
  return std::dynamic_pointer_cast<Application>(machine.classes().CreateObject(kExcelProgId));
}

std::shared_ptr<Application> StartUsersExcel(system::Machine& machine) {
  auto excel = std::dynamic_pointer_cast<Application>(machine.classes().CreateObject(kExcelProgId));
  // Shown and handed to the user only once creation has returned an object.
  excel->SetVisible(true);
  excel->SetUserControl(true);
  return excel;
}

}  // namespace platform::excel
