/*
 * Reads and writes a template's ERP record, reads its published status and converts it to
 * read-only. Each is one TemplateManager procedure run through RunDialogProcedure under the
 * caller's caption text. Each returns an empty optional or false when the routine does not
 * succeed, with any error already shown there.
 */
#include "designer/admin/TemplateRecord.h"

#include <cstdint>
#include <vector>

#include "common/TextLoader.h"
#include "designer/admin/DialogProcedure.h"
#include "erp/QarnTemplate.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/MsgBox.h"

namespace designer::admin {

using platform::automation::CLng;
using platform::automation::CStr;
using platform::automation::Variant;

namespace {

// TemplateManager
constexpr long kConvertTemplate = 102;
constexpr long kReadTemplateRecord = 106;
constexpr long kWriteTemplateRecord = 115;
constexpr long kReadTemplateStatus = 137;
constexpr std::int32_t kConvertToReadOnly = 2;

// What the ERP answers for "yes".
constexpr std::string_view kErpYes = "1";

}  // namespace

std::optional<TemplateRecord> ReadTemplateRecord(platform::system::Process& process,
                                                 const std::string& templateName,
                                                 std::string& refusal, long captionText) {
  TemplateRecord record;
  // refusal is set before the refusal test. The caller gets the ERP's message on a refusal, and
  // that same output, possibly empty, on success.
  const bool read =
      RunDialogProcedure(process, {.captionText = captionText, .resetOnlyWhenRefused = true},
                         [&](erp::QarnCall& call) {
                           call.Call(kReadTemplateRecord, {Variant(templateName)});
                           const Variant message = call.Output("getOerrmess");
                           refusal = CStr(message);
                           // On a refusal the body returns false before any field is read, so the
                           // caller gets nullopt.
                           if (call.Refused(message)) return false;
                           record.description = CStr(call.Output("getOtemplatedesc"));
                           record.path = CStr(call.Output("getOtemplatepath"));
                           record.mainTable = CStr(call.Output("getOtemplatebtbl"));
                           // Only the exact text "1" means multi-document; "", "0" or " 1" read as
                           // false.
                           record.multiDocument = CStr(call.Output("getOtemplatemdoc")) == kErpYes;
                           return true;
                         });
  if (!read) return std::nullopt;
  return record;
}

std::optional<bool> ReadTemplateStatus(platform::system::Process& process,
                                       const std::string& templateName, long captionText) {
  bool published = false;
  const bool read = RunDialogProcedure(process, {.captionText = captionText, .withoutSetUp = true},
                                       [&](erp::QarnCall& call) {
                                         call.Call(kReadTemplateStatus, {Variant(templateName)});
                                         // Only "1" counts as published, and no refusal is
                                         // checked, so any other answer reads as unpublished.
                                         published = CStr(call.Output("getOstatus")) == kErpYes;
                                         return true;
                                       });
  if (!read) return std::nullopt;
  return published;
}

bool WriteTemplateRecord(platform::system::Process& process, const std::string& templateName,
                         const TemplateRecord& record, long captionText) {
  return RunDialogProcedure(
      process, {.captionText = captionText, .withoutSetUp = true}, [&](erp::QarnCall& call) {
        // Arguments go in the order name, description, path, multi-document code, main table; the
        // code is YesNoCode's value converted to a long.
        std::vector<Variant> arguments{
            Variant(templateName), Variant(record.description), Variant(record.path),
            Variant(CLng(Variant(erp::Qarn::YesNoCode(record.multiDocument)))),
            Variant(record.mainTable)};
        call.CallByReference(kWriteTemplateRecord, arguments);
        // The body returns true whatever Refused answers, so the result depends only on whether
        // the routine ran.
        call.Refused(call.Output("getOerrmessprop"));
        return true;
      });
}

bool ConvertToReadOnly(platform::system::Process& process, const std::string& templateName,
                       long captionText) {
  return RunDialogProcedure(process, {.captionText = captionText}, [&](erp::QarnCall& call) {
    call.Call(kConvertTemplate, {Variant(templateName), Variant(kConvertToReadOnly)});
    // A non-empty errMessConv is shown under the caption text and the body still returns true; an
    // empty one shows nothing.
    const std::string message = CStr(call.Output("errMessConv"));
    if (!message.empty())
      platform::forms::MsgBox(process, message, platform::forms::vbOKOnly,
                              common::GetResourceString(process, captionText));
    return true;
  });
}

}  // namespace designer::admin
