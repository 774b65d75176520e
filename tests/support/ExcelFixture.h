// Excel on a test machine, with the system's add-in workbook "QarnBaseAddin.xla" installed beside
// the programs (outside/AddInWorkbook.h): a test reads the add-in's macro runs and scripts what a
// macro does or returns.
#pragma once

#include <memory>
#include <string>

#include "outside/AddInWorkbook.h"
#include "platform/excel/Application.h"

namespace platform::system {
class Machine;
}

namespace testing_support {

using StandInAddIn = outside::AddInWorkbook;

class ExcelFixture {
 public:
  // Installs Excel on the machine and the stand-in add-in beside the programs.
  explicit ExcelFixture(platform::system::Machine& machine);

  // An Excel started by automation (CreateObject("Excel.Application")): hidden, no workbook.
  std::shared_ptr<platform::excel::Application> CreateExcel();
  // An Excel the user started: visible and under user control, with a new workbook "Book1".
  std::shared_ptr<platform::excel::Application> StartExcel();

  StandInAddIn& addIn() { return addIn_; }
  // The add-in's full name ("C:\Program Files\Kelvane\QarnBaseAddin.xla").
  const std::string& addInPath() const { return addInPath_; }

 private:
  platform::system::Machine& machine_;
  StandInAddIn addIn_;
  std::string addInPath_;
};

}  // namespace testing_support
