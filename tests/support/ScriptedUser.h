// The user of a test: answers message boxes and input boxes in the order the test queued the
// answers, runs a script when a given form is shown modally, and records everything that was
// shown. A box or modal form the test did not expect fails the test (the box then takes its
// default answer, the form is closed as by its close box); so does an answer or script left
// unused when the machine goes, and a modal form that its script left open.
//
//   auto& user = testing_support::ScriptedUser::InstallOn(machine);
//   user.WillAnswer(forms::vbYes, "Save the changes")  // expected prompt text (optional)
//       .OnModal("frmAdd", [](forms::Form& form) {
//         auto& add = static_cast<frmAdd&>(form);
//         add.txtTable.UserType("cust");
//         add.cmdOK.UserClick();
//       });
//   ... run the code under test ...
//   EXPECT_EQ(user.Boxes()[0].title, "Kelvane");
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/MsgBox.h"

namespace platform::system {
class Machine;
}

namespace testing_support {

// One box as it was shown, with the answer it got.
struct ShownBox {
  bool inputBox = false;
  std::string prompt;
  std::string title;
  long buttons = 0;                    // the whole MsgBox buttons argument
  long buttonSet = 0;                  // vbOKOnly, vbYesNo ...
  long icon = 0;                       // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
  std::string defaultText;             // input boxes
  long result = 0;                     // message boxes
  std::optional<std::string> entered;  // input boxes: nullopt for Cancel
};

class ScriptedUser : public platform::forms::UserAgent {
 public:
  // Installs a new scripted user as the machine's user agent.
  static ScriptedUser& InstallOn(platform::system::Machine& machine);
  ~ScriptedUser() override;

  // The answer to the next message box; when expectedPrompt is given the box's prompt must
  // contain it.
  ScriptedUser& WillAnswer(long result, std::string expectedPrompt = {});
  // The next input box gets this text, or Cancel (nullopt).
  ScriptedUser& WillEnter(std::optional<std::string> text, std::string expectedPrompt = {});
  // The next modal showing of the form with this name runs the script (each script once, in the
  // order queued for that form).
  ScriptedUser& OnModal(std::string formName, std::function<void(platform::forms::Form&)> script);
  // Each time a popup menu of this name opens, the script runs (it may click an entry).
  ScriptedUser& OnPopup(std::string menuName,
                        std::function<void(platform::forms::Form&, platform::forms::Menu&)> script);

  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  std::vector<std::string> Prompts() const;
  // Names of the forms shown modally and of the popup menus opened, in order.
  const std::vector<std::string>& ModalForms() const { return modalForms_; }
  const std::vector<std::string>& PopupMenus() const { return popupMenus_; }
  // Whether every queued answer and script was used.
  bool AllUsed() const;

  long Answer(const platform::forms::MessageBox& box) override;
  std::optional<std::string> AnswerInput(const platform::forms::InputBoxRequest& request) override;
  void DriveModal(platform::forms::Form& form) override;
  void DrivePopup(platform::forms::Form& form, platform::forms::Menu& menu) override;

 private:
  struct Step {
    bool input = false;
    long result = 0;
    std::optional<std::string> text;
    std::string expectedPrompt;
  };
  struct ModalScript {
    std::string formName;
    std::function<void(platform::forms::Form&)> script;
  };
  struct PopupScript {
    std::string menuName;
    std::function<void(platform::forms::Form&, platform::forms::Menu&)> script;
  };

  std::optional<Step> NextStep(bool input, const std::string& prompt, const std::string& title);

  std::deque<Step> steps_;
  std::vector<ModalScript> modalScripts_;
  std::vector<PopupScript> popupScripts_;
  std::vector<ShownBox> boxes_;
  std::vector<std::string> modalForms_;
  std::vector<std::string> popupMenus_;
};

}  // namespace testing_support
