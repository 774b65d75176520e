/*
 * Runs each template-level ERP procedure through RunQarnRoutine: the lambda makes one Call with
 * arguments taken from the designer context or the parameters, then reads named outputs. Routines
 * that can be refused check the message output with Refused and return false from the lambda,
 * while plain reads return true. ReadTemplateHeader writes what it reads back into the
 * DesignerContext and, in Word, into the tree. Both SaveTemplateOptions overloads end in the
 * second one, so the ERP is called the same way whether the options come from the context or from
 * a dialog.
 */
#include "erp/QarnTemplate.h"

#include <memory>

#include "erp/QarnProtocol.h"
#include "model/DesignerContext.h"
#include "model/Tree.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Process.h"

namespace erp::Qarn {

using platform::automation::CBool;
using platform::automation::CInt;
using platform::automation::CLng;
using platform::automation::CStr;
using platform::automation::Variant;

namespace {

// MappingManager
constexpr long kRegisterTemplate = 102;
constexpr long kSaveTemplateOptions = 110;
constexpr long kReadCompany = 123;
constexpr long kReadTableDescription = 125;
constexpr long kReadTemplateHeader = 138;
// TemplateManager
constexpr long kConvertTemplate = 102;
constexpr std::int32_t kConvertAskOnly = 1;

// YesNoCode gives the text "1" or "2"; CLng turns it into a number, so true is sent as 1 and false
// as 2, and the codes cannot drift apart from YesNoCode.
Variant Flag(bool flag) {
  return Variant(CLng(Variant(YesNoCode(flag))));
}

// The procedure always takes one empty text argument, and `output` picks which of its answers is
// kept. `value` stays "" when the routine fails before the assignment, which gives the "" on error
// that the header states.
std::string ReadCompany(platform::system::Process& process, const QarnVariation& variation,
                        std::string_view output) {
  std::string value;
  RunQarnRoutine(process, variation, [&](QarnCall& call) {
    call.Call(kReadCompany, {Variant("")});
    value = CStr(call.Output(output));
    return true;
  });
  return value;
}

}  // namespace

std::string YesNoCode(bool flag) {
  return flag ? "1" : "2";
}

bool ReadTemplateHeader(platform::system::Process& process) {
  auto& context = process.State<model::DesignerContext>();
  // raiseOtherErrors lets a non-bridge error reach the caller raised instead of shown.
  return RunQarnRoutine(process, {.raiseOtherErrors = true}, [&](QarnCall& call) {
    call.Call(kReadTemplateHeader,
              {Variant(context.TemplateName), Variant(std::int32_t{context.HostKind})});
    // The refusal check comes before any assignment, so a refused read leaves every context field
    // as it was.
    if (call.Refused(call.Output("getOermes"))) return false;
    context.MainTable = CStr(call.Output("getOqarntable"));
    context.MainTableDescription = CStr(call.Output("getOqarntabledescription"));
    context.MultiDocument = CBool(call.Output("getOmultidocument"));
    context.LinkToSendToMenu = CBool(call.Output("getOlinktosendtomenu"));
    // Only Excel reads this output; in any other host UseFromClient keeps its earlier value.
    if (context.HostKind == model::kExcel)
      context.UseFromClient = CBool(call.Output("getOusefromclient"));
    // This must come after MainTable is set: the root node copies it and is registered under it as
    // key, so an existing key fails here.
    if (context.HostKind == model::kWord) {
      auto root = std::make_shared<model::RootNode>();
      root->QarnTable = context.MainTable;
      root->Description = context.MainTableDescription;
      process.State<model::Tree>().AddRootNode(root, context.MainTable);
    }
    return true;
  });
}

bool RegisterNewTemplate(platform::system::Process& process, const std::string& templateName,
                         const std::string& description, const std::string& directory,
                         const std::string& table, std::int32_t hostKind, bool multiDocument) {
  return RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kRegisterTemplate, {Variant(templateName), Variant(description), Variant(directory),
                                  Variant(table), Variant(hostKind), Flag(multiDocument)});
    // The routine succeeds exactly when the getOmess output is not a refusal.
    return !call.Refused(call.Output("getOmess"));
  });
}

bool SaveTemplateOptions(platform::system::Process& process) {
  const auto& context = process.State<model::DesignerContext>();
  // The current context flags are copied, so both overloads make one and the same procedure call.
  return SaveTemplateOptions(process, {.MultiDocument = context.MultiDocument,
                                       .LinkToSendToMenu = context.LinkToSendToMenu,
                                       .UseFromClient = context.UseFromClient});
}

bool SaveTemplateOptions(platform::system::Process& process, const TemplateOptions& options) {
  const auto& context = process.State<model::DesignerContext>();
  return RunQarnRoutine(process, {}, [&](QarnCall& call) {
    // The template name and main table always come from the context, even when the options come
    // from a dialog.
    call.Call(kSaveTemplateOptions, {Variant(context.TemplateName), Variant(context.MainTable),
                                     Flag(options.MultiDocument), Flag(options.LinkToSendToMenu),
                                     Flag(options.UseFromClient)});
    return !call.Refused(call.Output("getOsavermes"));
  });
}

bool CheckTemplateConversion(platform::system::Process& process, const std::string& templateName) {
  // value_or(false) counts a failed check as "does not write back", so the difference between "no"
  // and "unknown" is lost here.
  return AskTemplateConversion(process, templateName).value_or(false);
}

std::optional<bool> AskTemplateConversion(platform::system::Process& process,
                                          const std::string& templateName) {
  // A TemplateManager object of its own, reset before its output is released.
  const QarnVariation variation{.managerClass = platform::bridge::ProcedureClass::TemplateManager,
                                .ownObject = true,
                                .resetBeforeReleasingOutput = true};
  bool writes = false;
  const bool answered = RunQarnRoutine(process, variation, [&](QarnCall& call) {
    call.Call(kConvertTemplate, {Variant(templateName), Variant(kConvertAskOnly)});
    // Exact, case-sensitive comparison: any other answer, including "", gives false.
    writes = CStr(call.Output("errMessConv")) == "WriteTmpl";
    return true;
  });
  // When the routine failed, `writes` still holds false, so no value is given instead.
  if (!answered) return std::nullopt;
  return writes;
}

bool ReadTableDescription(platform::system::Process& process, const std::string& table,
                          std::string& description, std::int16_t& permission) {
  // The out-arguments are set only after the Call returns, so a failure before that leaves the
  // caller's values in place.
  return RunQarnRoutine(process, {.resetBeforeReleasingOutput = true}, [&](QarnCall& call) {
    call.Call(kReadTableDescription, {Variant(table)});
    description = CStr(call.Output("getOqarntabledescription"));
    // CInt's result is stored into the 16-bit permission.
    permission = CInt(call.Output("getOqarntablepermission"));
    return true;
  });
}

std::string ReadCompanyNumber(platform::system::Process& process) {
  // The number is read with a reset before the output is released; the description is read with
  // the default variation.
  return ReadCompany(process, {.resetBeforeReleasingOutput = true}, "getOqarncompnumber");
}

std::string ReadCompanyDescription(platform::system::Process& process) {
  return ReadCompany(process, {}, "getOqarncompdesc");
}

}  // namespace erp::Qarn
