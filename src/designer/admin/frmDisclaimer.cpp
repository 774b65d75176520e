/*
 * Specialises the shared disclaimer window for the designer: it supplies the text block, points
 * the stored answer at the designer context, and makes Disagree close the publish dialog as well.
 */
#include "designer/admin/frmDisclaimer.h"

#include "designer/admin/frmPublishQarnTemplate.h"
#include "model/DesignerContext.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

namespace {

// The disclaimer's texts, 600 to 606 (common::DisclaimerTextBlock).
constexpr long kTextsFrom = 600;

}  // namespace

frmDisclaimer::frmDisclaimer(platform::system::Process& process)
    : DisclaimerForm(process, common::DisclaimerTextBlock(kTextsFrom)) {}

void frmDisclaimer::Form_Load() {
  SetTexts();
}

std::string& frmDisclaimer::DisclaimerAnswer() {
  return process().State<model::DesignerContext>().DisclaimerAnswer;
}

void frmDisclaimer::cmdDisagree_Click() {
  // The publish dialog is unloaded only if its default instance exists, so Disagree also works
  // when no publish dialog is open.
  if (auto publish = forms::FindDefaultInstance<frmPublishQarnTemplate>(process()))
    publish->Unload();
  Unload();
}

}  // namespace designer::admin
