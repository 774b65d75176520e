// One running deliverable: its App values, its command line, its process-wide state and its
// lifetime.
//
// "Ends the process at once" is End(): the process is marked ended, what it holds is let go without
// running any more of its code, and ProcessEnded is thrown for the boundary (a public class member,
// an event dispatch, a program's main) to catch. A process that nothing holds any more (no client
// object, no loaded form) ends by itself: EndIfIdle, whose end hooks may still run code (a form's
// Terminate handler).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Attachments.h"

namespace platform::system {

class Machine;

// The Basic runtime's App object.
struct App {
  std::string path;      // the program folder, a Windows path without the trailing "\"
  std::string exeName;   // "Marrowby"
  std::string helpFile;  // App.HelpFile
  std::string title;
  int major = 5, minor = 0, revision = 0;
};

// Thrown by Process::End. Deliberately not a std::exception: only a boundary catches it.
struct ProcessEnded {};

enum class EndKind {
  Idle,  // nothing holds the process any more; Terminate handlers still run
  End,   // the End statement: nothing of the process's code runs again
};

class Process {
 public:
  Process(Machine& machine, App app, std::string commandLine);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  Machine& machine() const { return machine_; }
  App& app() { return app_; }
  const App& app() const { return app_; }
  // Command$.
  const std::string& commandLine() const { return commandLine_; }

  [[noreturn]] void End();
  bool ended() const { return ended_; }

  // Objects that clients hold (a public class instance counts from creation to release).
  void AddClientObject() { ++clientObjects_; }
  void ReleaseClientObject();
  long clientObjects() const { return clientObjects_; }

  // Something else that keeps the process alive while it answers true (loaded forms).
  void AddLifetimeHold(std::function<bool()> holds) { holds_.push_back(std::move(holds)); }
  // Runs when the process ends, in order of registration.
  void OnEnd(std::function<void(EndKind)> hook) { endHooks_.push_back(std::move(hook)); }
  // Ends the process (EndKind::Idle) when no client object and no hold keeps it.
  void EndIfIdle();

  // The deliverable's process-wide state (one object per type, made on first use).
  template <class T>
  T& State() {
    return state_.Get<T>(*this);
  }
  template <class T>
  T* FindState() const {
    return state_.Find<T>();
  }
  template <class T>
  T& SetState(std::unique_ptr<T> state) {
    return state_.Set<T>(std::move(state));
  }

  // Runs code at a boundary: a ProcessEnded thrown inside is caught. False when the process ended.
  template <class F>
  bool RunAtBoundary(F&& f) {
    if (ended_) return false;
    try {
      f();
    } catch (const ProcessEnded&) {
      return false;
    }
    return !ended_;
  }

 private:
  void Finish(EndKind kind);

  Machine& machine_;
  App app_;
  std::string commandLine_;
  bool ended_ = false;
  long clientObjects_ = 0;
  std::vector<std::function<bool()>> holds_;
  std::vector<std::function<void(EndKind)>> endHooks_;
  Attachments<Process> state_;
};

// Held by each public class instance a client creates: counts the object for the process lifetime.
class ClientObjectLifetime {
 public:
  explicit ClientObjectLifetime(std::shared_ptr<Process> process);
  ~ClientObjectLifetime();
  ClientObjectLifetime(const ClientObjectLifetime&) = delete;
  ClientObjectLifetime& operator=(const ClientObjectLifetime&) = delete;

  Process& process() const { return *process_; }
  const std::shared_ptr<Process>& processRef() const { return process_; }

 private:
  std::shared_ptr<Process> process_;
};

}  // namespace platform::system
