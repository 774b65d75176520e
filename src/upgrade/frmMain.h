// Rewendle's upgrade window, the program's start-up form: the user picks one Word template (".dot")
// through the drive, folder and file lists or types its path, and Convert rebuilds it on the
// current base template, with a numbered backup first while "backup" is ticked. The status bar's
// first panel and the progress bar show how a conversion goes; typing in the path box clears them.
// Unloading the window ends the program.
//
// The path is checked (TemplateOk) when the focus leaves the path box for any control but Help and
// Cancel, which cause no validation (menus take no focus): a path refused keeps the focus in the
// box, so the control the user went for does not get it and Convert is not clicked. Convert does
// not check again. The drive list has the focus when the window opens, so that the lists can be
// used before anything is typed.
//
// Before the window loads, the user is told what the program does (texts 105 to 107); every message
// of the window has text 101, the window's caption, as its title.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Forms.h"

namespace upgrade {

class frmMain : public platform::forms::Form {
 public:
  explicit frmMain(platform::system::Process& process);

  // The most characters the path box holds (its MaxLength): typing goes no further.
  static constexpr long kTemplateNameMaxLength = 256;

  platform::forms::DriveListBox& drvTemplate = Add<platform::forms::DriveListBox>("drvTemplate");
  platform::forms::DirListBox& dirTemplate = Add<platform::forms::DirListBox>("dirTemplate");
  platform::forms::FileListBox& filTemplate = Add<platform::forms::FileListBox>("filTemplate");
  platform::forms::Label& lblTemplateName = Add<platform::forms::Label>("lblTemplateName");
  platform::forms::TextBox& txtTemplateName = Add<platform::forms::TextBox>("txtTemplateName");
  platform::forms::CheckBox& chkBackup = Add<platform::forms::CheckBox>("chkBackup");
  platform::forms::CommandButton& cmdConvert = Add<platform::forms::CommandButton>("cmdConvert");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");
  platform::forms::StatusBar& staConversion = Add<platform::forms::StatusBar>("staConversion");
  platform::forms::ProgressBar& prgConversion = Add<platform::forms::ProgressBar>("prgConversion");
  // Each menu is element 1 of a control array of its name.
  platform::forms::ControlArray<platform::forms::Menu> mnuFile{*this, "mnuFile"};
  platform::forms::ControlArray<platform::forms::Menu> mnuFileExit{*this, "mnuFileExit"};
  platform::forms::ControlArray<platform::forms::Menu> mnuView{*this, "mnuView"};
  platform::forms::ControlArray<platform::forms::Menu> mnuViewLogFile{*this, "mnuViewLogFile"};
  platform::forms::ControlArray<platform::forms::Menu> mnuHelp{*this, "mnuHelp"};
  platform::forms::ControlArray<platform::forms::Menu> mnuHelpAbout{*this, "mnuHelpAbout"};

  // The first status panel empty, the progress bar at 0.
  void InitializeStatusConversion();
  // Whether the path names a Word template that may be converted: it must exist, not be read-only
  // (tested first, whatever the extension) and have an extension beginning with "dot" in any
  // letter case (".dot", ".DOT", ".dotx"). The extension is that of the file's name, not of a
  // folder on the way. A refusal is told (140 missing, 141 read-only, 142 not a Word template; an
  // error by its description with the critical icon) and gives false.
  bool TemplateOk(const std::string& strTemplate);

  // The conversion of the path: the template rebuilt on the current base template after the
  // base template is checked and the user has answered the question on the two versions, with a
  // numbered backup first while chkBackup is ticked, a safety copy in the temporary folder and a
  // line in the conversion log. True when it is done; every failure is told to the user, and the
  // template is then as it was (frmMainConversion.cpp). Nothing is done while Word runs (the user
  // is asked to close it), and the user's clipboard is as it was afterwards.
  bool ConvertTemplate(const std::string& strTemplate);
  // Puts back over the template the safety copy that this attempt made, if it exists, and then
  // deletes the copy; an error is told by its description, and the copy then stays.
  void RestoreBackup(const std::string& strTemplate);

  // The base template: Word's user-templates folder and "Qarn Related Word Template - Base.dot".
  std::string GetBaseTemplate();
  // Whether the base template is there and has a version (or the user goes on without one); keeps
  // its version in lngBaseTemplateVersion.
  bool BaseTemplateOk(const std::string& strTemplate);
  // The template's "Kelvane 5" property as a Long, 0 when it has none or cannot be read.
  std::int32_t TemplateVersion(const std::string& strTemplate);
  // A copy of the template under the first free name "<path>.bk1" to "<path>.bk99", kept in
  // strTemplateBackup. False, told, when all are taken or the copy fails.
  bool TemplateBackup(const std::string& strTemplate);
  // Appends the conversion's line to the log; a failure is told and the conversion goes on.
  void WriteLogFile(const std::string& strTemplate);

  // The state of the current conversion attempt.
  std::string strBaseTemplate;
  std::int32_t lngBaseTemplateVersion = 0;
  std::int32_t lngTemplateVersion = 0;
  std::string strTemplateBackup;      // the numbered backup made by this attempt
  std::string strTemplateBackupTemp;  // the safety copy made by this attempt

  // What ConvertTemplate gave at the last Convert (false before any).
  bool converted = false;

 protected:
  void Form_Initialize() override;
  void Form_Load() override;

 private:
  void DesignMenus();
  void SetCaptions();
  std::string text(long number);
  void filTemplate_Click();
  void txtTemplateName_Validate(bool& cancel);
  void cmdConvert_Click();
  // The conversion's steps; they raise what stops them.
  bool AskToConvert(const std::string& strTemplate);
  std::string SafetyCopyName();
  void Rebuild(const std::string& strTemplate);
  void ShowStatus(long textNumber);
  void ShowProgress(long progress);
  void ShowError(const std::string& description);
};

}  // namespace upgrade
