// What the ERP keeps about a template's publication: the description it is offered under, the
// publication itself, and the ERP sessions that offer it. Each routine runs on a TemplateManager of
// its own through the per-call protocol (erp/QarnProtocol.h); errors are shown as the protocol
// shows them, a bridge error under text 501, any other under the calling dialog's caption text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::system {
class Process;
}

namespace erp::Qarn {

// TemplateManager.ReadTemplateDescription (107): the description the ERP holds for the template;
// nothing when the read failed (the error shown). It has no message output.
std::optional<std::string> ReadTemplateDescription(platform::system::Process& process,
                                                   const std::string& templateName,
                                                   long errorTitle);

// TemplateManager.PublishTemplate (109). The ERP's refusal (getOermesspublish) or, without one, its
// remark (getOmesspublish) is shown unchanged; either way the ERP has answered and the result is
// true. False only when the call failed (the error shown).
bool PublishTemplate(platform::system::Process& process, const std::string& templateName,
                     const std::string& description, long errorTitle);

// TemplateManager.ReadTemplateSessions (145): the flat list of texts, five per session (flag,
// code and three texts to show). What was read before an error stays in `texts`; false on an
// error (shown).
bool ReadTemplateSessions(platform::system::Process& process, const std::string& templateName,
                          std::vector<std::string>& texts, long errorTitle);

struct SessionAvailability {
  std::string session;
  bool available = false;
};

// TemplateManager.SetSessionAvailability (121) once per session in order, on one object: "1" for
// available, "2" for not. A message of the ERP for a session is shown and the next session
// follows; a failing session call is passed over. False when the object could not be set up (the
// error shown, nothing sent).
bool SetSessionAvailabilities(platform::system::Process& process, const std::string& templateName,
                              const std::vector<SessionAvailability>& sessions, long errorTitle);

}  // namespace erp::Qarn
