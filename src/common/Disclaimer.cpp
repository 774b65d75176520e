/*
 * DisclaimerDue checks the process's answer and the installation value against the two consent
 * constants. AgreeToDisclaimer optionally writes the installation value first and then sets the
 * answer.
 */
#include "common/Disclaimer.h"

#include "common/RegistryValues.h"
#include "platform/automation/Variant.h"

namespace common {

bool DisclaimerDue(platform::system::Machine& machine, const std::string& disclaimerAnswer) {
  return disclaimerAnswer != kDisclaimerAgreed &&
         ReadInstallationValue(machine) != kInstallationDisclaimerAgreed;
}

void AgreeToDisclaimer(platform::system::Machine& machine, bool forGood,
                       std::string& disclaimerAnswer) {
  if (forGood)
    SetRegistryValue(machine, HKEY_CURRENT_USER, kProductKey, kInstallationValue, kRegSz,
                     platform::automation::Variant(std::string(kInstallationDisclaimerAgreed)));
  // The answer is set even when no registry write is made, so DisclaimerDue is false for the rest
  // of the process.
  disclaimerAnswer = kDisclaimerAgreed;
}

}  // namespace common
