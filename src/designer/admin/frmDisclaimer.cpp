#include "designer/admin/frmDisclaimer.h"

#include "designer/admin/frmPublishQarnTemplate.h"
#include "model/DesignerContext.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

namespace {

constexpr long kTextStatement = 600;
constexpr long kTextAction = 601;
constexpr long kTextAgree = 602;
constexpr long kTextDisagree = 603;
constexpr long kTextDoNotShowAgain = 605;
constexpr long kTextCaption = 606;

}  // namespace

frmDisclaimer::frmDisclaimer(platform::system::Process& process)
    : DisclaimerForm(process, {.statement = kTextStatement,
                               .action = kTextAction,
                               .agree = kTextAgree,
                               .disagree = kTextDisagree,
                               .doNotShowAgain = kTextDoNotShowAgain,
                               .caption = kTextCaption}) {
  On(cmdAgree.Click, &frmDisclaimer::cmdAgree_Click);
  On(cmdDisagree.Click, &frmDisclaimer::cmdDisagree_Click);
}

void frmDisclaimer::Form_Load() {
  SetTexts();
}

void frmDisclaimer::cmdAgree_Click() {
  Agree(process().State<model::DesignerContext>().DisclaimerAnswer);
}

void frmDisclaimer::cmdDisagree_Click() {
  if (auto publish = forms::FindDefaultInstance<frmPublishQarnTemplate>(process()))
    publish->Unload();
  Unload();
}

}  // namespace designer::admin
