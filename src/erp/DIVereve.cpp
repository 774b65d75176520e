#include "erp/DIVereve.h"

#include <optional>
#include <string>
#include <vector>

#include "common/TextLoader.h"
#include "erp/ErpState.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"

namespace erp::DIVereve {

using platform::automation::AutomationError;
using platform::automation::CallByName;
using platform::automation::CallKind;
using platform::automation::ObjectRef;
using platform::automation::Variant;
namespace bridge = platform::bridge;

namespace {

// TemplateManager.ReadContextString: answers without reset, registration or user session.
constexpr long kReadContextString = 124;

// A failure raised while the context was read (the ERP, the bridge, the runtime): its own
// description where it gave one; otherwise, where it has none or only the runtime's standard text
// for its number, the number, that text and where it came from.
std::string Told(const AutomationError& error) {
  const std::string standard = platform::automation::StandardDescription(error.number());
  if (!error.description().empty() && error.description() != standard) return error.description();
  std::string text = std::to_string(error.number()) + " " + standard;
  if (!error.source().empty()) text += " (" + error.source() + ")";
  return text;
}

// Why the check fails, or nothing when it holds. The check's own two failures are told by their
// texts; they are found here, never raised, so that an error of the same number raised by the
// bridge is told by what it says.
std::optional<std::string> WhyNoSession(platform::system::Process& process) {
  ErpState& state = process.State<ErpState>();
  try {
    state.ContextManager = process.machine().classes().CreateObject(
        bridge::ClassInfo(bridge::ProcedureClass::TemplateManager).clsid);
    std::vector<Variant> none;
    state.ErpContext =
        platform::automation::CStr(state.ContextManager->InvokeId(kReadContextString, none));
  } catch (const AutomationError& error) {
    return Told(error);
  }
  if (state.ErpContext.empty()) return common::GetResourceString(process, kTextNoErpContext);
  if (!CreateUserSession(process)) return common::GetResourceString(process, kTextNoUserSession);
  return std::nullopt;
}

}  // namespace

bool EnsureErpSession(platform::system::Process& process) {
  const std::optional<std::string> why = WhyNoSession(process);
  process.State<ErpState>().ContextManager.reset();
  if (!why) return true;
  // Every failure is told, so that a caller that then raises 513 with no description of its own
  // leaves the user knowing why.
  platform::forms::MsgBox(process, *why, platform::forms::vbOKOnly,
                          common::GetResourceString(process, kTextBridgeErrorTitle));
  return false;
}

bool CreateUserSession(platform::system::Process& process) {
  ErpState& state = process.State<ErpState>();
  if (state.ErpSession) return true;
  try {
    const ObjectRef access =
        process.machine().classes().GetObject(std::string(bridge::kAccessMoniker));
    const ObjectRef toolkit =
        CallByName(access, "zdlToolKit_getDefaultToolkit", CallKind::Method).AsObject();
    const ObjectRef userInfo = CallByName(toolkit, "createUserInfo", CallKind::Method).AsObject();
    std::vector<Variant> args{Variant(userInfo)};
    state.ErpSession = CallByName(toolkit, "createUserSession", CallKind::Method, args).AsObject();
    return true;
  } catch (const AutomationError&) {
    state.ErpSession.reset();
    return false;
  }
}

}  // namespace erp::DIVereve
