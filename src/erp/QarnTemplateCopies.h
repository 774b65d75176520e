// The ERP's work on a template's file: a copy under a new name in a folder of the user's, and the
// return of a published template's file into a folder when it is taken out of publication. Each
// runs on a TemplateManager of its own through the per-call protocol (erp/QarnProtocol.h), but
// without the closing reset: the object is released as the ERP leaves it. Errors are shown as the
// protocol shows them, a bridge error under text 501, any other under the calling dialog's
// caption text.
#pragma once

#include <optional>
#include <string>

namespace platform::system {
class Process;
}

namespace erp::Qarn {

// TemplateManager.CopyTemplate (138): the template, the new description, the target folder and the
// new name. The ERP's message (errMessCopy, "" when it copied), shown by the caller; nothing when
// the call failed (the error shown).
std::optional<std::string> CopyTemplate(platform::system::Process& process,
                                        const std::string& templateName,
                                        const std::string& newDescription,
                                        const std::string& folder, const std::string& newName,
                                        long errorTitle);

// TemplateManager.UnpublishTemplate (123): the template and the folder its file goes to. The
// ERP's message (errMessUnpub, "" when it unpublished), shown by the caller; nothing when the call
// failed (the error shown).
std::optional<std::string> UnpublishTemplate(platform::system::Process& process,
                                             const std::string& templateName,
                                             const std::string& folder, long errorTitle);

}  // namespace erp::Qarn
