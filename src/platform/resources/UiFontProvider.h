// The user-interface-font class: a new object's first method (dispatch id 1, also reachable by the
// name "FillFont") fills the font object it is given by reference with the system's user-interface
// font. The font is a machine setting (HKEY_CURRENT_USER "Software\Qarn\UiFont": "Name", "Size"),
// "Tahoma" 8 when unset.
#pragma once

#include <string_view>

#include "platform/automation/Object.h"
#include "platform/forms/StdFont.h"

namespace platform::system {
class Machine;
}

namespace platform::resources {

inline constexpr std::string_view kUiFontProviderClsid = "{64424A3C-DD9E-462E-87C4-CB694A69BD08}";
inline constexpr std::string_view kUiFontProviderProgId = "UiFontProvider.UiFontProvider";
inline constexpr std::string_view kUiFontKey = "Software\\Qarn\\UiFont";

// A font as an automation object, so it can travel by reference through late binding.
using FontObject = forms::StdFont;

void InstallUiFontProvider(system::Machine& machine);

}  // namespace platform::resources
