/*
 * Builds the demo's desktop. It makes a machine from the environment and installs Word, Excel,
 * their file formats, the add-in, resources, the ERP and the designer. A console user answers
 * every message box with its default button. RunUntil polls a condition while advancing the
 * machine's clock.
 */
#include "apps/demo/Desktop.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "apps/marrowby/Marrowby.h"
#include "erpsim/Install.h"
#include "platform/excel/Install.h"
#include "platform/forms/ConsoleText.h"
#include "platform/forms/MsgBox.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/word/WordHost.h"

namespace demo {
namespace {

namespace forms = platform::forms;

std::string ButtonName(long result) {
  switch (result) {
    case forms::vbOK:
      return "OK";
    case forms::vbCancel:
      return "Cancel";
    case forms::vbAbort:
      return "Abort";
    case forms::vbRetry:
      return "Retry";
    case forms::vbIgnore:
      return "Ignore";
    case forms::vbYes:
      return "Yes";
    case forms::vbNo:
      return "No";
  }
  // Results with no named button are printed as their number.
  return std::to_string(result);
}

// Prints a line of a box's text at a time, indented under the box's title.
void PrintIndented(const std::string& text) {
  std::string line;
  for (char c : text) {
    // CR and LF both end a line, so a CRLF pair yields one line and empty lines are dropped.
    if (c == '\r' || c == '\n') {
      if (!line.empty()) std::cout << "      " << forms::ConsoleText(line) << "\n";
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) std::cout << "      " << forms::ConsoleText(line) << "\n";
}

class ConsoleDesigner : public forms::UserAgent {
 public:
  long Answer(const forms::MessageBox& box) override {
    // The box's default button is the answer, printed after the box's title and text.
    const long answer = box.DefaultResult();
    std::cout << "    message box \"" << forms::ConsoleText(box.title) << "\":\n";
    PrintIndented(box.prompt);
    std::cout << "    answered " << ButtonName(answer) << "\n";
    return answer;
  }
  std::optional<std::string> AnswerInput(const forms::InputBoxRequest&) override {
    // Input boxes get no answer.
    return std::nullopt;
  }
  // This user does nothing with modal forms.
  void DriveModal(forms::Form&) override {}
};

}  // namespace

Desktop::Desktop(const std::filesystem::path& programFolder)
    : machine_(platform::system::Machine::FromEnvironment(programFolder)) {
  platform::word::Install(*machine_);
  platform::ooxml::InstallWordFiles(*machine_);
  platform::excel::Install(*machine_);
  platform::ooxml::excel::InstallWorkbookFiles(*machine_);
  outside::InstallAddIn(*machine_, addIn_);
  platform::resources::Install(*machine_);
  erpsim::InstallErp(*machine_);
  marrowby::Install(*machine_);
  // The console designer is the machine's user until DemoUser sets an Administrator in its place.
  machine_->SetService<forms::UserAgent>(std::make_unique<ConsoleDesigner>());
}

// Each poll sleeps 10 ms of real time and advances the machine's clock by 10, so the machine's
// time moves while waiting. It returns false once the real-time deadline passes with done still
// false; a timeoutMs of 100, for example, allows about ten polls.
bool Desktop::RunUntil(const std::function<bool()>& done, long timeoutMs) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  while (!done()) {
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
    machine_->clock().Advance(10);
  }
  return true;
}

}  // namespace demo
