// Message boxes and the user agent that answers them.
//
// Every MsgBox, InputBox and modal dialog of a program goes to the machine's user agent: in tests a
// scripted user that answers in order and records what was shown; in programs a console user that
// prints the box to stderr and takes the default answer (a modal form it is given is closed as by
// its close box).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

namespace platform::forms {

// Buttons, icons and default-button flags of MsgBox, with the runtime's values.
inline constexpr long vbOKOnly = 0;
inline constexpr long vbOKCancel = 1;
inline constexpr long vbAbortRetryIgnore = 2;
inline constexpr long vbYesNoCancel = 3;
inline constexpr long vbYesNo = 4;
inline constexpr long vbRetryCancel = 5;
inline constexpr long vbCritical = 16;
inline constexpr long vbQuestion = 32;
inline constexpr long vbExclamation = 48;
inline constexpr long vbInformation = 64;
inline constexpr long vbDefaultButton1 = 0;
inline constexpr long vbDefaultButton2 = 256;
inline constexpr long vbDefaultButton3 = 512;

// Results.
inline constexpr long vbOK = 1;
inline constexpr long vbCancel = 2;
inline constexpr long vbAbort = 3;
inline constexpr long vbRetry = 4;
inline constexpr long vbIgnore = 5;
inline constexpr long vbYes = 6;
inline constexpr long vbNo = 7;

struct MessageBox {
  std::string prompt;
  long buttons = vbOKOnly;  // buttons + icon + default button
  std::string title;        // the program's title when the caller gave none

  long ButtonSet() const { return buttons & 7; }
  long Icon() const { return buttons & 0x70; }
  // The result the default button gives.
  long DefaultResult() const;
};

struct InputBoxRequest {
  std::string prompt;
  std::string title;
  std::string defaultText;
};

class Form;
class Menu;

class UserAgent {
 public:
  virtual ~UserAgent() = default;
  virtual long Answer(const MessageBox& box) = 0;
  // The text entered, or nullopt for Cancel (InputBox then returns "").
  virtual std::optional<std::string> AnswerInput(const InputBoxRequest& request) = 0;
  // A form was shown modally; the agent may drive it (a test's script). Returns when the agent is
  // done with it; the form's own code decides when it closes.
  virtual void DriveModal(Form& form) = 0;
  // A popup menu is open on the form; the agent may click one of its entries. The default
  // dismisses it.
  virtual void DrivePopup(Form& form, Menu& menu) {}

  // The machine's agent when none was installed: the console user.
  static std::unique_ptr<UserAgent> CreateFor(system::Machine& machine);
};

// MsgBox: the title defaults to the process's App.Title.
long MsgBox(system::Process& process, std::string_view prompt, long buttons = vbOKOnly,
            std::string_view title = {});
std::string InputBox(system::Process& process, std::string_view prompt, std::string_view title = {},
                     std::string_view defaultText = {});

}  // namespace platform::forms
