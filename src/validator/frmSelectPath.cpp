/*
 * Builds a fixed-size dialog whose constructor lays out a drive list, a folder list and two
 * buttons and wires their events. Changing the drive moves the folder list to that drive. OK
 * stores the folder list's path in the settings and then hides the form.
 */
#include "validator/frmSelectPath.h"

#include <string_view>

#include "common/TopMost.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Machine.h"

namespace validator {

namespace forms = platform::forms;

namespace {

constexpr std::string_view kSettingsApp = "Marrowby";
constexpr std::string_view kDirectorySection = "DefaultDirectory";
constexpr std::string_view kDirectoryKey = "1";

}  // namespace

frmSelectPath::frmSelectPath(platform::system::Process& process) : Form(process, "frmSelectPath") {
  SetCaption("Select Path");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetClientSize(4680, 3690);
  ctlDrive.Move(120, 120, 4455, 315);
  ctlDir.Move(120, 540, 4455, 2475);
  cmdOK.SetCaption("&Ok");
  cmdOK.Move(2040, 3180, 1215, 375);
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.Move(3360, 3180, 1215, 375);
  cmdCancel.SetCancel(true);

  On(ctlDrive.Change, &frmSelectPath::ctlDrive_Change);
  On(cmdOK.Click, &frmSelectPath::cmdOK_Click);
  // Cancel writes no setting, so the stored default folder stays as it was.
  cmdCancel.Click = [this] { Hide(); };
}

void frmSelectPath::Form_Load() {
  common::SetTopMost(machine(), hWnd());
}

// A drive that is not ready leaves the folder list where it is.
void frmSelectPath::ctlDrive_Change() {
  platform::automation::PassOver([&] { ctlDir.SetPath(ctlDrive.Drive()); });
}

void frmSelectPath::cmdOK_Click() {
  // The setting is written before Hide, so it holds the path the folder list showed when OK was
  // pressed.
  machine().settings().SaveSetting(kSettingsApp, kDirectorySection, kDirectoryKey, ctlDir.Path());
  Hide();
}

}  // namespace validator
