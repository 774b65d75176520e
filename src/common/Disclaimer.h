// The write-back disclaimer's consent, one for every road that writes data back to the ERP (the
// publish dialog, the workbook save). Each deliverable keeps its own process-wide answer; only
// Agree gives it: Disagree and closing the disclaimer are never consent. The user can make the
// consent permanent: the installation value (RegistryValues.h) "3".
#pragma once

#include <string>
#include <string_view>

namespace platform::system {
class Machine;
}

namespace common {

// The process's answer once the disclaimer was agreed to; empty before.
inline constexpr std::string_view kDisclaimerAgreed = "agree";
// The installation value that stands for consent given for good.
inline constexpr std::string_view kInstallationDisclaimerAgreed = "3";

// True when the disclaimer must be asked before a write-back: neither the process's answer nor the
// installation value holds consent.
bool DisclaimerDue(platform::system::Machine& machine, const std::string& disclaimerAnswer);

// Agree: with `forGood` the installation value becomes "3" where its key exists (the key is never
// made, and a failed write is passed over); the process's answer becomes "agree".
void AgreeToDisclaimer(platform::system::Machine& machine, bool forGood,
                       std::string& disclaimerAnswer);

}  // namespace common
