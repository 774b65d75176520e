// The write-back disclaimer: consent for the process (and for good when asked), Disagree and the
// close box giving none.
#include "designer/admin/frmDisclaimer.h"

#include <functional>

#include "tests/designer/admin/PublishFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using Texts = std::vector<std::string>;

using frmDisclaimerTest = PublishTest;

// Each case runs in a new process with the product key deleted and, when keyExists, created again.
// The value "3" is left only when the key already existed and the box was ticked. An unticked
// Agree leaves "(none)". A ticked Agree without the key also leaves "(none)", and the key is not
// created for it, since its existence after the publish must equal keyExists.
TEST_F(frmDisclaimerTest, AgreeConsentsForTheProcessAndForGoodOnlyWhenTicked) {
  struct Case {
    bool keyExists;
    bool ticked;
    std::string valueAfter;
  } cases[] = {{true, false, "(none)"}, {true, true, "3"}, {false, true, "(none)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.keyExists) + std::to_string(c.ticked));
    // The disclaimer's consent holds for a process, so each case needs a new one for the
    // disclaimer to be shown again.
    NewProcess();
    machine().registry().DeleteKey(platform::system::Hive::CurrentUser, kProductKey);
    if (c.keyExists)
      machine().registry().CreateKey(platform::system::Hive::CurrentUser, kProductKey);
    auto& dialog = Open(writeBack);
    // The handler is registered before the publish click that brings up the disclaimer as a modal
    // form. It checks the unticked default and the look, then optionally ticks and agrees.
    user.OnModal("frmDisclaimer", [&](forms::Form& form) {
      auto& disclaimer = static_cast<frmDisclaimer&>(form);
      EXPECT_EQ(disclaimer.chkDisplay.Value(), forms::vbUnchecked);
      EXPECT_EQ(disclaimer.Caption(), Text(606));
      EXPECT_EQ(disclaimer.lblDisclaimer.Caption(), Text(600));
      EXPECT_TRUE(disclaimer.lblAction.Font().Bold);
      EXPECT_EQ(disclaimer.lblAction.BackColor(), forms::vbInactiveBorder);
      if (c.ticked) disclaimer.chkDisplay.UserClick();
      disclaimer.cmdAgree.UserClick();
    });
    // After agreement the publish goes on to further dialogs, whose answers are queued here. The
    // last modal form must be the published-in-sessions one.
    WillConfirmSessions();
    WillSeePublished();
    dialog.cmdPublish.UserClick();
    EXPECT_EQ(RegistryValue(), c.valueAfter);
    EXPECT_EQ(machine().registry().KeyExists(platform::system::Hive::CurrentUser, kProductKey),
              c.keyExists);
    EXPECT_EQ(context().DisclaimerAnswer, "agree");
    EXPECT_EQ(user.ModalForms().back(), "frmPublishedInSessions");
    EXPECT_TRUE(Published(writeBack));
  }
}

// Both refusals run in the same process, so the second round shows that a refusal is not
// remembered: the disclaimer appears again, which is why two entries are expected.
TEST_F(frmDisclaimerTest, DisagreeAndTheCloseBoxPublishNothingAndTheNextPublishAsksAgain) {
  const std::function<void(frmDisclaimer&)> refusals[] = {
      [](frmDisclaimer& disclaimer) { disclaimer.cmdDisagree.UserClick(); },
      [](frmDisclaimer& disclaimer) { disclaimer.UserClose(); },
  };
  for (const auto& refuse : refusals) {
    auto& dialog = Open(writeBack);
    user.OnModal("frmDisclaimer",
                 [&](forms::Form& form) { refuse(static_cast<frmDisclaimer&>(form)); });
    dialog.cmdPublish.UserClick();
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_FALSE(forms::FindDefaultInstance<frmDisclaimer>(*process)->IsLoaded());
    EXPECT_EQ(context().DisclaimerAnswer, "");
    // Neither counted ERP call is made after a refusal, and the registry value stays untouched.
    EXPECT_EQ(CallCount(121), 0u);
    EXPECT_EQ(CallCount(109), 0u);
    EXPECT_EQ(RegistryValue(), "(none)");
  }
  EXPECT_EQ(user.ModalForms(), (Texts{"frmDisclaimer", "frmDisclaimer"}));
  // Refusing closes the dialogs but never ends the process.
  EXPECT_FALSE(process->ended());
}

}  // namespace
}  // namespace designer::admin
