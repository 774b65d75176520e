/*
 * Runs a TemplateManager procedure for an administration dialog through the per-call routine,
 * turning the dialog's settings into a variation. Also reads the flat text-pair lists such
 * procedures return.
 */
#include "designer/admin/DialogProcedure.h"

#include <cstdint>

#include "platform/automation/Conversions.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::CStr;

bool RunDialogProcedure(platform::system::Process& process, const DialogProcedure& procedure,
                        const std::function<bool(erp::QarnCall& call)>& body) {
  // raiseErrors lets routine errors reach the catch below, which puts the normal pointer back
  // before ShowRoutineError shows the error, then returns false.
  const erp::QarnVariation variation{
      .managerClass = platform::bridge::ProcedureClass::TemplateManager,
      .ownObject = true,
      .withoutSetUp = procedure.withoutSetUp,
      .closingResetOnlyWhenRefused = procedure.resetOnlyWhenRefused,
      .otherErrorTitle = procedure.captionText,
      .raiseErrors = true};
  try {
    return erp::RunQarnRoutine(process, variation, body);
  } catch (const platform::automation::AutomationError& error) {
    forms::ScreenOf(process).SetMousePointer(forms::vbDefault);
    erp::ShowRoutineError(process, variation, error);
    return false;
  }
}

void ReadTextPairs(const erp::QarnTable& list,
                   const std::function<void(std::string first, std::string second)>& add) {
  const std::int16_t count = list.Size("sizeString");
  // Integer division drops an odd last text: a size of 5 reads pairs (0,1) and (2,3), and index 4
  // is never read.
  for (std::int16_t i = 0; i < count / 2; ++i) {
    std::string first = CStr(list.At("getStringAt", 2 * i));
    add(std::move(first), CStr(list.At("getStringAt", 2 * i + 1)));
  }
}

}  // namespace designer::admin
