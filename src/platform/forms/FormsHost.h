// The forms of one process: which form objects are alive, which are loaded (the Forms
// collection), the active form, the modal forms on display, the Screen, and the message loop's
// queue of user actions that DoEvents lets run.
//
// The host keeps its process alive while a form is loaded, and takes part in the process's end:
// ending idle runs the Terminate handlers of the form objects still alive; End unloads every form
// without running any handler.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/forms/Screen.h"

namespace platform::system {
class Process;
enum class EndKind;
}  // namespace platform::system

namespace platform::forms {

class Form;

class FormsHost {
 public:
  explicit FormsHost(system::Process& process);
  ~FormsHost();
  FormsHost(const FormsHost&) = delete;
  FormsHost& operator=(const FormsHost&) = delete;

  system::Process& process() const { return process_; }
  // The loaded forms in order of loading.
  std::vector<Form*> Forms() const;
  long Count() const { return static_cast<long>(loaded_.size()); }
  Form* ActiveForm() const { return active_; }
  Form* ModalForm() const { return modal_.empty() ? nullptr : modal_.back(); }
  forms::Screen& Screen() { return screen_; }

  // A user action waiting in the message loop (a click on Cancel while the program works); it
  // runs at the process's next DoEvents.
  void Post(std::function<void()> action);
  // DoEvents: lets the waiting user actions and the due timers run; the number of loaded forms.
  long DoEvents();

  // The default instances of the process's forms (DefaultInstance.h), by form class.
  std::shared_ptr<Form> FindDefaultInstance(std::type_index formClass) const;
  void SetDefaultInstance(std::type_index formClass, std::shared_ptr<Form> form);

 private:
  friend class Form;
  friend class Screen;
  friend class TimerQueue;

  void Register(Form& form);
  void Unregister(Form& form);
  void Loaded(Form& form);
  void Unloaded(Form& form);
  void Activate(Form* form);
  void Deactivated(Form& form);  // hidden or unloaded: the next visible form becomes active
  void PushModal(Form& form) { modal_.push_back(&form); }
  void PopModal(Form& form);
  bool MayRunHandlers() const;
  void EnterHandler() { ++depth_; }
  // After a handler: at the outermost level an idle process ends (which may throw ProcessEnded).
  void LeaveHandler(bool checkIdle);
  void OnProcessEnd(system::EndKind kind);
  void ShutDown();

  system::Process& process_;
  forms::Screen screen_{*this};
  std::vector<Form*> live_;  // form objects in order of creation
  // The loaded forms, each with a reference that keeps its object alive (none for a form object
  // made without New).
  std::vector<std::pair<Form*, std::shared_ptr<automation::Object>>> loaded_;
  std::vector<Form*> activation_;  // visible forms, most recently active last
  std::vector<Form*> modal_;
  Form* active_ = nullptr;
  std::deque<std::function<void()>> posted_;
  // Kept for the life of the process; let go after the host has shut down, so without Terminate.
  std::vector<std::pair<std::type_index, std::shared_ptr<Form>>> defaults_;
  int depth_ = 0;
  bool maybeIdle_ = false;  // a form unloaded: the process may have nothing left that holds it
  bool endingIdle_ = false;
  bool shutDown_ = false;
};

// The host of a process's forms (made on first use).
FormsHost& FormsOf(system::Process& process);
forms::Screen& ScreenOf(system::Process& process);
long DoEvents(system::Process& process);

}  // namespace platform::forms
