/*
 * Both routines are thin wrappers over MessageOf, which runs one TemplateManager procedure on an
 * object of its own, with the closing reset turned off and the caller's caption text as the title
 * for non-bridge errors, and returns the named message output. The optional keeps a failed call
 * (nothing) apart from the ERP's answer, where "" means the work was done and any other text is a
 * message the caller shows.
 */
#include "erp/QarnTemplateCopies.h"

#include <vector>

#include "erp/QarnProtocol.h"
#include "platform/automation/Conversions.h"

namespace erp::Qarn {

using platform::automation::CStr;
using platform::automation::Variant;

namespace {

// TemplateManager
constexpr long kUnpublishTemplate = 123;
constexpr long kCopyTemplate = 138;

// One call whose only output is a message, read as it comes.
std::optional<std::string> MessageOf(platform::system::Process& process, long dispatchId,
                                     std::vector<Variant> args, const char* messageMember,
                                     long errorTitle) {
  // The message is read only inside the routine and returned only when it answered, so a failed
  // call never returns a stale "".
  std::string message;
  const QarnVariation variation{.managerClass = platform::bridge::ProcedureClass::TemplateManager,
                                .ownObject = true,
                                .closingReset = false,
                                .otherErrorTitle = errorTitle};
  const bool answered = RunQarnRoutine(process, variation, [&](QarnCall& call) {
    // `args` is moved because this call is its only use.
    call.Call(dispatchId, std::move(args));
    message = CStr(call.Output(messageMember));
    return true;
  });
  if (!answered) return std::nullopt;
  return message;
}

}  // namespace

std::optional<std::string> CopyTemplate(platform::system::Process& process,
                                        const std::string& templateName,
                                        const std::string& newDescription,
                                        const std::string& folder, const std::string& newName,
                                        long errorTitle) {
  // The argument order is template, new description, folder, new name; the simulated handler reads
  // Text(0) to Text(3) in that order.
  return MessageOf(
      process, kCopyTemplate,
      {Variant(templateName), Variant(newDescription), Variant(folder), Variant(newName)},
      "errMessCopy", errorTitle);
}

std::optional<std::string> UnpublishTemplate(platform::system::Process& process,
                                             const std::string& templateName,
                                             const std::string& folder, long errorTitle) {
  // The template comes first and then the folder, matching Text(0) and Text(1) of the simulated
  // handler.
  return MessageOf(process, kUnpublishTemplate, {Variant(templateName), Variant(folder)},
                   "errMessUnpub", errorTitle);
}

}  // namespace erp::Qarn
