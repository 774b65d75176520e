/*
 * The language switch's main window. It shows the current interface language read from the
 * registry and lets the user pick another. Validate on the combo box turns both names into codes,
 * checks both libraries and stores FromCode and ToCode in GlossendState. Convert runs only when
 * both codes are set: it calls ProcessSelectedLanguage for "WD" and then "XL", stores the new code
 * and reports the outcome. Along the way it steps the progress bar up to 100 and moves each
 * application's picture from waiting to under way to done.
 */
#include "language/frmMain.h"

#include "common/DialogFont.h"
#include "common/HelpFile.h"
#include "common/ProgramMenus.h"
#include "common/RegistryValues.h"
#include "common/TextLoader.h"
#include "language/GlossendState.h"
#include "language/GlossendTexts.h"
#include "language/GlossendWindows.h"
#include "language/InstalledComponents.h"
#include "language/LanguageLog.h"
#include "language/LanguageTable.h"
#include "language/OfficeApplications.h"
#include "language/ProcessExcel.h"
#include "language/ProcessWord.h"
#include "language/TemplateFiles.h"
#include "language/TemplateFolders.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/system/Machine.h"

namespace language {

namespace forms = platform::forms;
using platform::automation::Variant;

namespace {

constexpr long kTextCancel = 111;
constexpr long kTextHelp = 113;
constexpr long kTextView = 124;
constexpr long kTextLogFile = 125;
constexpr long kTextFile = 126;
constexpr long kTextExit = 127;
constexpr long kTextConvert = 138;
constexpr long kTextReinstall = 145;
constexpr long kTextFileNotFound = 140;
constexpr long kTextFileReadOnly = 141;
constexpr long kTextAbout = 302;
constexpr long kTextLanguages = 310;
constexpr long kTextCurrentLanguage = 311;
constexpr long kTextNoCurrentLanguage = 312;
constexpr long kTextNoLibrary = 313;
constexpr long kTextNoChoice = 314;
constexpr long kTextProcessing = 340;
constexpr long kTextNotInstalled = 345;
constexpr long kTextSwitched = 348;
constexpr long kTextSwitchedWithFailures = 349;
// The sixteen language names are texts 400 to 415, the same numbers the language table uses.
constexpr long kFirstLanguageName = 400;
constexpr long kLanguageNames = 16;

constexpr long kHelpContext = 91;
constexpr std::string_view kOfficeLanguageValue = "UILANGUAGE OFFICE";
constexpr const char* kLineBreak = "\r\n";

constexpr long kPictureUnderWay = 1;
constexpr long kPictureWaiting = 2;
constexpr long kPictureDone = 3;

}  // namespace

// Lays out the dialog and wires its events. The captions are set later, in Form_Load, from the
// user's interface-language texts.
frmMain::frmMain(platform::system::Process& process) : Form(process, "frmMain") {
  SetCaption("Language Switch");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetClientSize(4815, 4110);
  lblLanguageCurrent.Move(120, 120, 4575, 255);
  txtLanguageCurrent.Move(120, 375, 4575, 285);
  txtLanguageCurrent.SetEnabled(false);
  lblLanguages.Move(120, 780, 4575, 255);
  cmbLanguages.Move(120, 1035, 4575, 315);
  cmbLanguages.SetStyle(forms::vbComboDropdownList);
  cmbLanguages.SetSorted(true);
  cmbLanguages.SetTabIndex(0);  // the user chooses first
  cmdConvert.Move(960, 1560, 1215, 375);
  cmdCancel.Move(2280, 1560, 1215, 375);
  cmdCancel.SetCancel(true);
  // Cancel and Help do not cause the combo box's Validate to run, so they work without a valid
  // choice.
  cmdCancel.SetCausesValidation(false);
  cmdHelp.Move(3600, 1560, 1215, 375);
  cmdHelp.SetCausesValidation(false);
  fraProcessing.Move(120, 2160, 4575, 1830);
  lblWordIntegration.Move(720, 2520, 3855, 495);
  lblExcelintegration.Move(720, 3060, 3855, 495);
  imgProcess.Add(0).Move(240, 2520, 240, 240);
  imgProcess.Add(1).Move(240, 3060, 240, 240);
  prgGlossend.Move(240, 3600, 4335, 240);
  prgGlossend.SetMin(0);
  prgGlossend.SetMax(100);
  // The pictures are added in order, so ListImages indexes 1, 2 and 3 match kPictureUnderWay,
  // kPictureWaiting and kPictureDone.
  for (long picture : {kPictureUnderWay, kPictureWaiting, kPictureDone})
    ImageList1.ListImages().Add(std::nullopt, "", "ImageList1:" + std::to_string(picture));
  DesignMenus();

  On(cmbLanguages.Validate, &frmMain::cmbLanguages_Validate);
  On(cmdConvert.Click, &frmMain::cmdConvert_Click);
  cmdCancel.Click = [this] { Unload(); };
  // Help sends F1, so it shows the same help as the key does, under the context set in Form_Load.
  cmdHelp.Click = [this] { machine().windows().SendKeys("{F1}"); };
}

void frmMain::DesignMenus() {
  common::DesignProgramMenus(
      *this, {mnuFile, mnuFileExit, mnuView, mnuViewLogfile, mnuHelp, mnuHelpAbout},
      {LanguageLogLayout(), [this] { return process().State<GlossendState>().LogFile; },
       kAboutProgramText});
}

// A text of the user's interface language, looked up by its number.
std::string frmMain::text(long number) {
  return common::GetResourceString(process(), number);
}

void frmMain::Form_Load() {
  common::ApplyDialogFont(*this);
  SetCaptions();
  // Only names with a non-empty text are offered. The combo box sorts them, so their order is not
  // the table's.
  for (long n = 1; n <= kLanguageNames; ++n)
    if (std::string name = text(kFirstLanguageName - 1 + n); !name.empty())
      cmbLanguages.AddItem(std::move(name));
  common::SetHelpFile(process());
  SetHelpContextID(kHelpContext);
  auto& state = process().State<GlossendState>();
  state.LogFile = modGeneral::LogFilePath(process());
  txtLanguageCurrent.SetText("");
  // The current code is read from the "UILANGUAGE OFFICE" value under the product key, with ""
  // when the value is missing.
  state.CurrentCode = platform::automation::CStr(
      common::GetRegistryValue(machine(), common::HKEY_CURRENT_USER, common::kProductKey,
                               kOfficeLanguageValue, common::kRegSz, Variant("")));
  // With no current code, the user is told to reinstall and the process is ended.
  if (state.CurrentCode.empty()) {
    forms::MsgBox(process(), text(kTextNoCurrentLanguage) + kLineBreak + text(kTextReinstall),
                  forms::vbCritical | forms::vbOKOnly, text(kTextTitle));
    process().End();
  }
  txtLanguageCurrent.SetText(modGeneral::LanguageNameFromCode(process(), state.CurrentCode));
  // Shrinks the form so the processing frame stays out of sight until Convert calls MoveFrame(1).
  SetHeight(Height() - (fraProcessing.Height() + 250));
}

void frmMain::SetCaptions() {
  SetCaption(text(kTextTitle));
  lblLanguageCurrent.SetCaption(text(kTextCurrentLanguage));
  lblLanguages.SetCaption(text(kTextLanguages));
  cmdConvert.SetCaption(text(kTextConvert));
  cmdCancel.SetCaption(text(kTextCancel));
  cmdHelp.SetCaption(text(kTextHelp));
  fraProcessing.SetCaption(text(kTextProcessing));
  lblWordIntegration.SetCaption(text(kTextWordIntegration));
  lblExcelintegration.SetCaption(text(kTextExcelIntegration));
  mnuFile(1).SetCaption(text(kTextFile));
  mnuFileExit(1).SetCaption(text(kTextExit));
  mnuView(1).SetCaption(text(kTextView));
  mnuViewLogfile(1).SetCaption(text(kTextLogFile));
  mnuHelp(1).SetCaption(text(kTextHelp));
  mnuHelpAbout(1).SetCaption(text(kTextAbout));
}

// Always answers false, so "exists || RefuseLibrary()" shows its message only when the library is
// missing and still yields false.
bool frmMain::RefuseLibrary() {
  forms::MsgBox(process(),
                platform::automation::Replace(text(kTextNoLibrary), "%s",
                                              process().State<GlossendState>().LanguageLibraryName),
                forms::vbOKOnly, text(kTextTitle));
  return false;
}

void frmMain::cmbLanguages_Validate(bool& cancel) {
  auto& state = process().State<GlossendState>();
  const auto checked = [&](const std::string& code) {
    // The library name is set before the check so RefuseLibrary's message names the library being
    // checked; for example, code "20" gives "reszdl20.dll".
    state.LanguageLibraryName = "reszdl" + code + ".dll";
    return modGeneral::LanguageDllExists(process(), code) || RefuseLibrary();
  };
  if (cmbLanguages.Text().empty()) {
    forms::MsgBox(process(), text(kTextNoChoice), forms::vbOKOnly, text(kTextTitle));
    cancel = true;
    return;
  }
  // The FROM code is found from the displayed current name. A current code whose name is not in
  // the table therefore gives "", whose library check fails.
  const std::string from = modGeneral::LanguageCodeFromName(process(), txtLanguageCurrent.Text());
  if (!checked(from)) {
    cancel = true;
    return;
  }
  std::string to = modGeneral::LanguageCodeFromName(process(), cmbLanguages.Text());
  if (to.empty()) to = "??";
  if (!checked(to)) {
    cancel = true;
    return;
  }
  // The codes are stored only when every check passes; a cancelled validation leaves the previous
  // codes in place.
  state.FromCode = from;
  state.ToCode = to;
}

// Image 0 belongs to Word and image 1 to Excel; the picture number is a ListImages index.
void frmMain::SetPicture(int image, long picture) {
  imgProcess(image).SetPicture(ImageList1.ListImages().Item(picture).Picture());
}

// A direction of 1 opens the processing area and -1 closes it. The frame moves up by the Convert
// button's height plus 100. The buttons move down, and the form grows, by the frame's height plus
// 300.
void frmMain::MoveFrame(int direction) {
  const long frameStep = cmdConvert.Height() + 100;
  const long buttonStep = fraProcessing.Height() + 300;
  fraProcessing.SetTop(fraProcessing.Top() - direction * frameStep);
  for (forms::CommandButton* button : {&cmdCancel, &cmdHelp, &cmdConvert})
    button->SetTop(button->Top() + direction * buttonStep);
  SetHeight(Height() + direction * buttonStep);
}

void frmMain::cmdConvert_Click() {
  if (modGeneral::OfficeApplicationsRunning(process())) return;
  auto& state = process().State<GlossendState>();
  // Both codes are set only by a Validate that passed. Without them, Convert does nothing but
  // re-enable Cancel.
  if (!state.FromCode.empty() && !state.ToCode.empty()) {
    cmdCancel.SetEnabled(false);
    SetPicture(0, kPictureWaiting);
    SetPicture(1, kPictureWaiting);
    // Failed starts false for this run. If it is true at the end, the summary uses text 349
    // instead of 348.
    state.Failed = false;
    prgGlossend.SetValue(0);
    state.FromName = modGeneral::LanguageNameFromCode(process(), state.FromCode);
    state.ToName = modGeneral::LanguageNameFromCode(process(), state.ToCode);
    MoveFrame(1);
    const std::string from = state.FromCode;
    const std::string to = state.ToCode;
    ProcessSelectedLanguage("WD", from, to);
    ProcessSelectedLanguage("XL", from, to);
    // The new code is stored even when some renames failed, and the window then shows the TO name
    // as current.
    common::SetRegistryValue(machine(), common::HKEY_CURRENT_USER, common::kProductKey,
                             kOfficeLanguageValue, common::kRegSz, Variant(to));
    txtLanguageCurrent.SetText(state.ToName);
    cmbLanguages.SetFocus();
    prgGlossend.SetValue(100);
    // Text 348 or 349, with "%s1" replaced by the FROM name and "%s2" by the TO name.
    const std::string message = platform::automation::Replace(
        platform::automation::Replace(
            text(state.Failed ? kTextSwitchedWithFailures : kTextSwitched), "%s1", state.FromName),
        "%s2", state.ToName);
    forms::MsgBox(process(), message, forms::vbOKOnly, text(kTextTitle));
    MoveFrame(-1);
  }
  cmdCancel.SetEnabled(true);
}

void frmMain::ProcessSelectedLanguage(const std::string& strApplication,
                                      const std::string& strLanguageIDFrom,
                                      const std::string& strLanguageIDTo) {
  auto& state = process().State<GlossendState>();
  const bool word = strApplication == "WD";
  // Sets DesignerInstalled and EndUserInstalled in the state for this application; the checks
  // below read them.
  modGeneral::DetermineInstalledComponents(process(), strApplication);
  // With neither part installed, the application's label gains a second line saying so, and
  // nothing is logged or processed for it.
  if (!state.DesignerInstalled && !state.EndUserInstalled) {
    (word ? lblWordIntegration : lblExcelintegration)
        .SetCaption(text(word ? kTextWordIntegration : kTextExcelIntegration) + kLineBreak +
                    text(kTextNotInstalled));
    return;
  }
  // One log header line per application: the current time, the application's text, and the FROM
  // and TO names.
  const auto header = [&](long application) {
    const std::string now =
        platform::automation::CStr(Variant(machine().clock().Now()), machine().locale().Info());
    modGeneral::WriteLogLine(process(), now, text(application), state.FromName, state.ToName, "",
                             "");
  };
  if (word) {
    SetPicture(0, kPictureUnderWay);
    header(kTextWordIntegration);
    // Word's templates are renamed only when the designer part is installed. An end-user-only Word
    // gets just its header line and the done picture.
    if (state.DesignerInstalled) {
      modGeneral::DetermineTemplateFolders(process(), "WD");
      TemplateStep(state.WordStartupFolder, modProcessWord::kNewTemplate, strLanguageIDFrom,
                   strLanguageIDTo);
      prgGlossend.SetValue(25);
      TemplateStep(state.WordUserTemplatesFolder, modProcessWord::kBaseTemplate, strLanguageIDFrom,
                   strLanguageIDTo);
      prgGlossend.SetValue(40);
    }
    SetPicture(0, kPictureDone);
  }
  prgGlossend.SetValue(50);
  // The Word call stops here; the Excel part runs only on the "XL" call.
  if (word) return;
  SetPicture(1, kPictureUnderWay);
  header(kTextExcelIntegration);
  modGeneral::DetermineTemplateFolders(process(), "XL");
  const std::string workbook(modProcessExcel::kBaseWorkbook);
  // Excel is processed for end users and designers alike; the designer flag only adds the designer
  // steps.
  if (modGeneral::TemplateFileExists(process(), state.ProgramFolder + workbook))
    modProcessExcel::ProcessExcel(process(), state.ProgramFolder, workbook, state.DesignerInstalled,
                                  strLanguageIDFrom, strLanguageIDTo);
  else
    modGeneral::WriteLogLine(process(), "", "", "", "", workbook, text(kTextFileNotFound));
  prgGlossend.SetValue(90);
  SetPicture(1, kPictureDone);
}

void frmMain::TemplateStep(const std::string& folder, std::string_view fileName,
                           const std::string& from, const std::string& to) {
  const std::string name(fileName);
  // A Word that could not tell its folders leaves them empty: the bare name would be looked for
  // in the current folder, so the template counts as missing.
  if (folder.empty() || !modGeneral::TemplateFileExists(process(), folder + name)) {
    modGeneral::WriteLogLine(process(), "", "", "", "", name, text(kTextFileNotFound));
    return;
  }
  // A read-only template is logged with text 141 and not opened, because Word quits by saving the
  // template.
  if (modGeneral::TemplateFileReadOnly(process(), folder + name)) {
    modGeneral::WriteLogLine(process(), "", "", "", "", name, text(kTextFileReadOnly));
    return;
  }
  modProcessWord::ProcessWordTemplate(process(), folder, name, from, to);
}

}  // namespace language
