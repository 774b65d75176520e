/*
 * Reads the registry to decide which of the two parts of Word or Excel this machine has, and
 * stores the answer in GlossendState's two flags.
 */
#include "language/InstalledComponents.h"

#include <string>

#include "common/RegistryValues.h"
#include "language/GlossendState.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"

namespace language::modGeneral {
namespace {

bool Installed(platform::system::Process& process, std::string_view valueName) {
  const auto value =
      common::GetRegistryValue(process.machine(), common::HKEY_CURRENT_USER, common::kProductKey,
                               valueName, common::kRegSz, platform::automation::Variant(""));
  return platform::automation::CStr(value) == "1";
}

}  // namespace

void DetermineInstalledComponents(platform::system::Process& process,
                                  std::string_view application) {
  auto& state = process.State<GlossendState>();
  // Any application text other than "WD" looks up the Excel values.
  const bool word = application == "WD";
  state.DesignerInstalled = Installed(process, word ? kWordDesignerValue : kExcelDesignerValue);
  state.EndUserInstalled =
      !state.DesignerInstalled && Installed(process, word ? kWordEndUserValue : kExcelEndUserValue);
}

}  // namespace language::modGeneral
