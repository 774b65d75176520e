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
#include "platform/system/ControlCharacters.h"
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

// The start-up trap's box. A refused line keeps its outcome; any other error ends a run that did
// not do what it was asked.
void ShowStartUpError(platform::system::Process& process, const AutomationError& error) {
  auto& state = process.State<ToolhavenState>();
  if (state.outcome == RunOutcome::Refused)
    state.reason = error.description();
  else
    NotDone(process, erp::IsBridgeError(error) ? "the ERP reported an error: " + error.description()
                                               : error.description());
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
    NotDone(process, "no ERP context could be read");
    forms::MsgBox(process, Text(process, kTextNoErpContext), forms::vbCritical | forms::vbOKOnly);
    process.End();
  }
  state.ContextManager->InvokeId(info.reset, none);
  state.ContextManager.reset();
}

// Refuses a folder or file field that holds a control character; true when it did.
bool RefuseControlCharacter(ToolhavenState& state, std::string_view field,
                            const std::string& value) {
  const std::string found = platform::system::FirstControlCharacter(value);
  if (found.empty()) return false;
  state.reason = "the " + std::string(field) + " holds " + found;
  return true;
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
  if (RefuseControlCharacter(state, "folder", state.folder) ||
      RefuseControlCharacter(state, "file", state.file))
    return;
  state.outcome = RunOutcome::Failed;
  const bool validated =
      word ? ValidateWordTemplate(process, state.folder, state.file, state.RemoveMissingFromErp,
                                  state.RemoveUnknownFromTemplate)
           : ValidateExcelTemplate(process, state.folder, state.file, state.RemoveMissingFromErp,
                                   state.RemoveUnknownFromTemplate);
  if (validated && state.reason.empty()) state.outcome = RunOutcome::Validated;
}

void NotDone(platform::system::Process& process, const std::string& what) {
  auto& state = process.State<ToolhavenState>();
  state.outcome = RunOutcome::Failed;
  if (!state.reason.empty()) state.reason += "; ";
  state.reason += what;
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
