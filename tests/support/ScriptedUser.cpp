/*
 * Implements the test user agent. Message-box answers and input-box texts share one FIFO queue,
 * modal scripts are matched by form name, and popup scripts by menu name. When the platform shows
 * a box, Answer or AnswerInput takes the next step through NextStep, which checks its kind and
 * prompt, and records the box in boxes_. DriveModal uses up the first matching modal script, while
 * popup scripts stay and can run again. The destructor reports every step or modal script still
 * queued, so the object must outlive the code under test.
 */
#include "tests/support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/automation/Collection.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/system/Machine.h"

namespace testing_support {

using platform::automation::EqualsIgnoreCase;
using platform::forms::Form;

// The unique_ptr hands ownership to the machine; the downcast relies on SetService returning the
// object just passed in, which is a ScriptedUser.
ScriptedUser& ScriptedUser::InstallOn(platform::system::Machine& machine) {
  auto& user = machine.SetService<platform::forms::UserAgent>(std::make_unique<ScriptedUser>());
  return static_cast<ScriptedUser&>(user);
}

// Each leftover step or modal script becomes a non-fatal gtest failure, with the expected prompt
// added when one was given. Popup scripts are not checked, since they may run any number of times,
// including zero.
ScriptedUser::~ScriptedUser() {
  for (const Step& step : steps_)
    ADD_FAILURE() << "the scripted user's " << (step.input ? "input" : "answer")
                  << " was never asked for"
                  << (step.expectedPrompt.empty() ? "" : ": " + step.expectedPrompt);
  for (const ModalScript& script : modalScripts_)
    ADD_FAILURE() << "form " << script.formName << " was never shown modally";
}

// A message-box step uses only result; its text stays nullopt.
ScriptedUser& ScriptedUser::WillAnswer(long result, std::string expectedPrompt) {
  steps_.push_back({false, result, std::nullopt, std::move(expectedPrompt)});
  return *this;
}

// An input-box step leaves result at 0; a nullopt text stands for Cancel.
ScriptedUser& ScriptedUser::WillEnter(std::optional<std::string> text, std::string expectedPrompt) {
  steps_.push_back({true, 0, std::move(text), std::move(expectedPrompt)});
  return *this;
}

// Scripts for the same form run in the order they were queued, because DriveModal takes the first
// match.
ScriptedUser& ScriptedUser::OnModal(std::string formName,
                                    std::function<void(platform::forms::Form&)> script) {
  modalScripts_.push_back({std::move(formName), std::move(script)});
  return *this;
}

// Several scripts may share a menu name, but DrivePopup runs only the first one that matches.
ScriptedUser& ScriptedUser::OnPopup(
    std::string menuName,
    std::function<void(platform::forms::Form&, platform::forms::Menu&)> script) {
  popupScripts_.push_back({std::move(menuName), std::move(script)});
  return *this;
}

// Message and input boxes alike, in the order they were shown.
std::vector<std::string> ScriptedUser::Prompts() const {
  std::vector<std::string> prompts;
  for (const ShownBox& box : boxes_) prompts.push_back(box.prompt);
  return prompts;
}

// Popup scripts are left out because they are never used up.
bool ScriptedUser::AllUsed() const {
  return steps_.empty() && modalScripts_.empty();
}

// The front step is popped even when it does not match, so later answers stay lined up with later
// boxes. An empty queue or a wrong kind returns nullopt, and the caller then falls back to the
// box's default. A prompt mismatch only records a failure and still returns the step. The prompt
// check is a case-sensitive substring search, skipped when expectedPrompt is empty.
std::optional<ScriptedUser::Step> ScriptedUser::NextStep(bool input, const std::string& prompt,
                                                         const std::string& title) {
  const char* kind = input ? "input box" : "message box";
  if (steps_.empty()) {
    ADD_FAILURE() << "unexpected " << kind << " [" << title << "] " << prompt;
    return std::nullopt;
  }
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (step.input != input) {
    ADD_FAILURE() << "expected " << (step.input ? "an input box" : "a message box") << ", got "
                  << kind << " [" << title << "] " << prompt;
    return std::nullopt;
  }
  if (!step.expectedPrompt.empty() && prompt.find(step.expectedPrompt) == std::string::npos)
    ADD_FAILURE() << kind << " [" << title << "] " << prompt << "\n  does not contain \""
                  << step.expectedPrompt << "\"";
  return step;
}

// The box is recorded even when no step was usable, so Boxes() also lists unexpected boxes, each
// with the default result it got.
long ScriptedUser::Answer(const platform::forms::MessageBox& box) {
  ShownBox shown;
  shown.prompt = box.prompt;
  shown.title = box.title;
  shown.buttons = box.buttons;
  shown.buttonSet = box.ButtonSet();
  shown.icon = box.Icon();
  const auto step = NextStep(false, box.prompt, box.title);
  shown.result = step ? step->result : box.DefaultResult();
  boxes_.push_back(shown);
  return shown.result;
}

// With no usable step the request's default text is returned, as if accepted; a queued Cancel
// returns nullopt.
std::optional<std::string> ScriptedUser::AnswerInput(
    const platform::forms::InputBoxRequest& request) {
  ShownBox shown;
  shown.inputBox = true;
  shown.prompt = request.prompt;
  shown.title = request.title;
  shown.defaultText = request.defaultText;
  const auto step = NextStep(true, request.prompt, request.title);
  shown.entered = step ? step->text : std::optional<std::string>(request.defaultText);
  boxes_.push_back(shown);
  return shown.entered;
}

// The name is recorded before the lookup, so ModalForms() lists unexpected forms too; name
// matching ignores case.
void ScriptedUser::DriveModal(Form& form) {
  modalForms_.push_back(form.Name());
  const auto found =
      std::find_if(modalScripts_.begin(), modalScripts_.end(),
                   [&](const ModalScript& s) { return EqualsIgnoreCase(s.formName, form.Name()); });
  if (found == modalScripts_.end()) {
    ADD_FAILURE() << "unexpected modal form " << form.Name();
    return;
  }
  // The script is moved out and erased before it runs. If it shows the same form again, the next
  // queued script is found, and queuing new scripts cannot invalidate the one running.
  auto script = std::move(found->script);
  modalScripts_.erase(found);
  script(form);
  // A form that is still shown modally, loaded and visible counts as left open; unloading or
  // hiding it passes.
  if (form.IsShownModally() && form.IsLoaded() && form.Visible())
    ADD_FAILURE() << "the script left modal form " << form.Name() << " open";
}

// A menu with no matching script is recorded but not reported, unlike a modal form.
void ScriptedUser::DrivePopup(Form& form, platform::forms::Menu& menu) {
  popupMenus_.push_back(menu.Name());
  for (const PopupScript& script : popupScripts_)
    if (EqualsIgnoreCase(script.menuName, menu.Name())) {
      script.script(form, menu);
      return;
    }
}

}  // namespace testing_support
