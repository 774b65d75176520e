#include "erp/DIVereve.h"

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

// The check's own two failures by their texts; any other by the ERP's (or the runtime's) own
// description of it, or, where that is empty, by its number and where it came from.
std::string WhyNoSession(platform::system::Process& process, const AutomationError& error) {
  if (error.number() == kNoErpContext) return common::GetResourceString(process, kTextNoErpContext);
  if (error.number() == kNoUserSession)
    return common::GetResourceString(process, kTextNoUserSession);
  if (!error.description().empty()) return error.description();
  std::string text = std::to_string(error.number()) + " " +
                     platform::automation::StandardDescription(error.number());
  if (!error.source().empty()) text += " (" + error.source() + ")";
  return text;
}

}  // namespace

bool EnsureErpSession(platform::system::Process& process) {
  ErpState& state = process.State<ErpState>();
  try {
    state.ContextManager = process.machine().classes().CreateObject(
        bridge::ClassInfo(bridge::ProcedureClass::TemplateManager).clsid);
    std::vector<Variant> none;
    state.ErpContext =
        platform::automation::CStr(state.ContextManager->InvokeId(kReadContextString, none));
    if (state.ErpContext.empty()) platform::automation::Raise(kNoErpContext);
    if (!CreateUserSession(process)) platform::automation::Raise(kNoUserSession);
    state.ContextManager.reset();
    return true;
  } catch (const AutomationError& error) {
    // Every failure is told, so that a caller that then raises 513 with no description of its own
    // leaves the user knowing why.
    platform::forms::MsgBox(process, WhyNoSession(process, error), platform::forms::vbOKOnly,
                            common::GetResourceString(process, kTextBridgeErrorTitle));
    state.ContextManager.reset();
    return false;
  }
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
