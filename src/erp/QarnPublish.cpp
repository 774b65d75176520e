/*
 * Runs the template publication routines, each on a TemplateManager of its own built by
 * OwnTemplateManager with the caller's error title. Each body makes one call and reads its outputs
 * by name. SetSessionAvailabilities instead runs one call per session through RunQarnSeries on a
 * single object.
 */
#include "erp/QarnPublish.h"

#include "erp/QarnProtocol.h"
#include "erp/QarnTemplate.h"
#include "platform/automation/Conversions.h"

namespace erp::Qarn {

using platform::automation::CStr;
using platform::automation::Variant;

namespace {

// TemplateManager
constexpr long kReadTemplateDescription = 107;
constexpr long kPublishTemplate = 109;
constexpr long kSetSessionAvailability = 121;
constexpr long kReadTemplateSessions = 145;

// The other variation fields keep their defaults: set-up and closing reset both run, and errors
// are shown rather than raised.
QarnVariation OwnTemplateManager(long errorTitle) {
  return {.managerClass = platform::bridge::ProcedureClass::TemplateManager,
          .ownObject = true,
          .otherErrorTitle = errorTitle};
}

}  // namespace

std::optional<std::string> ReadTemplateDescription(platform::system::Process& process,
                                                   const std::string& templateName,
                                                   long errorTitle) {
  std::string description;
  const bool read = RunQarnRoutine(process, OwnTemplateManager(errorTitle), [&](QarnCall& call) {
    call.Call(kReadTemplateDescription, {Variant(templateName)});
    description = CStr(call.Output("getOtemplatedescription"));
    return true;
  });
  // nullopt separates a failed read from a description the ERP returned empty.
  if (!read) return std::nullopt;
  return description;
}

bool PublishTemplate(platform::system::Process& process, const std::string& templateName,
                     const std::string& description, long errorTitle) {
  return RunQarnRoutine(process, OwnTemplateManager(errorTitle), [&](QarnCall& call) {
    call.Call(kPublishTemplate, {Variant(templateName), Variant(description)});
    // The remark is read only when there is no refusal, and at most one box is shown. The body
    // returns true either way, so a refusal does not fail the routine.
    if (!call.Refused(call.Output("getOermesspublish")))
      call.Refused(call.Output("getOmesspublish"));
    return true;
  });
}

bool ReadTemplateSessions(platform::system::Process& process, const std::string& templateName,
                          std::vector<std::string>& texts, long errorTitle) {
  return RunQarnRoutine(process, OwnTemplateManager(errorTitle), [&](QarnCall& call) {
    call.Call(kReadTemplateSessions, {Variant(templateName)});
    auto list = call.Table("getQarnsessionsarray");
    // A count above 32,767 raises here. The routine shows the error and texts keeps whatever was
    // pushed before it.
    const std::int16_t count = list.Size("sizeString");
    for (std::int16_t i = 0; i < count; ++i) texts.push_back(CStr(list.At("getStringAt", i)));
    return true;
  });
}

bool SetSessionAvailabilities(platform::system::Process& process, const std::string& templateName,
                              const std::vector<SessionAvailability>& sessions, long errorTitle) {
  // The result is false only when the object's set-up failed. A refused or failing session does
  // not change it.
  return RunQarnSeries(
      process, OwnTemplateManager(errorTitle), sessions.size(), [&](QarnCall& call, std::size_t i) {
        call.Call(kSetSessionAvailability, {Variant(templateName), Variant(sessions[i].session),
                                            Variant(YesNoCode(sessions[i].available))});
        call.Refused(call.Output("getOermessessions"));
      });
}

}  // namespace erp::Qarn
