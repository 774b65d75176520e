#include "validator/mldMain.h"

#include <cstdint>
#include <vector>

#include "common/CommandLineField.h"
#include "common/TextLoader.h"
#include "erp/BridgeErrors.h"
#include "erp/ErpState.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace validator::mldMain {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::AutomationError;
using automation::Variant;

namespace {

constexpr long kReadContextString = 122;

std::string Text(platform::system::Process& process, long number) {
  return common::GetResourceString(process, number);
}

// The start-up trap's box.
void ShowStartUpError(platform::system::Process& process, const AutomationError& error) {
  const std::string title = Text(process, kTextTitle);
  if (erp::IsBridgeError(error)) {
    forms::MsgBox(process,
                  Text(process, kTextBridgeError) + "\r\n" + Text(process, kTextBridgeErrorAdvice),
                  forms::vbCritical | forms::vbOKOnly, title);
    return;
  }
  forms::MsgBox(process, error.description(), forms::vbOKOnly, title);
}

// The context read on a MappingManager of its own, with no session, no registration and no reset
// before. An empty context ends the program after its box, the object left as it is.
void ReadErpContext(platform::system::Process& process) {
  auto& state = process.State<erp::ErpState>();
  const auto& info = platform::bridge::ClassInfo(platform::bridge::ProcedureClass::MappingManager);
  state.ContextManager = process.machine().classes().CreateObject(info.clsid);
  std::vector<Variant> none;
  state.ErpContext = automation::CStr(state.ContextManager->InvokeId(kReadContextString, none));
  if (state.ErpContext.empty()) {
    forms::MsgBox(process, Text(process, kTextNoErpContext), forms::vbCritical | forms::vbOKOnly);
    process.End();
  }
  state.ContextManager->InvokeId(info.reset, none);
  state.ContextManager.reset();
}

// A flag field: the runtime's CBool of text (True or False in any letter case, or a number); 13
// for any other text, the empty one included.
bool BooleanField(const std::string& field) {
  return automation::CBool(Variant(field));
}

}  // namespace

void DispatchCommand(platform::system::Process& process) {
  auto& state = process.State<ToolhavenState>();
  state.outcome = RunOutcome::Refused;
  const std::string& line = process.commandLine();
  std::int16_t position = 1;
  const std::string command = common::CutField(line, position);
  const bool word = command == kWordCommand;
  if (!word && command != kExcelCommand) return;
  // Each field is stored the moment it is cut: a later field that fails leaves the earlier ones.
  state.folder = common::CutField(line, position);
  state.file = common::CutField(line, position);
  state.RemoveMissingFromErp = BooleanField(common::CutField(line, position));
  state.RemoveUnknownFromTemplate = BooleanField(common::CutField(line, position));
  state.outcome = RunOutcome::Failed;
  const bool validated =
      word ? ValidateWordTemplate(process, state.folder, state.file, state.RemoveMissingFromErp,
                                  state.RemoveUnknownFromTemplate)
           : ValidateExcelTemplate(process, state.folder, state.file, state.RemoveMissingFromErp,
                                   state.RemoveUnknownFromTemplate);
  if (validated) state.outcome = RunOutcome::Validated;
}

void Main(platform::system::Process& process) {
  try {
    ReadErpContext(process);
    DispatchCommand(process);
  } catch (const AutomationError& error) {
    ShowStartUpError(process, error);
  }
  process.End();
}

}  // namespace validator::mldMain
