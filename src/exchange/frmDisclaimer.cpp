#include "exchange/frmDisclaimer.h"

#include "common/Disclaimer.h"
#include "common/RegistryValues.h"
#include "exchange/CellbarrowState.h"
#include "platform/system/Process.h"

namespace exchange {

namespace forms = platform::forms;

namespace {

constexpr long kTextStatement = 200;
constexpr long kTextAction = 201;
constexpr long kTextAgree = 202;
constexpr long kTextDisagree = 203;
constexpr long kTextDoNotShowAgain = 205;
constexpr long kTextCaption = 206;

constexpr std::string_view kDisagreed = "disagree";

}  // namespace

frmDisclaimer::frmDisclaimer(platform::system::Process& process)
    : DisclaimerForm(process, {.statement = kTextStatement,
                               .action = kTextAction,
                               .agree = kTextAgree,
                               .disagree = kTextDisagree,
                               .doNotShowAgain = kTextDoNotShowAgain,
                               .caption = kTextCaption}) {
  SetStartUpPosition(forms::vbStartUpManual);
  SetLeft(2760);
  SetTop(3750);
  On(cmdAgree.Click, &frmDisclaimer::cmdAgree_Click);
  On(cmdDisagree.Click, &frmDisclaimer::cmdDisagree_Click);
}

void frmDisclaimer::Form_Load() {
  if (common::ReadInstallationValue(machine()) == common::kInstallationDisclaimerAgreed) {
    Unload();
    return;
  }
  SetTexts();
}

void frmDisclaimer::cmdAgree_Click() {
  Agree(process().State<CellbarrowState>().DisclaimerAnswer);
}

void frmDisclaimer::cmdDisagree_Click() {
  process().State<CellbarrowState>().DisclaimerAnswer = kDisagreed;
  Unload();
}

}  // namespace exchange
