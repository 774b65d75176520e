/*
 * Builds the faults a test queues and hands them back one call at a time: FailNext appends a fault
 * for a procedure class and dispatch number, and Take removes and returns the first one queued for
 * that pair. Two faults queued for one pair therefore fail two successive calls, in the order
 * queued.
 */
#include "erpsim/Faults.h"

namespace erpsim {

Fault Fault::Bridge(std::string description, std::string source) {
  Fault fault;
  fault.kind = Kind::BridgeError;
  fault.source = std::move(source);
  fault.description = std::move(description);
  return fault;
}

Fault Fault::Other(long number, std::string description, std::string source) {
  Fault fault;
  fault.kind = Kind::OtherError;
  fault.number = number;
  fault.source = std::move(source);
  fault.description = std::move(description);
  return fault;
}

Fault Fault::MessageOutput(std::string text, std::string member) {
  Fault fault = Output(std::move(member), platform::automation::Variant(std::move(text)));
  // A message output is an output fault on the given member, empty by default, marked as a
  // refusal.
  fault.refusal = true;
  return fault;
}

Fault Fault::Output(std::string member, platform::automation::Variant value) {
  Fault fault;
  fault.kind = Kind::Output;
  fault.member = std::move(member);
  fault.value = std::move(value);
  return fault;
}

void Faults::FailNext(platform::bridge::ProcedureClass procedureClass, long dispatchId,
                      Fault fault) {
  pending_.push_back({procedureClass, dispatchId, std::move(fault)});
}

std::optional<Fault> Faults::Take(platform::bridge::ProcedureClass procedureClass,
                                  long dispatchId) {
  // Linear search; the earliest queued match wins and later ones wait for later calls.
  for (auto it = pending_.begin(); it != pending_.end(); ++it)
    if (it->procedureClass == procedureClass && it->dispatchId == dispatchId) {
      Fault fault = std::move(it->fault);
      pending_.erase(it);
      return fault;
    }
  return std::nullopt;
}

}  // namespace erpsim
