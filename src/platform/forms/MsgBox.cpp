/*
 * Sends MsgBox and InputBox to the machine's UserAgent service once the title is filled in, and
 * supplies the console agent used when none is installed. That agent prints each box to stderr and
 * answers with the box's default, leaving modal forms undriven.
 */
#include "platform/forms/MsgBox.h"

#include <iostream>
#include <memory>

#include "platform/forms/ConsoleText.h"
#include "platform/system/Machine.h"

namespace platform::forms {
namespace {

// The console user of a program run: prints every box and takes its default answer.
class ConsoleUser : public UserAgent {
 public:
  long Answer(const MessageBox& box) override {
    std::cerr << "[" << ConsoleText(box.title) << "] " << ConsoleText(box.prompt) << "\n";
    return box.DefaultResult();
  }
  std::optional<std::string> AnswerInput(const InputBoxRequest& request) override {
    std::cerr << "[" << ConsoleText(request.title) << "] " << ConsoleText(request.prompt) << " -> "
              << ConsoleText(request.defaultText) << "\n";
    return request.defaultText;
  }
  void DriveModal(Form&) override {}
};

}  // namespace

long MessageBox::DefaultResult() const {
  // Rows are button sets (buttons & 7) and columns are default-button numbers ((buttons >> 8) &
  // 3); for example vbYesNo + vbDefaultButton2 = 260 gives row 4, column 1, so vbNo.
  static constexpr long kButtons[][3] = {
      {vbOK, vbOK, vbOK},      {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
      {vbYes, vbNo, vbCancel}, {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel},
  };
  // Sets 6 and 7 fall back to row 0, and column 3 falls back to column 0, so the default is always
  // read inside the table.
  const long set = ButtonSet() <= 5 ? ButtonSet() : 0;
  const long which = (buttons >> 8) & 3;
  return kButtons[set][which > 2 ? 0 : which];
}

std::unique_ptr<UserAgent> UserAgent::CreateFor(system::Machine&) {
  return std::make_unique<ConsoleUser>();
}

long MsgBox(system::Process& process, std::string_view prompt, long buttons,
            std::string_view title) {
  MessageBox box{std::string(prompt), buttons,
                 title.empty() ? process.app().title : std::string(title)};
  // When both the caller's title and App.Title are empty, the executable name is shown instead.
  if (box.title.empty()) box.title = process.app().exeName;
  return process.machine().Service<UserAgent>().Answer(box);
}

std::string InputBox(system::Process& process, std::string_view prompt, std::string_view title,
                     std::string_view defaultText) {
  InputBoxRequest request{std::string(prompt),
                          title.empty() ? process.app().title : std::string(title),
                          std::string(defaultText)};
  if (request.title.empty()) request.title = process.app().exeName;
  // A cancelled input box (nullopt) comes back as an empty string.
  return process.machine().Service<UserAgent>().AnswerInput(request).value_or("");
}

}  // namespace platform::forms
