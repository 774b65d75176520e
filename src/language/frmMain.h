// Glossend's window, the program's start-up form: it shows the language in which the captions of
// the system's Word and Excel bars and menus are now ("UILANGUAGE OFFICE"), offers the languages
// whose names the user's interface language has, and Convert switches the captions to the chosen
// one, first in the Word templates, then in Excel, records it as the current language and tells
// the user whether every step succeeded (the language log holds the lines of each step). Unloading
// the window ends the program.
//
// The choice is checked when the focus leaves the list for Convert (Cancel, Help and the menus
// cause no check); only a choice that passed sets the FROM and TO codes, and a refused one leaves
// them as they were. Convert with no choice passed does nothing after the check for a running
// Word or Excel.
//
// The window is short while idle: the progress frame lies below the buttons, out of view, and
// comes into view, the buttons moving below it, while a switch runs.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace language {

class frmMain : public platform::forms::Form {
 public:
  explicit frmMain(platform::system::Process& process);

  platform::forms::Label& lblLanguageCurrent = Add<platform::forms::Label>("lblLanguageCurrent");
  platform::forms::TextBox& txtLanguageCurrent =
      Add<platform::forms::TextBox>("txtLanguageCurrent");
  platform::forms::Label& lblLanguages = Add<platform::forms::Label>("lblLanguages");
  platform::forms::ComboBox& cmbLanguages = Add<platform::forms::ComboBox>("cmbLanguages");
  platform::forms::CommandButton& cmdConvert = Add<platform::forms::CommandButton>("cmdConvert");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");
  platform::forms::Frame& fraProcessing = Add<platform::forms::Frame>("fraProcessing");
  platform::forms::Label& lblWordIntegration = Add<platform::forms::Label>("lblWordIntegration");
  platform::forms::Label& lblExcelintegration = Add<platform::forms::Label>("lblExcelintegration");
  // Element 0 Word, element 1 Excel.
  platform::forms::ControlArray<platform::forms::Image> imgProcess{*this, "imgProcess"};
  platform::forms::ProgressBar& prgGlossend = Add<platform::forms::ProgressBar>("prgGlossend");
  // The status pictures: 1 under way, 2 waiting, 3 done.
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");
  // Each menu is element 1 of a control array of its name.
  platform::forms::ControlArray<platform::forms::Menu> mnuFile{*this, "mnuFile"};
  platform::forms::ControlArray<platform::forms::Menu> mnuFileExit{*this, "mnuFileExit"};
  platform::forms::ControlArray<platform::forms::Menu> mnuView{*this, "mnuView"};
  platform::forms::ControlArray<platform::forms::Menu> mnuViewLogfile{*this, "mnuViewLogfile"};
  platform::forms::ControlArray<platform::forms::Menu> mnuHelp{*this, "mnuHelp"};
  platform::forms::ControlArray<platform::forms::Menu> mnuHelpAbout{*this, "mnuHelpAbout"};

  // Switches the captions of "WD" (Word) or "XL" (Excel) from one code to the other, as far as
  // the installed parts of the application reach, with a header line in the log first.
  void ProcessSelectedLanguage(const std::string& strApplication,
                               const std::string& strLanguageIDFrom,
                               const std::string& strLanguageIDTo);

 protected:
  void Form_Load() override;

 private:
  void DesignMenus();
  void SetCaptions();
  std::string text(long number);
  void cmbLanguages_Validate(bool& cancel);
  // Message 313 naming the library last checked; false.
  bool RefuseLibrary();
  void cmdConvert_Click();
  // The frame into view and the buttons below it (`direction` 1), or back (-1).
  void MoveFrame(int direction);
  // One Word template: checked (missing, read-only: a failure line each), then renamed.
  void TemplateStep(const std::string& folder, std::string_view fileName, const std::string& from,
                    const std::string& to);
  void SetPicture(int image, long picture);
};

}  // namespace language
