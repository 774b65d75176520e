// The per-call protocol that every ERP procedure routine follows (module Qarn and its kin in the
// other deliverables):
//   1. CurrentManager = a new procedure object (MappingManager unless the routine says otherwise)
//   2. reset it
//   3. register it with the user session (`addmanager`); keep the reference handed back
//   4. give it the context string
//   5. call the procedure by its dispatch number                 (the routine's body)
//   6. read the outputs by member name                           (the routine's body)
//   7. show a non-empty message output unchanged; the routine    (the routine's body)
//      fails
//   8. release the output object and its tables
//   9. reset it
//  10. release it (CurrentManager empty again)
// Any error in these steps: a bridge error's description is shown under title 501, any other under
// the routine's title (135 for the template-mapping routines); the routine fails and CurrentManager
// keeps the object, neither reset nor released, until the next routine replaces it.
//
// A routine is written as a body that makes the call and reads what it needs:
//
//   bool ok = RunQarnRoutine(process, {}, [&](QarnCall& call) {
//     call.Call(123, {std::string()});
//     number = CStr(call.Output("getOqarncompnumber"));
//     return true;
//   });
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Variant.h"
#include "platform/bridge/BridgeClasses.h"

namespace platform::system {
class Process;
}

namespace erp {

// The description of the error when a process that holds no user session yet runs a routine.
inline constexpr std::string_view kNoUserSessionOpen = "The ERP user session is not open.";

// How a routine departs from the protocol.
struct QarnVariation {
  // The class of the procedure object.
  platform::bridge::ProcedureClass managerClass = platform::bridge::ProcedureClass::MappingManager;
  // An object of the routine's own instead of CurrentManager, released when the routine returns.
  bool ownObject = false;
  // Steps 2 and 3 are left out: no reset before the call and no registration with the user
  // session.
  bool withoutSetUp = false;
  // Step 9 runs before step 8.
  bool resetBeforeReleasingOutput = false;
  // Step 9 is left out: the object is released as the ERP left it.
  bool closingReset = true;
  // Step 9 runs only when the ERP refused (the body gave false): an object that answered is
  // released as the ERP left it.
  bool closingResetOnlyWhenRefused = false;
  // Only an error of the call itself (step 5) is handled; an error of any other step is ignored
  // and the routine goes on with the next step (an error while reading the outputs ends the
  // reading).
  bool onlyCallErrors = false;
  // An error that is not a bridge error is not shown but raised to the caller as 513 with its
  // description.
  bool raiseOtherErrors = false;
  // Title (text number) of the box for errors that are not bridge errors.
  long otherErrorTitle = 135;
  // No error is shown: every error is raised to the caller as it is (with no closing reset, as
  // after any error), and the caller decides what the user sees.
  bool raiseErrors = false;
};

// A table output: a count and items read by member name, with a 16-bit index.
class QarnTable {
 public:
  explicit QarnTable(platform::automation::ObjectRef table) : table_(std::move(table)) {}
  // The count (`sizeString_tqarntable`, `sizeString` ...), as a 16-bit integer: raises 6 (overflow)
  // above 32,767.
  std::int16_t Size(std::string_view member) const;
  // An item (`getLong_tgroupAt`, `getStringAt` ...) at an index from 0.
  platform::automation::Variant At(std::string_view member, std::int16_t index) const;

 private:
  platform::automation::ObjectRef table_;
};

// What the body of a routine works with.
class QarnCall {
 public:
  QarnCall(platform::system::Process& process, platform::automation::ObjectRef& manager,
           long resetId)
      : process_(process), manager_(manager), resetId_(resetId) {}

  platform::system::Process& process() const { return process_; }

  // Step 5: the procedure by its dispatch number, arguments in order (texts, 32-bit numbers, input
  // lists); the output object (or value) is kept until step 8.
  const platform::automation::Variant& Call(long dispatchId,
                                            std::vector<platform::automation::Variant> args);
  // The same with the caller's arguments by reference: the ERP may replace them.
  const platform::automation::Variant& CallByReference(
      long dispatchId, std::span<platform::automation::Variant> args);
  // Step 6: a scalar output (`getOermes`) and a table output (`getTgroup`), by member name.
  platform::automation::Variant Output(std::string_view member) const;
  QarnTable Table(std::string_view member);
  // Step 7: true when the message output is not empty (one blank counts); it is then shown
  // unchanged with only an OK button and no title of its own.
  bool Refused(const platform::automation::Variant& message) const;

  // Step 9 where the routine places it: for a routine without the closing reset (closingReset
  // false) whose object is reset between two calls, or after some calls only.
  void Reset();

  // Step 8.
  void ReleaseOutput();
  bool callFailed() const { return callFailed_; }

 private:
  platform::system::Process& process_;
  platform::automation::ObjectRef& manager_;
  long resetId_;
  platform::automation::Variant output_;
  std::vector<platform::automation::ObjectRef> tables_;
  bool callFailed_ = false;
};

// A new input list of the bridge (its class by name, "InputList_tgroup") holding the entries in
// order, each added through the list's add method.
platform::automation::ObjectRef NewInputList(
    platform::system::Process& process, std::string_view listClass,
    std::span<const platform::automation::Variant> entries);

// A text of the ERP without the blanks it may carry at either end (Basic's Trim).
std::string TrimBlanks(std::string_view text);

// Shows an error of a routine as the protocol does: a bridge error's description under title 501,
// any other under the routine's title (or raised as 513 where the routine says so). For the work a
// routine does before the protocol's first step, such as filling its input lists.
void ShowRoutineError(platform::system::Process& process, const QarnVariation& variation,
                      const platform::automation::AutomationError& error);

// Runs a routine through the protocol. The body does steps 5 to 7 and returns false when the ERP
// refused. Returns false on a refusal or an error (after showing it).
bool RunQarnRoutine(platform::system::Process& process, const QarnVariation& variation,
                    const std::function<bool(QarnCall& call)>& body);

// A run of calls on one procedure object of the routine's own: created, reset, registered and
// given the context string once, then `body` for each of `count` calls in order, then reset and
// released. An error while setting the object up is shown as ShowRoutineError shows it, and
// nothing is called (false). An error of one call is passed over and the next call follows; errors
// of the final reset and release are passed over too.
bool RunQarnSeries(platform::system::Process& process, const QarnVariation& variation,
                   std::size_t count,
                   const std::function<void(QarnCall& call, std::size_t i)>& body);

}  // namespace erp
