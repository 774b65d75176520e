/*
 * Keeps the forms of one process in several lists: live_ holds every registered object, loaded_
 * the loaded ones with a reference each, activation_ the activation order, and modal_ the modal
 * stack, beside the active form. Its private entry points are reached by the friend classes Form,
 * Screen and TimerQueue as forms load, unload, activate and run handlers. The process stays alive
 * while loaded_ is not empty, and calls OnProcessEnd when it ends. An unload followed by the
 * outermost LeaveHandler asks the process to end if it is idle.
 */
#include "platform/forms/FormsHost.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/system/Machine.h"

namespace platform::forms {

// The hold reports true while any form is loaded, so the process does not count as idle.
FormsHost::FormsHost(system::Process& process) : process_(process) {
  process.AddLifetimeHold([this] { return !loaded_.empty(); });
  process.OnEnd([this](system::EndKind kind) { OnProcessEnd(kind); });
}

// ShutDown runs first; clearing host_ afterwards leaves no still-live form pointing at the
// destroyed host.
FormsHost::~FormsHost() {
  ShutDown();
  for (Form* form : live_) form->host_ = nullptr;
}

std::vector<Form*> FormsHost::Forms() const {
  std::vector<Form*> forms;
  for (const auto& [form, keep] : loaded_) forms.push_back(form);
  return forms;
}

void FormsHost::Register(Form& form) {
  live_.push_back(&form);
}

// Removes the form from every list but defaults_, so no dangling pointer remains once the object
// is gone.
void FormsHost::Unregister(Form& form) {
  std::erase(live_, &form);
  std::erase_if(loaded_, [&](const auto& entry) { return entry.first == &form; });
  std::erase(activation_, &form);
  std::erase(modal_, &form);
  if (active_ == &form) active_ = nullptr;
}

// For an object not owned by a shared_ptr the lock yields null, so the entry keeps nothing alive.
void FormsHost::Loaded(Form& form) {
  loaded_.emplace_back(&form,
                       std::static_pointer_cast<automation::Object>(form.weak_from_this().lock()));
}

void FormsHost::Unloaded(Form& form) {
  const auto found = std::find_if(loaded_.begin(), loaded_.end(),
                                  [&](const auto& entry) { return entry.first == &form; });
  if (found == loaded_.end()) return;
  // Moving the reference out before erasing means a form whose last owner this was is destroyed
  // only when the function returns, after loaded_ is consistent.
  std::shared_ptr<automation::Object> keep = std::move(found->second);
  loaded_.erase(found);
  maybeIdle_ = true;
}

void FormsHost::Activate(Form* form) {
  if (!form) return;
  std::erase(activation_, form);
  activation_.push_back(form);
  // Moving the form to the back of activation_ still happens when it is already active.
  if (active_ == form) return;
  Form* previous = active_;
  active_ = form;
  process_.machine().windows().SetActive(form->hWnd_);
  if (previous && previous->IsLoaded())
    previous->Dispatch([previous] { previous->Form_Deactivate(); });
  // active_ is checked again in case dispatching Deactivate changed the active form.
  if (active_ == form && form->IsLoaded()) form->Dispatch([form] { form->Form_Activate(); });
}

// Example: activation_ holds A, B and C, with C active; C is hidden, so B is activated. Only the
// entry is dropped when the form was not active.
void FormsHost::Deactivated(Form& form) {
  std::erase(activation_, &form);
  if (active_ != &form) return;
  active_ = nullptr;
  auto& windows = process_.machine().windows();
  if (windows.Active() == form.hWnd_) windows.SetActive(0);
  if (!activation_.empty()) Activate(activation_.back());
}

void FormsHost::PopModal(Form& form) {
  std::erase(modal_, &form);
}

bool FormsHost::MayRunHandlers() const {
  // After the process has ended, handlers run only during an idle end.
  return !shutDown_ && (!process_.ended() || endingIdle_);
}

void FormsHost::LeaveHandler(bool checkIdle) {
  --depth_;
  // Example: leaving at depth 2 returns at once; only depth 0 after an unload calls EndIfIdle. It
  // is called once, because maybeIdle_ is cleared first.
  if (!checkIdle || depth_ != 0 || !maybeIdle_ || process_.ended()) return;
  maybeIdle_ = false;
  process_.EndIfIdle();
}

void FormsHost::Post(std::function<void()> action) {
  posted_.push_back(std::move(action));
}

long FormsHost::DoEvents() {
  if (!MayRunHandlers()) return Count();
  process_.machine().Service<TimerQueue>().Pump(process_, [this] {
    // MayRunHandlers is rechecked after each action, because an action may end the process.
    while (!posted_.empty() && MayRunHandlers()) {
      auto action = std::move(posted_.front());
      posted_.pop_front();
      action();
    }
  });
  return Count();
}

std::shared_ptr<Form> FormsHost::FindDefaultInstance(std::type_index formClass) const {
  for (const auto& [type, form] : defaults_)
    if (type == formClass) return form;
  return nullptr;
}

void FormsHost::SetDefaultInstance(std::type_index formClass, std::shared_ptr<Form> form) {
  for (auto& [type, existing] : defaults_)
    if (type == formClass) {
      existing = std::move(form);
      return;
    }
  defaults_.emplace_back(formClass, std::move(form));
}

void FormsHost::OnProcessEnd(system::EndKind kind) {
  if (kind == system::EndKind::Idle) {
    endingIdle_ = true;
    try {
      // A snapshot is iterated, and each form is rechecked against live_, because a Terminate
      // handler may unregister others. A throwing handler still shuts the host down before
      // rethrowing.
      const std::vector<Form*> forms = live_;
      for (Form* form : forms)
        if (std::find(live_.begin(), live_.end(), form) != live_.end()) form->RunTerminate();
    } catch (...) {
      endingIdle_ = false;
      ShutDown();
      throw;
    }
    endingIdle_ = false;
  }
  ShutDown();
}

void FormsHost::ShutDown() {
  shutDown_ = true;
  for (Form* form : live_) form->terminated_ = true;
  // loaded_ is emptied before ForceUnload, so Unloaded finds nothing. The references drop last.
  auto loaded = std::move(loaded_);
  loaded_.clear();
  for (auto& [form, keep] : loaded) form->ForceUnload();
  modal_.clear();
  activation_.clear();
  active_ = nullptr;
  posted_.clear();
  loaded.clear();  // objects that nothing else holds go now, without Terminate
}

FormsHost& FormsOf(system::Process& process) {
  return process.State<FormsHost>();
}

forms::Screen& ScreenOf(system::Process& process) {
  return FormsOf(process).Screen();
}

long DoEvents(system::Process& process) {
  return FormsOf(process).DoEvents();
}

Form* Screen::ActiveForm() const {
  return host_.ActiveForm();
}

Control* Screen::ActiveControl() const {
  Form* form = host_.ActiveForm();
  // Null when no form is active or it is not loaded; the form's active_ may itself be null.
  return form && form->IsLoaded() ? form->active_ : nullptr;
}

}  // namespace platform::forms
