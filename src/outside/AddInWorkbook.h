// The system's Excel add-in workbook "QarnBaseAddin.xla" (module AddInCode) as it stands on the
// user's desktop: it lies outside the system, which runs its macros by name through
// Application.Run and binds them to the controls it adds. This stand-in knows every macro the
// system's code runs or binds, and each run is recorded with its arguments. What each macro does
// is the add-in's (AddInCode.h): it runs the system member it stands for, so a user's click
// reaches the system; macros no member stands behind only record their runs. Tests script a
// macro's body with Script and Returns, or take it away with Script(macro, nullptr).
//
// As an Excel opens the add-in, the add-in brings its toolbars (AddInToolbars.h), Excel runs its
// Auto_Open (not recorded among the runs; scripted like any macro), and the add-in starts handling
// that Excel's events (AddInEvents.h), in an Excel a user sees only: one session for each add-in
// workbook open in an Excel, which ends as that workbook closes there (the add-in turned off or
// closed, or the Excel quitting). SetIgnoreEvents sets the flag of the session open in the Excel
// that runs it: while it is True the handlers do nothing, and as it turns False the mode of that
// Excel's active workbook is recorded as that Excel's (EventsHandedBack). As an Excel closes the
// add-in, the mode that Excel's workbook brought to the bars goes, whether or not events are on
// (AddInClosing), and the session ends with its handlers, so the add-in turned off and on any
// number of times keeps at most one session and one set of handlers in each Excel.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "outside/AddInEvents.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/Macros.h"

namespace platform::system {
class Machine;
}

namespace outside {

class AddInWorkbook {
 public:
  static constexpr const char* kFileName = "QarnBaseAddin.xla";
  static constexpr const char* kModule = "AddInCode";

  struct MacroRun {
    std::string macro;  // "AddInCode.GetReferenceCell"
    std::vector<platform::automation::Variant> arguments;
  };
  using Body = std::function<platform::automation::Variant(
      platform::excel::Application& excel, std::vector<platform::automation::Variant>& arguments)>;

  AddInWorkbook();

  // What a macro does ("GetReferenceCell" or "AddInCode.GetReferenceCell"); a name the add-in
  // did not have becomes one of its macros. A macro without a body returns Empty.
  void Script(std::string_view macro, Body body);
  void Returns(std::string_view macro, platform::automation::Variant result);

  const std::vector<MacroRun>& runs() const { return state_->runs; }
  // The runs of one macro, in order.
  std::vector<MacroRun> RunsOf(std::string_view macro) const;
  // The names of the macros run, in order ("AddInCode.ResetMWBStartedProperties" ...).
  std::vector<std::string> RunNames() const;
  void ClearRuns() { state_->runs.clear(); }

  // Whether the add-in handles Excel's events (true unless a test takes its handlers away).
  void HandleEvents(bool on) { state_->handlesEvents = on; }
  // The add-in's ignore-events flag in that Excel (false where the add-in is not open).
  bool IgnoresEvents(const platform::excel::Application& excel) const;
  // The add-in's sessions in that Excel that have not ended: 1 while the add-in is open there,
  // else 0.
  std::size_t SessionsIn(const platform::excel::Application& excel) const;

  // The add-in workbook's code, for the add-in definition.
  std::shared_ptr<platform::excel::WorkbookCode> Code() const;
  // What the add-in does as an Excel opens it: its toolbars, then its Auto_Open.
  std::function<void(platform::excel::Application& excel)> Opening() const;
  // What the add-in does as an Excel closes it (its Auto_Close): the mode it brought there goes
  // and the session there ends.
  std::function<void(platform::excel::Application& excel)> Closing() const;

 private:
  struct State {
    std::map<std::string, Body> bodies;  // by folded "AddInCode.Name"
    std::map<std::string, std::string> spelling;
    std::vector<MacroRun> runs;
    bool handlesEvents = true;
    std::vector<std::shared_ptr<AddInSession>> sessions;  // one per Excel the add-in is open in
    std::shared_ptr<ModeHolder> modeHolder = std::make_shared<ModeHolder>();
  };
  // The session of the add-in workbook open in that Excel now; none where it is not open.
  static std::shared_ptr<AddInSession> SessionOf(State& state,
                                                 const platform::excel::Application& excel);
  std::shared_ptr<State> state_;
};

// Puts the add-in's file beside the programs into the machine's Excel add-ins, installed, so every
// Excel that starts loads it; opening it brings the add-in's toolbars (AddInToolbars.h). Returns
// the add-in's full name, "QarnBaseAddin.xla" in the program folder.
std::string InstallAddIn(platform::system::Machine& machine, const AddInWorkbook& addIn);

}  // namespace outside
