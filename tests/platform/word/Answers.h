// A user that answers Word's boxes in the order a test gives, and remembers what was asked.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"

namespace platform::word {

class Answers : public forms::UserAgent {
 public:
  static Answers& InstallOn(system::Machine& machine) {
    return static_cast<Answers&>(machine.SetService<forms::UserAgent>(std::make_unique<Answers>()));
  }

  long Answer(const forms::MessageBox& box) override {
    boxes.push_back(box);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected box: " << box.prompt;
      return forms::vbCancel;
    }
    const long answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> AnswerInput(const forms::InputBoxRequest& request) override {
    inputs.push_back(request);
    if (names.empty()) {
      ADD_FAILURE() << "unexpected input box: " << request.prompt;
      return std::nullopt;
    }
    auto name = names.front();
    names.pop_front();
    return name;
  }
  void DriveModal(forms::Form&) override { ADD_FAILURE() << "unexpected modal form"; }

  std::deque<long> answers;
  std::deque<std::optional<std::string>> names;
  std::vector<forms::MessageBox> boxes;
  std::vector<forms::InputBoxRequest> inputs;
};

// The number of the error that f raises, 0 when it raises none.
template <class F>
long ErrorOf(F&& f) {
  try {
    f();
  } catch (const automation::AutomationError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace platform::word
