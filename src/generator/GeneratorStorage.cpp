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

void ShowStartUpError(platform::system::Process& process, const AutomationError& error) {
  const std::string title = erp::IsBridgeError(error)
                                ? common::GetResourceString(process, erp::kTextBridgeErrorTitle)
                                : forms::DefaultInstance<DocumentCreationPi>(process)->Caption();
  forms::MsgBox(process, error.description(), forms::vbOKOnly, title);
}

void PrepareProgressWindow(platform::system::Process& process) {
  auto window = forms::DefaultInstance<DocumentCreationPi>(process);
  window->SetCaption(common::GetResourceString(process, kTextCaption));
  window->cmdCancel.SetCaption(common::GetResourceString(process, kTextCancel));
  common::SetTopMost(process.machine(), window->hWnd());
  window->Animation1.Open(process.app().path + "\\Filecopy.avi");
}

void Main(platform::system::Process& process) {
  try {
    std::int16_t position = 1;
    if (CutField(process.commandLine(), position) != "Qarn") {
      const std::string text = common::GetResourceString(process, kTextNotFromErp);
      forms::MsgBox(process, text, forms::vbCritical | forms::vbOKOnly,
                    forms::DefaultInstance<DocumentCreationPi>(process)->Caption());
      process.End();
    }
    if (!erp::DIVereve::EnsureErpSession(process)) process.End();
    PrepareProgressWindow(process);
    auto& state = process.State<PapermintState>();
    state.ServerInstance = std::make_shared<MyServer>(process);
    state.ServerInstance->readCommandString();
  } catch (const AutomationError& error) {
    ShowStartUpError(process, error);
  }
  process.End();
}

}  // namespace generator::ApplicationSpecificStorage
