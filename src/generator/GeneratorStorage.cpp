/*
 * Starts a generator run and collects what it did not do. Main checks the command line's first
 * field, makes sure of an ERP session, prepares the progress window and hands the rest to a new
 * MyServer's readCommandString. An AutomationError anywhere on that path ends in ShowStartUpError.
 * The PapermintState fields refused and notDone carry the reason text for the run's outcome.
 */
#include "generator/GeneratorStorage.h"

#include <cstdint>

#include "common/TextLoader.h"
#include "common/TopMost.h"
#include "erp/BridgeErrors.h"
#include "erp/DIVereve.h"
#include "erp/ErpState.h"
#include "generator/CommandLine.h"
#include "generator/DocumentCreationPi.h"
#include "generator/MyServer.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"

namespace generator::ApplicationSpecificStorage {

namespace forms = platform::forms;
using platform::automation::AutomationError;

namespace {

constexpr long kTextCaption = 101;
constexpr long kTextCancel = 102;
constexpr long kTextNotFromErp = 103;

}  // namespace

void NotDone(platform::system::Process& process, const std::string& what) {
  std::string& notDone = process.State<PapermintState>().notDone;
  // Entries are joined by "; ", as in "the document 2 was not made: ...; the run was cancelled".
  if (!notDone.empty()) notDone += "; ";
  notDone += what;
}

void ShowStartUpError(platform::system::Process& process, const AutomationError& error) {
  // When refused is set, RefusingCommandLine has already described the error, so notDone does not
  // repeat it.
  if (process.State<PapermintState>().refused.empty())
    NotDone(process, erp::IsBridgeError(error) ? "the ERP reported an error: " + error.description()
                                               : error.description());
  // ERP bridge errors get their own title text; any other error uses the progress window's
  // caption.
  const std::string title = erp::IsBridgeError(error)
                                ? common::GetResourceString(process, erp::kTextBridgeErrorTitle)
                                : forms::DefaultInstance<DocumentCreationPi>(process)->Caption();
  forms::MsgBox(process, error.description(), forms::vbOKOnly, title);
}

void PrepareProgressWindow(platform::system::Process& process) {
  auto window = forms::DefaultInstance<DocumentCreationPi>(process);
  window->SetCaption(common::GetResourceString(process, kTextCaption));
  window->cmdCancel.SetCaption(common::GetResourceString(process, kTextCancel));
  // The topmost state set here is what ShowFailure in the document fill takes back.
  common::SetTopMost(process.machine(), window->hWnd());
  window->Animation1.Open(process.app().path + "\\Filecopy.avi");
}

void Main(platform::system::Process& process) {
  try {
    auto& state = process.State<PapermintState>();
    std::int16_t position = 1;
    const std::string first = RefusingCommandLine(
        state.refused, [&] { return CutField(process.commandLine(), position); });
    if (first != "Qarn") {
      // No error is raised here, so refused is filled directly rather than by RefusingCommandLine.
      state.refused = "the argument text does not begin with \"Qarn@\"";
      const std::string text = common::GetResourceString(process, kTextNotFromErp);
      forms::MsgBox(process, text, forms::vbCritical | forms::vbOKOnly,
                    forms::DefaultInstance<DocumentCreationPi>(process)->Caption());
      process.End();
    }
    if (!erp::DIVereve::EnsureErpSession(process)) {
      NotDone(process, "no ERP session could be opened");
      process.End();
    }
    PrepareProgressWindow(process);
    state.ServerInstance = std::make_shared<MyServer>(process);
    state.ServerInstance->readCommandString();
  } catch (const AutomationError& error) {
    ShowStartUpError(process, error);
  }
  // Called after the try block and after a caught error alike, so Main ends the process however it
  // leaves the try.
  process.End();
}

}  // namespace generator::ApplicationSpecificStorage
