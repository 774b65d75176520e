// The folder chooser the program holds: above all other windows once loaded; OK keeps the folder as
// the user's default folder, Cancel keeps nothing.
#include <gtest/gtest.h>

#include "platform/system/Desktop.h"
#include "tests/support/TestMachine.h"
#include "validator/clsCommonDialog.h"
#include "validator/frmMain.h"
#include "validator/frmSelectPath.h"

namespace validator {
namespace {

TEST(ToolhavenSelectPathTest, OkKeepsTheFolderAndCancelKeepsNothing) {
  testing_support::TestMachine test;
  auto& machine = test.machine();
  machine.files().CreateFolders("C:\\Work\\Templates");
  auto process = machine.StartProcess({.exeName = "Toolhaven", .title = "Toolhaven"});
  auto& settings = machine.settings();

  frmSelectPath cancelled(*process);
  cancelled.Show();
  EXPECT_EQ(cancelled.Caption(), "Select Path");
  ASSERT_FALSE(machine.windows().SetWindowPosCalls().empty());
  EXPECT_EQ(machine.windows().SetWindowPosCalls().back().hWnd, cancelled.hWnd());
  EXPECT_EQ(machine.windows().SetWindowPosCalls().back().insertAfter,
            platform::system::HWND_TOPMOST);
  cancelled.ctlDir.UserOpen("C:\\Work");
  cancelled.cmdCancel.UserClick();
  EXPECT_FALSE(cancelled.Visible());
  EXPECT_EQ(settings.GetSetting("Marrowby", "DefaultDirectory", "1"), "");

  frmSelectPath chosen(*process);
  chosen.Show();
  chosen.ctlDrive.UserSelect("c:");
  chosen.ctlDir.UserOpen("C:\\Work\\Templates");
  chosen.cmdOK.UserClick();
  EXPECT_FALSE(chosen.Visible());
  EXPECT_EQ(settings.GetSetting("Marrowby", "DefaultDirectory", "1"), "C:\\Work\\Templates");

  // The form and the class nothing uses.
  EXPECT_EQ(frmMain(*process).Caption(), "Main");
  [[maybe_unused]] clsCommonDialog dialog;
}

}  // namespace
}  // namespace validator
