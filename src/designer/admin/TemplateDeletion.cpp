/*
 * Deletes a template in the ERP, and for an unpublished one also its file, inside one
 * TemplateManager routine. DeleteTemplate picks the branch. DeleteWithFile moves the file aside
 * before DeleteInErp, then deletes it or moves it back by the ERP's answer. SetAside picks the
 * free name. Errors are caught once, at the end, where the pointer is restored and the error
 * shown.
 */
#include "designer/admin/TemplateDeletion.h"

#include "common/TextLoader.h"
#include "erp/BridgeErrors.h"
#include "erp/QarnProtocol.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::CStr;

namespace {

constexpr long kDeleteTemplate = 128;
constexpr long kTextNoFile = 473;
constexpr long kTextDeleted = 472;
constexpr long kTextBridgeErrorTitle = 501;

// The ERP's answer: "" when it deleted the template.
std::string DeleteInErp(erp::QarnCall& call, const std::string& name) {
  call.Call(kDeleteTemplate, {name});
  return CStr(call.Output("getErrMessDel"));
}

// A free name beside the file, in the same folder, so that putting it back is a rename.
std::string SetAside(platform::system::FileSystem& files, const std::string& folder,
                     const std::string& name) {
  std::string aside = platform::system::JoinPath(folder, name + ".deleting");
  // Tries "name.deleting", then "name.deleting2", "name.deleting3" and on, until no file has that
  // name; folders are not checked.
  for (int n = 2; files.FileExists(aside); ++n)
    aside = platform::system::JoinPath(folder, name + ".deleting" + std::to_string(n));
  return aside;
}

// The ERP deletion of an unpublished template whose file is there: the file set aside first and
// gone only once the ERP accepted; put back on a refusal or an error.
std::string DeleteWithFile(erp::QarnCall& call, platform::system::FileSystem& files,
                           const TemplateToDelete& target, const std::string& path) {
  const std::string aside = SetAside(files, target.folder, target.name);
  files.MoveFile(path, aside);
  std::string message;
  try {
    message = DeleteInErp(call, target.name);
    if (message.empty()) {
      files.DeleteFile(aside);
      return message;
    }
  } catch (const AutomationError&) {
    // An error in the ERP call moves the file back first, then goes on to DeleteTemplate's catch.
    files.MoveFile(aside, path);
    throw;
  }
  files.MoveFile(aside, path);
  return message;
}

}  // namespace

DeletionEnd DeleteTemplate(platform::system::Process& process, const TemplateToDelete& target,
                           const std::string& caption) {
  auto& screen = forms::ScreenOf(process);
  screen.SetMousePointer(forms::vbHourglass);
  // With closingReset false the object is released without a reset; raiseErrors sends errors to
  // the catch below.
  const erp::QarnVariation variation{
      .managerClass = platform::bridge::ProcedureClass::TemplateManager,
      .ownObject = true,
      .closingReset = false,
      .raiseErrors = true};
  DeletionEnd end = DeletionEnd::Reported;
  try {
    erp::RunQarnRoutine(process, variation, [&](erp::QarnCall& call) {
      std::string message;
      if (target.published) {
        message = DeleteInErp(call, target.name);
      } else {
        auto& files = process.machine().files();
        const std::string path = platform::system::JoinOutsideName(target.folder, target.name);
        if (files.FileExists(path)) {
          message = DeleteWithFile(call, files, target, path);
        } else if (forms::MsgBox(process, common::GetResourceString(process, kTextNoFile),
                                 forms::vbOKCancel) == forms::vbOK) {
          message = DeleteInErp(call, target.name);
        } else {
          screen.SetMousePointer(forms::vbDefault);
          // Returning true with end set to Cancelled skips the report; the other branches keep end
          // at Reported.
          end = DeletionEnd::Cancelled;
          return true;
        }
      }
      // A refusal text is shown instead of text 472, under the same caption.
      forms::MsgBox(process,
                    message.empty() ? common::GetResourceString(process, kTextDeleted) : message,
                    forms::vbOKOnly, caption);
      return true;
    });
  } catch (const AutomationError& error) {
    screen.SetMousePointer(forms::vbDefault);
    forms::MsgBox(process, error.description(), forms::vbOKOnly,
                  erp::IsBridgeError(error)
                      ? common::GetResourceString(process, kTextBridgeErrorTitle)
                      : caption);
    return DeletionEnd::Failed;
  }
  return end;
}

}  // namespace designer::admin
