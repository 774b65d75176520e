/*
 * Carries out the per-call protocol around a routine's body. RunQarnRoutine creates the procedure
 * object, either in CurrentManager or in a local reference, then resets it, registers it and gives
 * it the context. It hands the body a QarnCall that holds a reference to that same object and
 * keeps the call's output and tables until step 8. The closing steps follow, and an error is shown
 * through ShowRoutineError unless the variation raises it. RunQarnSeries sets one local object up
 * once and then runs a fresh QarnCall per call.
 */
#include "erp/QarnProtocol.h"

#include "common/TextLoader.h"
#include "erp/BridgeErrors.h"
#include "erp/ErpState.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"

namespace erp {

using platform::automation::AutomationError;
using platform::automation::CallByName;
using platform::automation::CallKind;
using platform::automation::ObjectRef;
using platform::automation::Variant;
namespace bridge = platform::bridge;
namespace forms = platform::forms;

// The count member is called as a method with no arguments, and CInt narrows its result to 16
// bits.
std::int16_t QarnTable::Size(std::string_view member) const {
  return platform::automation::CInt(CallByName(table_, member, CallKind::Method));
}

Variant QarnTable::At(std::string_view member, std::int16_t index) const {
  std::vector<Variant> args{Variant(index)};
  return CallByName(table_, member, CallKind::Method, args);
}

// Only spaces are trimmed. For "  ab " the first non-blank is at 2 and the last at 3, giving
// length 2 and "ab". An empty or all-blank text finds no non-blank and yields "".
std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The vector is taken by value, so any argument the ERP replaces is lost with the copy when Call
// returns.
const Variant& QarnCall::Call(long dispatchId, std::vector<Variant> args) {
  return CallByReference(dispatchId, args);
}

// manager_ is a reference to the routine's ObjectRef, so it sees the object created in step 1 even
// though the QarnCall was built before it. callFailed_ lets RunQarnRoutine tell a failing call
// from a failing output read. output_ changes only when the call succeeds.
const Variant& QarnCall::CallByReference(long dispatchId, std::span<Variant> args) {
  try {
    if (!manager_) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
    output_ = manager_->InvokeId(dispatchId, args);
  } catch (const AutomationError&) {
    callFailed_ = true;
    throw;
  }
  return output_;
}

Variant QarnCall::Output(std::string_view member) const {
  return CallByName(output_.AsObject(), member, CallKind::Method);
}

// The table is also kept in tables_, so it stays referenced until ReleaseOutput.
QarnTable QarnCall::Table(std::string_view member) {
  ObjectRef table = Output(member).AsObject();
  tables_.push_back(table);
  return QarnTable(std::move(table));
}

// The text is not trimmed, so a message of a single blank still counts as a refusal.
bool QarnCall::Refused(const Variant& message) const {
  const std::string text = platform::automation::CStr(message);
  if (text.empty()) return false;
  forms::MsgBox(process_, text, forms::vbOKOnly);
  return true;
}

// This uses the same dispatch number as the closing reset. It raises if no object is there yet.
void QarnCall::Reset() {
  if (!manager_) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  std::vector<Variant> none;
  manager_->InvokeId(resetId_, none);
}

// The tables are dropped before the output object they were read from.
void QarnCall::ReleaseOutput() {
  tables_.clear();
  output_ = Variant();
}

namespace {

// The arguments are a local copy, so a value the ERP hands back through them is discarded.
void Invoke(const ObjectRef& object, long dispatchId, std::vector<Variant> args = {}) {
  if (!object) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  object->InvokeId(dispatchId, args);
}

// A process that has not opened the user session yet cannot register: that is said as it is, not
// as an object variable not set.
void Register(ErpState& state, ObjectRef& manager) {
  if (!state.ErpSession)
    platform::automation::Raise(platform::automation::err::kObjectVariableNotSet, {},
                                std::string(kNoUserSessionOpen));
  // The manager goes in as the single argument, and whatever the session leaves in args[0] becomes
  // the kept reference.
  std::vector<Variant> args{Variant(manager)};
  CallByName(state.ErpSession, "addmanager", CallKind::Method, args);
  manager = args[0].AsObject();
}

}  // namespace

ObjectRef NewInputList(platform::system::Process& process, std::string_view listClass,
                       std::span<const Variant> entries) {
  const bridge::InputListClassInfo* info = bridge::FindInputListClass(listClass);
  // An unknown list class raises before any object is created.
  if (!info) platform::automation::Raise(platform::automation::err::kCannotCreateObject);
  ObjectRef list = process.machine().classes().CreateObject(info->clsid);
  const std::string add = bridge::AddMethodOf(*info);
  for (const Variant& entry : entries) {
    std::vector<Variant> argument{entry};
    CallByName(list, add, CallKind::Method, argument);
  }
  return list;
}

void ShowRoutineError(platform::system::Process& process, const QarnVariation& variation,
                      const AutomationError& error) {
  // A bridge error is shown even when the variation asks to raise other errors.
  if (IsBridgeError(error)) {
    forms::MsgBox(process, error.description(), forms::vbOKOnly,
                  common::GetResourceString(process, kTextBridgeErrorTitle));
    return;
  }
  if (variation.raiseOtherErrors)
    platform::automation::Raise(kNoErpContext, process.app().exeName, error.description());
  forms::MsgBox(process, error.description(), forms::vbOKOnly,
                common::GetResourceString(process, variation.otherErrorTitle));
}

bool RunQarnRoutine(platform::system::Process& process, const QarnVariation& variation,
                    const std::function<bool(QarnCall& call)>& body) {
  ErpState& state = process.State<ErpState>();
  ObjectRef own;
  // With ownObject false, this aliases the process's CurrentManager. Step 1 then replaces whatever
  // object an earlier failed routine left there.
  ObjectRef& manager = variation.ownObject ? own : state.CurrentManager;
  const auto& info = bridge::ClassInfo(variation.managerClass);
  QarnCall call(process, manager, info.reset);
  // Steps other than the call: ignored one by one where the routine asks for it.
  const auto step = [&](auto&& run) {
    if (!variation.onlyCallErrors) return run();
    try {
      run();
    } catch (const AutomationError&) {
    }
  };
  const auto reset = [&] { Invoke(manager, info.reset); };
  try {
    step([&] { manager = process.machine().classes().CreateObject(info.clsid); });
    if (!variation.withoutSetUp) {
      step(reset);
      step([&] { Register(state, manager); });
    }
    step([&] { Invoke(manager, info.setContext, {Variant(state.ErpContext)}); });
    bool ok = false;
    try {
      ok = body(call);
    } catch (const AutomationError&) {
      // A reading error under onlyCallErrors ends the body with ok still false. That counts as a
      // refusal for closingResetOnlyWhenRefused.
      if (!variation.onlyCallErrors || call.callFailed()) throw;
    }
    const auto closingReset = [&] {
      // Example: with closingReset true and closingResetOnlyWhenRefused true, a body that returned
      // true gets no reset; one that returned false does.
      if (variation.closingReset && (!ok || !variation.closingResetOnlyWhenRefused)) step(reset);
    };
    if (variation.resetBeforeReleasingOutput) {
      closingReset();
      call.ReleaseOutput();
    } else {
      call.ReleaseOutput();
      closingReset();
    }
    // This empties CurrentManager when the routine used it. The catch below skips this line, so
    // after an error the object stays there unreset.
    manager.reset();
    return ok;
  } catch (const AutomationError& error) {
    if (variation.raiseErrors) throw;
    ShowRoutineError(process, variation, error);
    return false;
  }
}

bool RunQarnSeries(platform::system::Process& process, const QarnVariation& variation,
                   std::size_t count,
                   const std::function<void(QarnCall& call, std::size_t i)>& body) {
  ErpState& state = process.State<ErpState>();
  const auto& info = bridge::ClassInfo(variation.managerClass);
  ObjectRef manager;
  try {
    // The object is local, so CurrentManager is never touched. A set-up error returns before any
    // call is made.
    manager = process.machine().classes().CreateObject(info.clsid);
    Invoke(manager, info.reset);
    Register(state, manager);
    Invoke(manager, info.setContext, {Variant(state.ErpContext)});
  } catch (const AutomationError& error) {
    ShowRoutineError(process, variation, error);
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Each call gets its own QarnCall, so callFailed and the kept output start empty for every
    // index.
    QarnCall call(process, manager, info.reset);
    try {
      body(call, i);
    } catch (const AutomationError&) {
      // One call's failure does not hold up the others.
    }
  }
  try {
    Invoke(manager, info.reset);
  } catch (const AutomationError&) {
  }
  manager.reset();
  // True even if every individual call failed.
  return true;
}

}  // namespace erp
