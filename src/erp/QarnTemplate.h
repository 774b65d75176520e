// Module `Qarn`: what the ERP keeps about a template as a whole (its header with the main table and
// the options, its registration, whether it writes data back), a table's description and
// permission, and the company. Each routine is one ERP procedure run through the per-call protocol
// (erp/QarnProtocol.h): a refusal (a non-empty message output) is shown unchanged and fails the
// routine; a bridge error is shown under text 501, any other under text 135.
//
// The routines read TemplateName and HostKind and write the header values of the designer context
// (model/DesignerContext.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::system {
class Process;
}

namespace erp::Qarn {

// A boolean as the ERP takes it: "1" for true, "2" for false (sent as the numbers 1 and 2).
std::string YesNoCode(bool flag);

// MappingManager.ReadTemplateHeader (138) with TemplateName and HostKind. On success sets
// MainTable, MainTableDescription, MultiDocument, LinkToSendToMenu and, in Excel, UseFromClient; in
// Word it also adds the main table's RootNode to the tree's roots. A refusal changes nothing and
// gives false; a bridge error is shown and gives false; any other error (an existing root key
// included) is raised as 513 with its description, and nothing is shown.
bool ReadTemplateHeader(platform::system::Process& process);

// MappingManager.RegisterTemplate (102); true unless the ERP refused (the refusal is shown).
bool RegisterNewTemplate(platform::system::Process& process, const std::string& templateName,
                         const std::string& description, const std::string& directory,
                         const std::string& table, std::int32_t hostKind, bool multiDocument);

// The three options the ERP keeps with a template's header.
struct TemplateOptions {
  bool MultiDocument = false;
  bool LinkToSendToMenu = false;
  bool UseFromClient = false;
};

// MappingManager.SaveTemplateOptions (110) with TemplateName, MainTable and the three options
// (UseFromClient too, in Word as well); true unless refused.
bool SaveTemplateOptions(platform::system::Process& process);
// The same with options that are not (yet) the designer context's: a dialog sends the user's
// choice and takes it over only once the ERP has accepted it.
bool SaveTemplateOptions(platform::system::Process& process, const TemplateOptions& options);

// TemplateManager.ConvertTemplate (102) in mode 1, on an object of its own: true exactly when the
// ERP answers "WriteTmpl" (the template writes data back to the ERP).
bool CheckTemplateConversion(platform::system::Process& process, const std::string& templateName);
// The same question, telling also whether the ERP answered: nothing when the check failed (its
// error has been shown), so that a caller can tell "does not write back" from "unknown".
std::optional<bool> AskTemplateConversion(platform::system::Process& process,
                                          const std::string& templateName);

// MappingManager.ReadTableDescription (125). The description is "Error" for a table the ERP does
// not know; the permission is 1 refused, 2 allowed after a warning. False when the read failed
// (the error was shown); the out-arguments then keep what was set before it, so a caller that
// decides on them must not trust them.
bool ReadTableDescription(platform::system::Process& process, const std::string& table,
                          std::string& description, std::int16_t& permission);

// MappingManager.ReadCompany (123), each in a call of its own; "" on an error.
std::string ReadCompanyNumber(platform::system::Process& process);
std::string ReadCompanyDescription(platform::system::Process& process);

}  // namespace erp::Qarn
