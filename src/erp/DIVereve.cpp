#include "erp/DIVereve.h"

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
    using platform::forms::MsgBox;
    using platform::forms::vbOKOnly;
    if (error.number() == kNoErpContext)
      MsgBox(process, common::GetResourceString(process, kTextNoErpContext), vbOKOnly,
             common::GetResourceString(process, kTextBridgeErrorTitle));
    else if (error.number() == kNoUserSession)
      MsgBox(process, common::GetResourceString(process, kTextNoUserSession), vbOKOnly,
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
