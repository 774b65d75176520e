// The publish dialog: what it loads, when the write-back disclaimer is asked, and what Publish
// leaves in the ERP and in the process.
#include "designer/admin/frmPublishQarnTemplate.h"

#include "erpsim/Faults.h"
#include "tests/designer/admin/PublishFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using Texts = std::vector<std::string>;

using frmPublishQarnTemplateTest = PublishTest;

// The ERP's description is rewritten before the dialog opens, so the text box can only show it if
// the load reads it from the ERP. The help context is 9 for the read-only template and 109 for the
// write-back one.
TEST_F(frmPublishQarnTemplateTest, LoadShowsTheNameAndTheErpsDescriptionWithTheHostsHelp) {
  erp.database()
      .Prepare("UPDATE templates SET description = 'Sent with every order' WHERE name = ?")
      .Bind(1, readOnly)
      .Run();
  auto& dialog = Open(readOnly);
  EXPECT_TRUE(dialog.Visible());
  EXPECT_EQ(dialog.txtTemplate.Text(), readOnly);
  EXPECT_TRUE(dialog.txtTemplate.Locked());
  EXPECT_EQ(dialog.txtTemplateDescription.Text(), "Sent with every order");
  EXPECT_EQ(dialog.Caption(), Text(420));
  EXPECT_EQ(dialog.cmdPublish.Caption(), Text(422));
  EXPECT_EQ(dialog.fraPublish.Caption(), Text(421));
  EXPECT_EQ(dialog.lblTemplateDescription.Caption(), Text(415));
  EXPECT_EQ(dialog.HelpContextID(), 9);
  // The load makes exactly two ERP calls, in this order: the description read, then the header
  // read with 1.
  EXPECT_EQ(Calls(), (Texts{"ReadTemplateDescription(\"Order Confirmation.dot\")",
                            "ReadTemplateHeader(\"Order Confirmation.dot\", 1)"}));
  dialog.cmdCancel.UserClick();
  EXPECT_FALSE(dialog.IsLoaded());

  // A new process gives the second Open a fresh context, so the help context of 109 comes from the
  // write-back template alone.
  NewProcess();
  EXPECT_EQ(Open(writeBack).HelpContextID(), 109);
}

TEST_F(frmPublishQarnTemplateTest, AFailedDescriptionReadLeavesTheBoxEmptyAndTheLoadGoesOn) {
  struct Case {
    Fault fault;
    long title;
  } cases[] = {{Fault::Bridge("The ERP is busy."), 501},
               {Fault::Other(440, "The bridge broke down."), 420}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    NewProcess();
    // FailNext arms one failure of the next call 107. The scripted OK then answers the box whose
    // prompt is that fault's description, and the test expects the description box to stay empty
    // while the dialog still shows.
    erp.faults().FailNext(TM, 107, c.fault);
    user.WillAnswer(forms::vbOK, c.fault.description);
    auto& dialog = Open(writeBack);
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(dialog.txtTemplateDescription.Text(), "");
    EXPECT_EQ(user.Boxes().back().title, Text(c.title));
    dialog.cmdCancel.UserClick();
  }
  // Only Cancel is pressed in every case, so the publish call 109 is never made.
  EXPECT_EQ(CallCount(109), 0u);
}

TEST_F(frmPublishQarnTemplateTest, AnEmptyDescriptionKeepsTheFocusButCancelStillCloses) {
  auto& dialog = Open(readOnly);
  dialog.txtTemplateDescription.SetFocus();
  dialog.txtTemplateDescription.SetText("");
  // With the empty box focused, Publish does nothing: call 102 is not made and the dialog stays
  // loaded.
  dialog.cmdPublish.UserClick();  // the focus may not leave the empty box
  EXPECT_EQ(CallCount(102), 0u);
  EXPECT_TRUE(dialog.IsLoaded());
  // Typing 70 characters leaves only 60 in the box, so the description is capped at 60.
  dialog.txtTemplateDescription.UserType(std::string(70, 'd'));
  EXPECT_EQ(dialog.txtTemplateDescription.Text(), std::string(60, 'd'));
  dialog.txtTemplateDescription.SetText("");
  // Help and Cancel still work while the box is empty, and Cancel unloads the dialog.
  dialog.cmdHelp.UserClick();
  dialog.cmdCancel.UserClick();
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_EQ(CallCount(109), 0u);
}

// Which Publish asks the disclaimer, which publishes, and the process's answer afterwards. Consent
// comes only from Agree (now or earlier) or the user's "3"; a template that does not write back
// gives none, and an unanswered write-back question publishes nothing.
TEST_F(frmPublishQarnTemplateTest, TheDisclaimerIsAskedExactlyWhenAWriteBackLacksConsent) {
  enum Kind { WritesBack, ReadsOnly, CheckFails };
  struct Case {
    std::string value;
    std::string answer;
    Kind kind;
    bool asked, published;
    // answerAfter is what context().DisclaimerAnswer holds after Publish. For example, {"2", "",
    // WritesBack}: the registry value "2" gives no consent, so the disclaimer is asked and
    // agreeing stores "agree". With "3", the question is skipped and the answer stays "".
    std::string answerAfter;
  } cases[] = {
      {"", "", WritesBack, true, true, "agree"},
      {"2", "", WritesBack, true, true, "agree"},
      {"3", "", WritesBack, false, true, ""},
      {"", "agree", WritesBack, false, true, "agree"},
      {"3", "agree", WritesBack, false, true, "agree"},
      {"", "", ReadsOnly, false, true, ""},
      {"3", "", ReadsOnly, false, true, ""},
      {"", "agree", ReadsOnly, false, true, "agree"},
      {"", "", CheckFails, false, false, ""},
      {"3", "agree", CheckFails, false, false, "agree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value " + c.value + ", answer " + c.answer + ", kind " + std::to_string(c.kind));
    NewProcess();
    SetRegistryValue(c.value);
    context().DisclaimerAnswer = c.answer;
    const std::string& name = c.kind == ReadsOnly ? readOnly : writeBack;
    auto& dialog = Open(name);
    // The log is cleared after the dialog opens, so CallCount counts only the calls made by
    // Publish.
    erp.log().Clear();
    if (c.kind == CheckFails) {
      // The check call 102 fails with a bridge fault. Nothing is published, and the stored answer
      // stays as it was, for example "agree" in the last row.
      erp.faults().FailNext(TM, 102, Fault::Bridge("No answer."));
      user.WillAnswer(forms::vbOK, "No answer.");
    }
    if (c.asked) WillAgree();
    if (c.published) {
      WillConfirmSessions();
      WillSeePublished();
    }
    // Modal forms shown before the click are counted, so only the forms opened by this Publish are
    // compared.
    const auto modalsBefore = user.ModalForms().size();
    dialog.cmdPublish.UserClick();

    const Texts modals(user.ModalForms().begin() + modalsBefore, user.ModalForms().end());
    EXPECT_EQ(!modals.empty() && modals.front() == "frmDisclaimer", c.asked);
    EXPECT_EQ(CallCount(102), 1u);  // asked on every Publish
    EXPECT_EQ(CallCount(109), c.published ? 1u : 0u);
    // The dialog closes exactly when the template was published.
    EXPECT_EQ(dialog.IsLoaded(), !c.published);
    EXPECT_EQ(context().DisclaimerAnswer, c.answerAfter);
    // The mouse pointer is back to default on every path, including the failed check.
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
    if (dialog.IsLoaded()) dialog.cmdCancel.UserClick();
  }
  // Every scripted answer from every case has been consumed.
  EXPECT_TRUE(user.AllUsed());
}

TEST_F(frmPublishQarnTemplateTest, APublishThatNeedsNoConsentDoesNotSpareTheNextOneTheQuestion) {
  WillConfirmSessions();
  WillSeePublished();
  Open(readOnly).cmdPublish.UserClick();
  // A read-only publish stores no answer, so the following write-back publish still shows
  // frmDisclaimer between the two sessions dialogs.
  EXPECT_EQ(context().DisclaimerAnswer, "");

  WillAgree();
  WillConfirmSessions();
  WillSeePublished();
  Open(writeBack).cmdPublish.UserClick();
  EXPECT_EQ(user.ModalForms(),
            (Texts{"frmPublishedInSessions", "frmDisclaimer", "frmPublishedInSessions"}));
  EXPECT_TRUE(Published(readOnly));
  EXPECT_TRUE(Published(writeBack));
}

TEST_F(frmPublishQarnTemplateTest, PublishSendsTheEditedDescriptionAndShowsTheErpsWord) {
  auto& dialog = Open(readOnly);
  dialog.txtTemplateDescription.SetText("Order confirmation, signed");
  erp.log().Clear();
  WillConfirmSessions();
  WillSeePublished();
  dialog.cmdPublish.UserClick();
  EXPECT_EQ(Calls().back(),
            "PublishTemplate(\"Order Confirmation.dot\", \"Order confirmation, signed\")");
  EXPECT_EQ(user.Boxes().back().title, "Marrowby");  // no title of its own
  EXPECT_FALSE(dialog.IsLoaded());

  // Shown again, the dialog reads the description as the ERP now offers the template.
  NewProcess();
  EXPECT_EQ(Open(readOnly).txtTemplateDescription.Text(), "Order confirmation, signed");
}

TEST_F(frmPublishQarnTemplateTest, TheErpsRefusalClosesTheDialogButAnErrorKeepsItOpen) {
  // The file is not where the template was registered: the ERP refuses, the refusal is shown.
  machine().files().DeleteFile(std::string(kFolder) + "\\" + readOnly);
  auto& dialog = Open(readOnly);
  WillConfirmSessions();
  user.WillAnswer(forms::vbOK, "cannot be found");
  dialog.cmdPublish.UserClick();
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_FALSE(Published(readOnly));

  struct Case {
    Fault fault;
    long title;
  } cases[] = {{Fault::Bridge("Publishing is switched off."), 501},
               {Fault::Other(440, "The line dropped."), 420}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    auto& open = Open(writeBack);
    // Consent is set after the dialog opens, so Publish goes straight on to the sessions dialog
    // and the failing call 109.
    context().DisclaimerAnswer = "agree";
    erp.faults().FailNext(TM, 109, c.fault);
    WillConfirmSessions();
    user.WillAnswer(forms::vbOK, c.fault.description);
    open.cmdPublish.UserClick();
    // A failed publish keeps the dialog open. The box title is 501 for a bridge fault and the
    // caption 420 for any other error.
    EXPECT_TRUE(open.IsLoaded());
    EXPECT_EQ(user.Boxes().back().title, Text(c.title));
    open.cmdCancel.UserClick();
  }
  EXPECT_FALSE(Published(writeBack));
}

TEST_F(frmPublishQarnTemplateTest, ASecondMemberCallWhileOpenStillPublishesTheFirstTemplate) {
  auto& dialog = Open(writeBack);
  std::string other = "Offer.xlt";
  // A second member call while the dialog is open loads nothing again: LoadCount stays 1 and the
  // first template is kept.
  excelObject->PublishQarnTemplate(other);
  EXPECT_EQ(context().TemplateName, writeBack) << "the open dialog's template is kept";
  EXPECT_EQ(dialog.LoadCount(), 1);
  EXPECT_EQ(dialog.txtTemplate.Text(), writeBack);
  WillAgree();
  WillConfirmSessions();
  WillSeePublished();
  dialog.cmdPublish.UserClick();
  EXPECT_TRUE(Published(writeBack));
}

// Each opening reads the template's header into an emptied model: a second opening in the same
// process must not find the first one's main table there.
TEST_F(frmPublishQarnTemplateTest, TheDialogOpensAgainInTheSameProcess) {
  Open(readOnly).cmdCancel.UserClick();
  auto& again = Open(readOnly);
  // Reopening in the same process must not end the process.
  EXPECT_FALSE(process->ended());
  EXPECT_TRUE(again.Visible());
}

}  // namespace
}  // namespace designer::admin
