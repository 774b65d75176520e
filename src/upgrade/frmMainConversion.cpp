// The conversion behind Convert: the template rebuilt on the current base template.
//
// Files touched, in order: the numbered backup (made), the safety copy in the temporary folder
// (made), a work file beside the template (the base template's copy that takes the template's
// content, then written over the template and deleted), the safety copy (deleted), the log
// (appended). The template itself is only read until the finished work file replaces it in one
// step, so a conversion that fails anywhere leaves it as it was. Every copy is written aside and
// put in place whole, so a copy that fails (a full disk) leaves nothing under its name. What the
// run made for itself goes: a failed rebuild deletes its work file, and the safety copy is deleted
// once the template is known whole again, after a success or a restore that succeeded. The
// numbered backups stay.
//
// Word is started four times: for the base template's folder, for each of the two versions and
// for the rebuild; each instance is quit when its step ends.
#include <memory>

#include "common/OfficeApplications.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/forms/KeptClipboard.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"
#include "upgrade/ConversionLog.h"
#include "upgrade/CreateGUID.h"
#include "upgrade/RewendleState.h"
#include "upgrade/TempFolder.h"
#include "upgrade/TemplateRebuild.h"
#include "upgrade/frmMain.h"

namespace upgrade {

namespace forms = platform::forms;
namespace word = platform::word;
using platform::automation::AutomationError;
using platform::automation::PassOver;
using platform::automation::Replace;

namespace {

constexpr long kTextTitle = 101;
constexpr long kTextBaseMissing = 143;
constexpr long kTextBaseWithoutVersion = 144;
constexpr long kTextBaseMissingHint = 145;
constexpr long kTextTemplateWithoutVersion = 146;
constexpr long kTextTemplateOlder = 147;
constexpr long kTextSameVersion = 148;
constexpr long kTextTemplateNewer = 149;
constexpr long kTextConvertQuestion = 150;
constexpr long kTextBaseWithoutVersionQuestion = 152;
constexpr long kTextStarting = 165;
constexpr long kTextRebuilding = 166;
constexpr long kTextFinishing = 167;
constexpr long kTextDone = 168;
constexpr long kTextNoBackup = 176;
constexpr long kTextNoBackupName = 177;
constexpr long kTextConverted = 190;

constexpr const char* kBaseTemplateName = "Qarn Related Word Template - Base.dot";
constexpr const char* kVersionProperty = "Kelvane 5";
constexpr int kMaxBackups = 99;
constexpr const char* kParagraph = "\r\n\r\n";

// Each step of a procedure that goes on past its failures needs the instance a failed start left
// unset.
word::Application& Started(const std::shared_ptr<word::Application>& app) {
  if (!app) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  return *app;
}

}  // namespace

bool frmMain::ConvertTemplate(const std::string& strTemplate) {
  try {
    strTemplateBackup.clear();
    strTemplateBackupTemp.clear();
    // A template open in the user's Word would be saved over the rebuilt one when that Word
    // closes it: nothing is converted while Word runs.
    if (common::OfficeApplicationsRunning(process(), common::kWordApplication, kTextTitle))
      return false;
    ShowStatus(kTextStarting);
    ShowProgress(2);
    strBaseTemplate = GetBaseTemplate();
    if (!BaseTemplateOk(strBaseTemplate)) return false;
    lngTemplateVersion = TemplateVersion(strTemplate);
    if (!AskToConvert(strTemplate)) return false;
    // Named before any copy: without a temporary folder or a GUID the attempt stops here.
    const std::string safetyCopy = SafetyCopyName();
    if (chkBackup.Value() == forms::vbChecked && !TemplateBackup(strTemplate)) return false;
    machine().files().CopyFile(strTemplate, safetyCopy, true);
    // Only a whole safety copy may ever be put back over the template.
    strTemplateBackupTemp = safetyCopy;
    ShowStatus(kTextRebuilding);
    ShowProgress(30);
    Rebuild(strTemplate);
    ShowStatus(kTextFinishing);
    machine().files().DeleteFile(strTemplateBackupTemp);
    ShowProgress(90);
    WriteLogFile(strTemplate);
    ShowStatus(kTextDone);
    ShowProgress(100);
    forms::MsgBox(process(), Replace(text(kTextConverted), "%s", strTemplate), forms::vbOKOnly,
                  text(kTextTitle));
    return true;
  } catch (const AutomationError& error) {
    ShowError(error.description());
    return false;
  }
}

bool frmMain::AskToConvert(const std::string& strTemplate) {
  const std::int32_t t = lngTemplateVersion, b = lngBaseTemplateVersion;
  std::string prompt;
  if (t != 0 && t < b) {
    prompt = Replace(
        Replace(Replace(text(kTextTemplateOlder), "%s", strTemplate), "%l1", std::to_string(t)),
        "%l2", std::to_string(b));
  } else {
    // The other rows each state how the template stands, then ask the question with the base
    // template's version in it.
    const long lead = t == 0   ? kTextTemplateWithoutVersion
                      : t == b ? kTextSameVersion
                               : kTextTemplateNewer;
    prompt = Replace(text(lead), "%s", strTemplate) + kParagraph +
             Replace(text(kTextConvertQuestion), "%s", std::to_string(b));
  }
  return forms::MsgBox(process(), prompt, forms::vbYesNo, text(kTextTitle)) == forms::vbYes;
}

std::string frmMain::SafetyCopyName() {
  const std::string folder = modGeneral::GetTempFolder(machine());
  if (folder.empty()) platform::automation::Raise(platform::automation::err::kPathNotFound);
  const std::string guid = modCreateGUID::CreateGUID(machine());
  if (guid.empty()) platform::automation::Raise(platform::automation::err::kInvalidProcedureCall);
  return folder + guid;
}

void frmMain::Rebuild(const std::string& strTemplate) {
  const std::string guid = modCreateGUID::CreateGUID(machine());
  if (guid.empty()) platform::automation::Raise(platform::automation::err::kInvalidProcedureCall);
  // The content moves through the clipboard; what the user had there comes back afterwards, also
  // when the rebuild fails.
  forms::Clipboard clipboard(machine().clipboard());
  const forms::KeptClipboard kept = forms::KeepClipboard(clipboard);
  try {
    TemplateRebuild rebuild(machine(), strTemplate, strBaseTemplate,
                            TemplateRebuild::WorkFileName(strTemplate, guid));
    rebuild.CutContent();
    ShowProgress(50);
    rebuild.CopyBase();
    ShowProgress(60);
    rebuild.PasteContent();
    ShowProgress(80);
    rebuild.QuitWord();
    rebuild.ReplaceTemplate();
  } catch (...) {
    forms::PutBackClipboard(clipboard, kept);
    throw;
  }
  forms::PutBackClipboard(clipboard, kept);
}

std::string frmMain::GetBaseTemplate() {
  std::string folder;
  std::shared_ptr<word::Application> app;
  PassOver([&] { app = StartHiddenWord(machine()); });
  PassOver([&] { folder = Started(app).Options()->DefaultFilePath(word::wdUserTemplatesPath); });
  // An instance started by automation and only released would stay running, hidden.
  PassOver([&] { Started(app).Quit(); });
  if (!folder.ends_with('\\')) folder += '\\';
  return folder + kBaseTemplateName;
}

bool frmMain::BaseTemplateOk(const std::string& strTemplate) {
  try {
    if (!machine().files().FileExists(strTemplate)) {
      forms::MsgBox(process(),
                    Replace(text(kTextBaseMissing), "%s", strTemplate) + kParagraph +
                        text(kTextBaseMissingHint),
                    forms::vbCritical | forms::vbOKOnly, text(kTextTitle));
      return false;
    }
    lngBaseTemplateVersion = TemplateVersion(strTemplate);
    if (lngBaseTemplateVersion != 0) return true;
    return forms::MsgBox(process(),
                         Replace(text(kTextBaseWithoutVersion), "%s", strTemplate) + kParagraph +
                             text(kTextBaseWithoutVersionQuestion),
                         forms::vbYesNo, text(kTextTitle)) == forms::vbYes;
  } catch (const AutomationError& error) {
    ShowError(error.description());
    return false;
  }
}

std::int32_t frmMain::TemplateVersion(const std::string& strTemplate) {
  std::int32_t version = 0;
  std::shared_ptr<word::Application> app;
  PassOver([&] { app = StartHiddenWord(machine()); });
  PassOver([&] { Started(app).Documents()->Open(strTemplate); });
  PassOver([&] {
    const auto value =
        Started(app).ActiveDocument()->CustomDocumentProperties()->Item(kVersionProperty)->Value();
    version = platform::automation::CLng(value, machine().locale().Info());
  });
  PassOver([&] { Started(app).ActiveDocument()->Close(); });
  PassOver([&] { Started(app).Quit(); });
  return version;
}

bool frmMain::TemplateBackup(const std::string& strTemplate) {
  try {
    auto& files = machine().files();
    for (int n = 1; n <= kMaxBackups; ++n) {
      strTemplateBackup = strTemplate + ".bk" + std::to_string(n);
      if (files.FileExists(strTemplateBackup)) continue;
      files.CopyFile(strTemplate, strTemplateBackup, true);
      return true;
    }
    forms::MsgBox(process(), Replace(text(kTextNoBackupName), "%l", std::to_string(kMaxBackups)),
                  forms::vbCritical | forms::vbOKOnly, text(kTextTitle));
    return false;
  } catch (const AutomationError& error) {
    ShowError(error.description());
    return false;
  }
}

void frmMain::WriteLogFile(const std::string& strTemplate) {
  try {
    if (strTemplateBackup.empty()) strTemplateBackup = text(kTextNoBackup);
    const std::string now = platform::automation::CStr(
        platform::automation::Variant(machine().clock().Now()), machine().locale().Info());
    modGeneral::AppendConversionLogLine(
        process(), process().State<RewendleState>().LogFile,
        {now, strTemplate, lngTemplateVersion, lngBaseTemplateVersion, strTemplateBackup});
  } catch (const AutomationError& error) {
    ShowError(error.description());
  }
}

void frmMain::RestoreBackup(const std::string& strTemplate) {
  try {
    auto& files = machine().files();
    if (strTemplateBackupTemp.empty() || !files.FileExists(strTemplateBackupTemp)) return;
    const std::string saved = files.ReadFile(strTemplateBackupTemp);
    // The template is replaced whole, so a restore that fails half-way cannot leave it cut short.
    // A template the failed attempt never replaced is not written again (on a full disk that
    // write would fail, and the copy would stay for nothing).
    if (!files.FileExists(strTemplate) || files.ReadFile(strTemplate) != saved)
      files.WriteFile(strTemplate, saved);
    // The template is whole again: the copy made for this moment has done its work.
    files.DeleteFile(strTemplateBackupTemp);
  } catch (const AutomationError& error) {
    ShowError(error.description());
  }
}

void frmMain::ShowStatus(long textNumber) {
  staConversion.Panels()(1).SetText(text(textNumber));
}

void frmMain::ShowProgress(long progress) {
  prgConversion.SetValue(progress);
}

void frmMain::ShowError(const std::string& description) {
  forms::MsgBox(process(), description, forms::vbCritical | forms::vbOKOnly, text(kTextTitle));
}

}  // namespace upgrade
