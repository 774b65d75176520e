/*
 * Runs Rebuild's upgrade window. It builds its controls and wires their events in the constructor,
 * then shows the introduction before loading. At load it sets texts from resources and records the
 * log path in the process state. The path box is checked on validation, and a Convert that fails
 * clears the status and puts the safety copy back.
 */
#include "upgrade/frmMain.h"

#include "common/DialogFont.h"
#include "common/FollowDrive.h"
#include "common/HelpFile.h"
#include "common/ProgramMenus.h"
#include "common/TextLoader.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/system/FileAttributes.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "upgrade/ConversionLog.h"
#include "upgrade/RewendleState.h"
#include "upgrade/RewendleWindows.h"

namespace upgrade {

namespace forms = platform::forms;

namespace {

// Numbers of resource strings read through text().
constexpr long kTextAbout1 = 105;
constexpr long kTextAbout2 = 106;
constexpr long kTextAbout3 = 107;
constexpr long kTextCancel = 111;
constexpr long kTextHelp = 113;
constexpr long kTextAbout = 121;
constexpr long kTextView = 124;
constexpr long kTextLogFile = 125;
constexpr long kTextFile = 126;
constexpr long kTextExit = 127;
constexpr long kTextTemplateName = 130;
constexpr long kTextBackup = 137;
constexpr long kTextConvert = 138;
constexpr long kTextNotFound = 140;
constexpr long kTextReadOnly = 141;
constexpr long kTextNotWordTemplate = 142;

// The help context of the window, shown by F1.
constexpr long kHelpContext = 90;
// A blank line between the parts of a message.
constexpr const char* kParagraph = "\r\n\r\n";

// The extension of the path's file name: the text after its last ".", "" without one.
std::string ExtensionOf(const std::string& path) {
  // Only the file name is looked at, so "C:\a.b\c" has no extension.
  const std::string name = platform::system::FileNameOf(path);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

frmMain::frmMain(platform::system::Process& process) : Form(process, "frmMain") {
  SetCaption("Template Upgrade");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetClientSize(6150, 5145);
  drvTemplate.Move(120, 240, 2895, 315);
  dirTemplate.Move(120, 720, 2895, 2565);
  filTemplate.Move(3120, 240, 2895, 3015);
  lblTemplateName.Move(120, 3480, 1575, 255);
  txtTemplateName.Move(1775, 3480, 4240, 285);
  // MaxLength stops typing at 256 characters.
  txtTemplateName.SetMaxLength(kTemplateNameMaxLength);
  chkBackup.Move(120, 3960, 5895, 255);
  cmdConvert.Move(2160, 4440, 1215, 375);
  cmdCancel.Move(3480, 4440, 1215, 375);
  // Cancel answers the Escape key.
  cmdCancel.SetCancel(true);
  // Help and Cancel cause no validation, so leaving the path box for them does not run TemplateOk.
  cmdCancel.SetCausesValidation(false);
  cmdHelp.Move(4800, 4440, 1215, 375);
  cmdHelp.SetCausesValidation(false);
  staConversion.Move(0, ScaleHeight() - 255, ScaleWidth(), 255);
  // The first panel, 1200 wide, shows the conversion's text. The other two show the date and time.
  staConversion.Panels().Add(std::nullopt, "", "", forms::sbrText).SetWidth(1200);
  staConversion.Panels().Add(std::nullopt, "", "", forms::sbrDate);
  staConversion.Panels().Add(std::nullopt, "", "", forms::sbrTime);
  prgConversion.Move(1320, 4920, 2700, 195);
  DesignMenus();

  // A drive change moves the folder list, and a folder change moves the file list, so the three
  // lists stay in step.
  drvTemplate.Change = [this] { common::FollowDrive(this->process(), drvTemplate, dirTemplate); };
  dirTemplate.Change = [this] { filTemplate.SetPath(dirTemplate.Path()); };
  On(filTemplate.Click, &frmMain::filTemplate_Click);
  // Any typing in the path box clears a finished conversion's status and progress.
  txtTemplateName.Change = [this] { InitializeStatusConversion(); };
  On(txtTemplateName.Validate, &frmMain::txtTemplateName_Validate);
  On(cmdConvert.Click, &frmMain::cmdConvert_Click);
  cmdCancel.Click = [this] { Unload(); };
  // F1 is sent so that the help for the window's help context opens.
  cmdHelp.Click = [this] { machine().windows().SendKeys("{F1}"); };
}

void frmMain::DesignMenus() {
  common::DesignProgramMenus(
      *this, {mnuFile, mnuFileExit, mnuView, mnuViewLogFile, mnuHelp, mnuHelpAbout},
      {ConversionLogLayout(), [this] { return process().State<RewendleState>().LogFile; },
       kAboutProgramText});
}

std::string frmMain::text(long number) {
  return common::GetResourceString(process(), number);
}

void frmMain::Form_Initialize() {
  // Shown before the window loads: three texts separated by blank lines, under the window's title.
  forms::MsgBox(process(),
                text(kTextAbout1) + kParagraph + text(kTextAbout2) + kParagraph + text(kTextAbout3),
                forms::vbInformation | forms::vbOKOnly, text(kTextTitle));
}

void frmMain::Form_Load() {
  common::ApplyDialogFont(*this);
  chkBackup.SetValue(forms::vbChecked);
  // The file list shows only ".dot" files. A typed path may still name another template extension.
  filTemplate.SetPattern("*.dot");
  InitializeStatusConversion();
  SetCaptions();
  common::SetHelpFile(process());
  SetHelpContextID(kHelpContext);
  // Stored for the log writer and the log viewer.
  process().State<RewendleState>().LogFile = modGeneral::LogFilePath(process());
}

void frmMain::SetCaptions() {
  cmdCancel.SetCaption(text(kTextCancel));
  cmdConvert.SetCaption(text(kTextConvert));
  cmdHelp.SetCaption(text(kTextHelp));
  chkBackup.SetCaption(text(kTextBackup));
  SetCaption(text(kTextTitle));
  lblTemplateName.SetCaption(text(kTextTemplateName));
  // Each menu is element 1 of its control array.
  mnuFile(1).SetCaption(text(kTextFile));
  mnuFileExit(1).SetCaption(text(kTextExit));
  mnuHelp(1).SetCaption(text(kTextHelp));
  mnuHelpAbout(1).SetCaption(text(kTextAbout));
  mnuView(1).SetCaption(text(kTextView));
  mnuViewLogFile(1).SetCaption(text(kTextLogFile));
}

void frmMain::InitializeStatusConversion() {
  // Panel 1 is the first, text panel.
  staConversion.Panels()(1).SetText("");
  prgConversion.SetValue(0);
}

bool frmMain::TemplateOk(const std::string& strTemplate) {
  // Every refusal is told with the window's title and gives false.
  const auto refuse = [this](long number) {
    forms::MsgBox(process(), text(number), forms::vbOKOnly, text(kTextTitle));
    return false;
  };
  try {
    auto& files = machine().files();
    // The checks run in order: existence, then read-only, then extension. A missing file is
    // reported as missing whatever its name.
    if (!files.FileExists(strTemplate)) return refuse(kTextNotFound);
    if (platform::system::GetAttr(files, strTemplate) & platform::system::vbReadOnly)
      return refuse(kTextReadOnly);
    // Only the first three letters are compared, so "dotx" and "DOTM" pass, while "do" and ""
    // fail.
    if (platform::automation::LCase(ExtensionOf(strTemplate).substr(0, 3)) == "dot") return true;
    return refuse(kTextNotWordTemplate);
  } catch (const platform::automation::AutomationError& error) {
    forms::MsgBox(process(), error.description(), forms::vbCritical | forms::vbOKOnly,
                  text(kTextTitle));
    return false;
  }
}

void frmMain::filTemplate_Click() {
  std::string path = filTemplate.Path();
  // A folder path such as the root "C:\" already ends in "\", so no second one is added.
  if (!path.ends_with('\\')) path += '\\';
  txtTemplateName.SetText(path + filTemplate.FileName());
  // With the focus in the path box, leaving it for Convert runs the check on the chosen file.
  txtTemplateName.SetFocus();
}

void frmMain::txtTemplateName_Validate(bool& cancel) {
  // Cancelling keeps the focus in the box, so the control the user went for, Convert included,
  // does not get it.
  if (!TemplateOk(txtTemplateName.Text())) cancel = true;
}

void frmMain::cmdConvert_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  // The result is kept for later calls.
  converted = ConvertTemplate(txtTemplateName.Text());
  if (!converted) {
    InitializeStatusConversion();
    // A failed conversion puts the safety copy back over the template.
    RestoreBackup(txtTemplateName.Text());
  }
  screen.SetMousePointer(forms::vbDefault);
  // The focus returns to the path box for the next template.
  txtTemplateName.SetFocus();
}

}  // namespace upgrade
