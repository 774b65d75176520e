/*
 * Tests focus, validation and keyboard handling on a form with a text box and three buttons. It
 * covers validation before the focus moves, the default and cancel buttons, MaxLength and Locked,
 * KeyPress filtering, help contexts on F1, refused SetFocus calls and the per-process screen
 * object. Each test shows the form, drives it through user actions or keystrokes sent to the
 * machine, and checks the event log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

using ::testing::ElementsAre;

// A path box that refuses to lose the focus while empty, with Help and Cancel that do not
// validate, as the utility windows have.
class frmPath : public Form {
 public:
  explicit frmPath(system::Process& process) : Form(process, "frmPath") {
    // The form's context 90 applies when the focused control has no context of its own.
    SetHelpContextID(90);
    txtPath.SetMaxLength(5);
    cmdConvert.SetDefault(true);
    cmdCancel.SetCancel(true);
    cmdCancel.SetCausesValidation(false);
    cmdHelp.SetCausesValidation(false);
    // Validate runs when the focus is about to leave txtPath for a control that causes validation.
    // Setting cancel while the box is empty keeps the focus in txtPath.
    txtPath.Validate = [this](bool& cancel) {
      log.push_back("Validate");
      cancel = txtPath.Text().empty();
    };
    txtPath.LostFocus = [this] { log.push_back("txtPath LostFocus"); };
    cmdConvert.GotFocus = [this] { log.push_back("cmdConvert GotFocus"); };
    cmdConvert.Click = [this] { log.push_back("Convert"); };
    cmdCancel.Click = [this] { log.push_back("Cancel"); };
    cmdHelp.Click = [this] { machine().windows().SendKeys("{F1}"); };
    // Setting ascii to 0 drops the key, so an x never reaches the text.
    txtPath.KeyPress = [](int& ascii) {
      if (ascii == 'x') ascii = 0;  // refused
    };
  }
  TextBox& txtPath = Add<TextBox>("txtPath");
  CommandButton& cmdConvert = Add<CommandButton>("cmdConvert");
  CommandButton& cmdCancel = Add<CommandButton>("cmdCancel");
  CommandButton& cmdHelp = Add<CommandButton>("cmdHelp");
  Label& lblHidden = Add<Label>("lblHidden");
  std::vector<std::string> log;
};

TEST(FocusAndKeys, ValidateKeepsTheFocusUnlessTheTargetCausesNoValidation) {
  FormsFixture f;
  auto form = New<frmPath>(*f.process);
  form->Show();
  EXPECT_EQ(form->ActiveControl(), &form->txtPath);  // the first in the tab order
  form->cmdConvert.UserClick();                      // empty path: refused, no click
  EXPECT_EQ(form->ActiveControl(), &form->txtPath);
  form->cmdCancel.UserClick();  // no validation
  form->txtPath.UserFocus();
  // KeyPress drops the x, leaving four characters, under the limit of 5.
  form->txtPath.UserType("a:x\\b");
  EXPECT_EQ(form->txtPath.Text(), "a:\\b");
  // Log trace: the first Convert click logs only Validate. The Cancel click skips validation, so
  // txtPath loses the focus and Cancel runs. The last Convert click validates the text, moves the
  // focus and clicks.
  form->cmdConvert.UserClick();
  EXPECT_THAT(form->log, ElementsAre("Validate", "txtPath LostFocus", "Cancel", "Validate",
                                     "txtPath LostFocus", "cmdConvert GotFocus", "Convert"));
}

TEST(FocusAndKeys, TypingStopsAtMaxLengthAndLockedRefusesIt) {
  FormsFixture f;
  auto form = New<frmPath>(*f.process);
  form->Show();
  // Only five of the seven characters fit MaxLength 5.
  form->txtPath.UserType("abcdefg");
  EXPECT_EQ(form->txtPath.Text(), "abcde");
  form->txtPath.SetText("longer than five");  // code is not limited
  EXPECT_EQ(form->txtPath.SelStart(), 0);
  form->txtPath.SetLocked(true);
  form->txtPath.UserType("z");
  EXPECT_EQ(form->txtPath.Text(), "longer than five");
}

TEST(FocusAndKeys, EnterAndEscPressTheDefaultAndCancelButtons) {
  FormsFixture f;
  auto form = New<frmPath>(*f.process);
  form->Show();
  form->txtPath.SetText("ok");
  // Enter and Esc press the default and cancel buttons without moving the focus, so no Validate or
  // LostFocus appears in the log. In SendKeys, ~ is Enter.
  form->txtPath.UserPressKey(vbKeyReturn);
  form->txtPath.UserPressKey(vbKeyEscape);
  f.machine().windows().SendKeys("~");
  EXPECT_THAT(form->log, ElementsAre("Convert", "Cancel", "Convert"));
}

TEST(FocusAndKeys, F1OpensTheHelpFileAtTheContextOfTheFocusOrTheForm) {
  FormsFixture f;
  f.process->app().helpFile = "C:\\Program Files\\Kelvane\\help\\hlpVantrel20.chm";
  auto form = New<frmPath>(*f.process);
  form->Show();
  // Neither control has a context of its own yet, so this F1 uses the form's 90. The later F1 from
  // txtPath uses 91.
  form->cmdHelp.UserClick();
  form->txtPath.SetHelpContextID(91);
  form->txtPath.SetText("x");
  form->txtPath.SetFocus();
  f.machine().windows().SendKeys("{F1}");
  const auto& calls = f.machine().help().Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].context, 90);
  EXPECT_EQ(calls[1].context, 91);
  EXPECT_EQ(calls[1].file, f.process->app().helpFile);
}

TEST(FocusAndKeys, SetFocusOnAControlThatCannotTakeItRaises5) {
  FormsFixture f;
  auto form = New<frmPath>(*f.process);
  form->Load();
  long error = 0;
  try {
    form->cmdConvert.SetFocus();  // the form is not shown
  } catch (const automation::AutomationError& e) {
    error = e.number();
  }
  EXPECT_EQ(error, automation::err::kInvalidProcedureCall);
  form->Show();
  // A disabled button refuses SetFocus, and a user click on it raises no Click.
  form->cmdConvert.SetEnabled(false);
  EXPECT_THROW(form->cmdConvert.SetFocus(), automation::AutomationError);
  form->cmdConvert.UserClick();
  EXPECT_TRUE(form->log.empty());  // a disabled button cannot be clicked
}

TEST(FocusAndKeys, ScreenMousePointerIsTheProcesssOwn) {
  FormsFixture f;
  // A second process has its own screen object, so the hourglass set in the first leaves its
  // pointer at the default.
  auto other = f.test->StartProcess(system::App{"C:\\P", "Papermint", "", "Papermint"});
  ScreenOf(*f.process).SetMousePointer(vbHourglass);
  EXPECT_EQ(ScreenOf(*f.process).MousePointer(), vbHourglass);
  EXPECT_EQ(ScreenOf(*other).MousePointer(), vbDefault);
  auto form = New<frmPath>(*f.process);
  form->Show();
  // Showing the form makes it the screen's active form and the machine's active window.
  EXPECT_EQ(ScreenOf(*f.process).ActiveForm(), form.get());
  EXPECT_EQ(f.machine().windows().Active(), form->hWnd());
}

}  // namespace
}  // namespace platform::forms::testing
