/*
 * Raises the two boundary errors of a server object with its ProgID as their source, finds or
 * starts a server's process, and reads late-bound call arguments by position. TextArgument and
 * LongArgument go through VariantArgument, so a position past the end raises the not-optional
 * error before any conversion is tried. ArgumentGiven is the only reader that never raises.
 */
#include "platform/system/ServerObject.h"

#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"

namespace platform::system {

using automation::Variant;

ServerObject::ServerObject(std::shared_ptr<Process> process, std::string_view progId)
    : lifetime_(std::move(process)), progId_(progId) {}

void ServerObject::RaiseServerUnavailable() const {
  automation::Raise(kServerUnavailable, progId_,
                    "The remote server machine does not exist or is unavailable");
}

void ServerObject::RaiseCallFailed() const {
  automation::Raise(kRemoteCallFailed, progId_,
                    "Automation error\nThe remote procedure call failed.");
}

// A process already running under that executable name is reused. Otherwise a new one is started,
// with the name used as its title as well.
std::shared_ptr<Process> ServerProcess(Machine& machine, std::string_view exeName) {
  if (auto running = machine.RunningProcess(exeName)) return running;
  App app;
  app.exeName = std::string(exeName);
  app.title = std::string(exeName);
  return machine.StartProcess(std::move(app));
}

Variant& VariantArgument(std::span<Variant> args, std::size_t i) {
  if (i >= args.size()) automation::Raise(automation::err::kArgumentNotOptional);
  return args[i];
}

std::string TextArgument(std::span<Variant> args, std::size_t i) {
  return automation::CStr(VariantArgument(args, i));
}

std::int32_t LongArgument(std::span<Variant> args, std::size_t i) {
  return automation::CLng(VariantArgument(args, i));
}

bool ArgumentGiven(std::span<Variant> args, std::size_t i) {
  return i < args.size() && !args[i].IsEmpty() && !args[i].IsNothing();
}

}  // namespace platform::system
