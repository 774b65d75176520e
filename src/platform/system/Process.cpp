#include "platform/system/Process.h"

#include "platform/system/Machine.h"

namespace platform::system {

Process::Process(Machine& machine, App app, std::string commandLine)
    : machine_(machine), app_(std::move(app)), commandLine_(std::move(commandLine)) {}

Process::~Process() = default;

void Process::End() {
  Finish(EndKind::End);
  throw ProcessEnded{};
}

void Process::ReleaseClientObject() {
  if (clientObjects_ > 0) --clientObjects_;
  EndIfIdle();
}

void Process::EndIfIdle() {
  if (ended_ || clientObjects_ > 0) return;
  for (auto& holds : holds_)
    if (holds()) return;
  Finish(EndKind::Idle);
}

void Process::Finish(EndKind kind) {
  if (ended_) return;
  ended_ = true;
  // Hooks may add hooks; index rather than iterate. A hook that runs the process's code (a form's
  // Terminate handler) may end the process outright: the remaining hooks then run as for End, the
  // machine still learns that the process finished, and ProcessEnded goes on to the boundary.
  bool endedInHook = false;
  for (std::size_t i = 0; i < endHooks_.size(); ++i) {
    try {
      endHooks_[i](kind);
    } catch (const ProcessEnded&) {
      endedInHook = true;
      kind = EndKind::End;
    }
  }
  machine_.ProcessFinished(*this);
  if (endedInHook) throw ProcessEnded{};
}

ClientObjectLifetime::ClientObjectLifetime(std::shared_ptr<Process> process)
    : process_(std::move(process)) {
  process_->AddClientObject();
}

ClientObjectLifetime::~ClientObjectLifetime() {
  try {
    process_->ReleaseClientObject();
  } catch (const ProcessEnded&) {
    // A Terminate handler that ends the process while its last object is released.
  } catch (const std::exception&) {
    // A Terminate handler that fails while the last object goes (the settings store busy): a
    // release has no caller to tell, and must not take the program down.
  }
}

}  // namespace platform::system
