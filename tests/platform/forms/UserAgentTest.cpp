/*
 * Tests the scripted user that answers a process's message boxes, input boxes, modal forms and
 * popup menus. It also tests the console user, which takes over when no script is installed.
 * Answers queued with WillAnswer and WillEnter are used in order. Each box is recorded in Boxes
 * for later checks. A box or modal form with no answer, and an answer left unused, each fail the
 * test. A modal Show runs the script given for that form name by OnModal and returns once the
 * script has hidden or unloaded the form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

using ::testing::ElementsAre;

// A dialog with a default and a cancel button. OK stores the typed text and hides the form, and
// Cancel unloads it. A hidden menu with two entries serves for PopupMenu.
class frmAsk : public Form {
 public:
  explicit frmAsk(system::Process& process) : Form(process, "frmAsk") {
    cmdOK.SetDefault(true);
    cmdCancel.SetCancel(true);
    cmdOK.Click = [this] {
      answer = txtValue.Text();
      Hide();
    };
    cmdCancel.Click = [this] { Unload(); };
    mnuPopup.SetVisible(false);
    mnuFirst.SetParentMenu(&mnuPopup);
    mnuSecond.SetParentMenu(&mnuPopup);
    mnuFirst.Click = [this] { answer = "first"; };
    mnuSecond.Click = [this] { answer = "second"; };
  }
  TextBox& txtValue = Add<TextBox>("txtValue");
  CommandButton& cmdOK = Add<CommandButton>("cmdOK");
  CommandButton& cmdCancel = Add<CommandButton>("cmdCancel");
  Menu& mnuPopup = Add<Menu>("mnuPopup");
  Menu& mnuFirst = Add<Menu>("mnuFirst");
  Menu& mnuSecond = Add<Menu>("mnuSecond");
  std::string answer;
};

TEST(UserAgent, MessageBoxesAreAnsweredInOrderAndRecorded) {
  FormsFixture f;
  // The text given with an answer must appear in the box's prompt. WillEnter(std::nullopt) stands
  // for a cancelled input box, which returns "".
  f.user.WillAnswer(vbNo, "Save").WillAnswer(vbOK).WillEnter("typed").WillEnter(std::nullopt);
  EXPECT_EQ(
      MsgBox(*f.process, "Save the changes?", vbYesNo + vbQuestion + vbDefaultButton2, "Template"),
      vbNo);
  EXPECT_EQ(MsgBox(*f.process, "Done", vbInformation), vbOK);
  EXPECT_EQ(InputBox(*f.process, "Name", "", "default"), "typed");
  EXPECT_EQ(InputBox(*f.process, "Name"), "");
  const auto& boxes = f.user.Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  // The flags are split: the button set and the icon are recorded apart, and vbDefaultButton2 is
  // in neither.
  EXPECT_EQ(boxes[0].buttonSet, vbYesNo);
  EXPECT_EQ(boxes[0].icon, vbQuestion);
  EXPECT_EQ(boxes[0].title, "Template");
  EXPECT_EQ(boxes[1].title, "Kelvane");  // the program's title when none is given
  EXPECT_EQ(boxes[1].icon, vbInformation);
  EXPECT_EQ(boxes[2].defaultText, "default");
  EXPECT_FALSE(boxes[3].entered.has_value());
  EXPECT_TRUE(f.user.AllUsed());
}

TEST(UserAgent, TheDefaultButtonGivesTheDefaultAnswer) {
  struct Case {
    long buttons;
    long result;
  } cases[] = {{vbOKOnly, vbOK},
               {vbOKCancel + vbDefaultButton2, vbCancel},
               {vbYesNoCancel, vbYes},
               {vbYesNoCancel + vbDefaultButton3, vbCancel},
               {vbYesNo + vbDefaultButton2 + vbExclamation, vbNo}};
  // DefaultResult picks the button that vbDefaultButtonN names, counting from the first. For
  // example, vbYesNoCancel with vbDefaultButton3 gives vbCancel, and with no default flag it gives
  // the first button.
  for (const auto& c : cases)
    EXPECT_EQ((MessageBox{"?", c.buttons, "t"}.DefaultResult()), c.result) << c.buttons;
}

TEST(UserAgent, AnUnexpectedBoxFailsTheTestAndTakesTheDefault) {
  long result = 0;
  // With no scripted answer, the box fails the test with its title and prompt, then returns the
  // default button, here vbCancel.
  EXPECT_NONFATAL_FAILURE(
      {
        FormsFixture f;
        result = MsgBox(*f.process, "Surprise", vbOKCancel + vbDefaultButton2);
      },
      "unexpected message box [Kelvane] Surprise");
  EXPECT_EQ(result, vbCancel);
  // An answer that is never used fails when the fixture is destroyed.
  EXPECT_NONFATAL_FAILURE(
      {
        FormsFixture f;
        f.user.WillAnswer(vbYes, "Delete");
      },
      "never asked for: Delete");
  EXPECT_NONFATAL_FAILURE(
      {
        FormsFixture f;
        f.user.WillAnswer(vbYes, "Delete");
        MsgBox(*f.process, "Remove the row?", vbYesNo);
      },
      "does not contain \"Delete\"");
}

// The script types into the text box and presses Return, which clicks cmdOK as the default button.
// cmdOK's Hide ends the modal Show, so the form stays loaded but hidden.
TEST(UserAgent, AScriptDrivesAModalFormAndShowReturnsWhenItIsHidden) {
  FormsFixture f;
  auto form = New<frmAsk>(*f.process);
  f.user.OnModal("frmAsk", [&](Form& shown) {
    auto& ask = static_cast<frmAsk&>(shown);
    EXPECT_TRUE(ask.IsShownModally());
    ask.txtValue.UserType("42");
    ask.txtValue.UserPressKey(vbKeyReturn);  // presses the default button
  });
  form->Show(vbModal);
  EXPECT_EQ(form->answer, "42");
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_FALSE(form->Visible());
  EXPECT_THAT(f.user.ModalForms(), ElementsAre("frmAsk"));
}

TEST(UserAgent, MessageBoxesInsideAModalScriptAreAnsweredToo) {
  FormsFixture f;
  auto form = New<frmAsk>(*f.process);
  form->cmdOK.Click = [&] {
    if (MsgBox(*f.process, "Sure?", vbYesNo) == vbYes) form->Unload();
  };
  // The answers go to the boxes in cmdOK's handler in order: vbNo keeps the form, and vbYes
  // unloads it.
  f.user.WillAnswer(vbNo).WillAnswer(vbYes).OnModal("frmAsk", [](Form& shown) {
    auto& ask = static_cast<frmAsk&>(shown);
    ask.cmdOK.UserClick();
    EXPECT_TRUE(ask.IsLoaded());
    ask.cmdOK.UserClick();
  });
  form->Show(vbModal);
  EXPECT_FALSE(form->IsLoaded());
}

TEST(UserAgent, AnUnexpectedModalFormFailsAndIsClosedByItsCloseBox) {
  FormsFixture f;
  f.process->AddClientObject();
  auto form = New<LoggingForm>(*f.process, "frmUnplanned", f.log);
  // With no script, the modal form is closed through its close box, so QueryUnload logs the user's
  // mode 0. The client object keeps the process running after that.
  EXPECT_NONFATAL_FAILURE(form->Show(vbModal), "unexpected modal form frmUnplanned");
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_EQ(f.log[f.log.size() - 2], "frmUnplanned QueryUnload 0");
  // A script that neither hides nor unloads the form also fails the test.
  EXPECT_NONFATAL_FAILURE(
      {
        f.user.OnModal("frmUnplanned", [](Form&) {});
        form->Show(vbModal);
      },
      "left modal form frmUnplanned open");
}

// The console user takes the default button and the input box's default text, prints each box with
// its title to stderr, and closes a modal form so that it is unloaded.
TEST(UserAgent, TheConsoleUserTakesDefaultsAndClosesModalForms) {
  testing_support::TestMachine test;  // no scripted user: the machine's console user
  auto process = test->StartProcess(system::App{"C:\\P", "Glossend", "", "Glossend"});
  process->AddClientObject();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MsgBox(*process, "Continue?", vbYesNo + vbDefaultButton2), vbNo);
  EXPECT_EQ(InputBox(*process, "Name", "", "x"), "x");
  auto form = New<frmAsk>(*process);
  form->Show(vbModal);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("[Glossend] Continue?"), std::string::npos);
  EXPECT_FALSE(form->IsLoaded());
}

TEST(UserAgent, APopupMenuShowsItsDefaultEntryAndTheUserMayPickOne) {
  FormsFixture f;
  auto form = New<frmAsk>(*f.process);
  form->Show();
  // With no popup script, the menu is dismissed, but the call is still recorded in Popups with its
  // default entry and position.
  form->PopupMenu(form->mnuPopup, vbPopupMenuRightButton, 300.0f, 450.0f, &form->mnuFirst);
  EXPECT_EQ(form->answer, "");  // dismissed
  // Items()[1] is mnuSecond, the second entry given mnuPopup as parent.
  f.user.OnPopup("mnuPopup", [](Form& shown, Menu& menu) { menu.Items()[1]->UserClick(); });
  form->mnuSecond.SetEnabled(false);
  form->PopupMenu(form->mnuPopup);
  EXPECT_EQ(form->answer, "");  // a disabled entry cannot be picked
  form->mnuSecond.SetEnabled(true);
  form->PopupMenu(form->mnuPopup);
  EXPECT_EQ(form->answer, "second");
  ASSERT_EQ(form->Popups().size(), 3u);
  EXPECT_EQ(form->Popups()[0].defaultItem, "mnuFirst");
  EXPECT_EQ(form->Popups()[0].x, 300.0f);
  EXPECT_THAT(f.user.PopupMenus(), ElementsAre("mnuPopup", "mnuPopup", "mnuPopup"));
}

}  // namespace
}  // namespace platform::forms::testing
