/*
 * Wires the server's disclaimer window to its resource texts, its fixed opening place and the
 * DisclaimerAnswer held in the process's CellbarrowState.
 */
#include "exchange/frmDisclaimer.h"

#include "common/Disclaimer.h"
#include "common/RegistryValues.h"
#include "exchange/CellbarrowState.h"
#include "platform/system/Process.h"

namespace exchange {

namespace forms = platform::forms;

namespace {

// The disclaimer's texts, 200 to 206 (common::DisclaimerTextBlock).
constexpr long kTextsFrom = 200;

constexpr std::string_view kDisagreed = "disagree";

}  // namespace

frmDisclaimer::frmDisclaimer(platform::system::Process& process)
    : DisclaimerForm(process, common::DisclaimerTextBlock(kTextsFrom)) {
  SetStartUpPosition(forms::vbStartUpManual);
  SetLeft(2760);
  SetTop(3750);
}

void frmDisclaimer::Form_Load() {
  // An installation value that already marks agreement unloads the window before any caption is
  // set.
  if (common::ReadInstallationValue(machine()) == common::kInstallationDisclaimerAgreed) {
    Unload();
    return;
  }
  SetTexts();
}

std::string& frmDisclaimer::DisclaimerAnswer() {
  return process().State<CellbarrowState>().DisclaimerAnswer;
}

void frmDisclaimer::cmdDisagree_Click() {
  // The answer goes into the shared state that the save reads after this window closes.
  DisclaimerAnswer() = kDisagreed;
  Unload();
}

}  // namespace exchange
