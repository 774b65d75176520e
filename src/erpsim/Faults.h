// Faults a test can make the simulated ERP show: the next call of a procedure failing with a bridge
// error, another error or a message output, or answering an output of the test's making; the
// context string empty; the user session failing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/bridge/BridgeClasses.h"

namespace erpsim {

struct Fault {
  enum class Kind { BridgeError, OtherError, Output };
  Kind kind = Kind::BridgeError;
  long number = 0;
  std::string source;
  std::string description;
  std::string member;                   // Output: the member; empty for the message output
  platform::automation::Variant value;  // Output: what the member answers
  // A refusal (MessageOutput): the procedure changes nothing, as the ERP refuses before it works.
  bool refusal = false;

  // An exception on the ERP side: its source is a class name beginning "java".
  static Fault Bridge(std::string description, std::string source = "java.lang.RuntimeException");
  // An error that does not come from the ERP side (the bridge's transport, the runtime).
  static Fault Other(long number, std::string description, std::string source = "zdl1bridge");
  // A refusal: the message output set to `text` (one blank is a message too); nothing the
  // procedure would write is written, in the database or on the desktop.
  static Fault MessageOutput(std::string text, std::string member = {});
  // The output `member` answers `value` instead (a table output whose count overstates its items,
  // say); the procedure's other outputs stay as they are.
  static Fault Output(std::string member, platform::automation::Variant value);
};

class Faults {
 public:
  // The next call of (class, dispatch number) fails; reset and set-context numbers count too.
  void FailNext(platform::bridge::ProcedureClass procedureClass, long dispatchId, Fault fault);
  // Takes the fault waiting for this call, if any.
  std::optional<Fault> Take(platform::bridge::ProcedureClass procedureClass, long dispatchId);

  bool contextEmpty = false;      // the context reads answer ""
  bool userSessionFails = false;  // createUserSession raises a bridge error

 private:
  struct Pending {
    platform::bridge::ProcedureClass procedureClass;
    long dispatchId;
    Fault fault;
  };
  std::vector<Pending> pending_;
};

}  // namespace erpsim
