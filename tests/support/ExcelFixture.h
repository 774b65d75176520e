// Excel on a test machine, with the system's add-in workbook "QarnBaseAddin.xla" installed as a
// stand-in: its macros (module AddInCode) can be run by name through Application.Run, every run is
// recorded with its arguments, and a test scripts what a macro does or returns.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/Macros.h"

namespace platform::system {
class Machine;
}

namespace testing_support {

class StandInAddIn {
 public:
  static constexpr const char* kFileName = "QarnBaseAddin.xla";
  static constexpr const char* kModule = "AddInCode";

  struct MacroRun {
    std::string macro;  // "AddInCode.GetReferenceCell"
    std::vector<platform::automation::Variant> arguments;
  };
  using Body = std::function<platform::automation::Variant(
      platform::excel::Application& excel, std::vector<platform::automation::Variant>& arguments)>;

  StandInAddIn();

  // What a macro does ("GetReferenceCell" or "AddInCode.GetReferenceCell"); a name the add-in
  // did not have becomes one of its macros. Unscripted macros of the add-in return Empty, except
  // GetReferenceCell, which gives back the location it was given.
  void Script(std::string_view macro, Body body);
  void Returns(std::string_view macro, platform::automation::Variant result);

  const std::vector<MacroRun>& runs() const { return state_->runs; }
  // The runs of one macro, in order.
  std::vector<MacroRun> RunsOf(std::string_view macro) const;
  // The names of the macros run, in order ("AddInCode.ResetMWBStartedProperties" ...).
  std::vector<std::string> RunNames() const;
  void ClearRuns() { state_->runs.clear(); }

  // The add-in workbook's code, for the add-in definition.
  std::shared_ptr<platform::excel::WorkbookCode> Code() const;

 private:
  struct State {
    std::map<std::string, Body> bodies;  // by folded "AddInCode.Name"
    std::map<std::string, std::string> spelling;
    std::vector<MacroRun> runs;
  };
  std::shared_ptr<State> state_;
};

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
