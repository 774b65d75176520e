#include "tests/support/ExcelFixture.h"

#include "platform/excel/Constants.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbooks.h"
#include "platform/system/Machine.h"

namespace testing_support {

// addIn_ is declared before addInPath_, so it is already constructed when InstallAddIn receives
// it.
ExcelFixture::ExcelFixture(platform::system::Machine& machine)
    : machine_(machine), addInPath_(outside::InstallAddIn(machine, addIn_)) {}

// dynamic_pointer_cast gives null if the registry returns an object that is not an excel
// Application.
std::shared_ptr<platform::excel::Application> ExcelFixture::CreateExcel() {
  return std::dynamic_pointer_cast<platform::excel::Application>(
      machine_.classes().CreateObject(platform::excel::kExcelProgId));
}

std::shared_ptr<platform::excel::Application> ExcelFixture::StartExcel() {
  auto excel = platform::excel::StartUsersExcel(machine_);
  excel->Workbooks()->Add();
  return excel;
}

}  // namespace testing_support
