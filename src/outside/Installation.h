// What the installation does on a desktop before the programs first start: the product's values
// under HKEY_CURRENT_USER "Software\Qarn\Kelvane" (the language of the system's bars,
// "UILANGUAGE OFFICE" = "20"; the four component values, each "1"; "VERSION"), "New Qarn
// Template.dot" in Word's startup folder, the base templates in the user's templates folder (all
// from the program folder), the code of the quit workbook beside the programs, and the English
// language library registered unless a language library is. The first installation (no "VERSION"
// yet) then opens Excel once, so the add-in brings its bars and the Excel menu library's File
// entries as it opens.
//
// Installing again writes only what is missing: a language the switch recorded, a template the
// switch renamed and a base template the user already has are kept.
#pragma once

namespace platform::system {
class Machine;
}

namespace outside {

inline constexpr const char* kProductVersion = "5.0";

// The whole installation (Word must be installed on the machine: its startup folder is Word's).
void InstallKelvane(platform::system::Machine& machine);
// The base templates alone, into the user's templates folder, where Word and Excel both look.
void InstallBaseTemplates(platform::system::Machine& machine);

}  // namespace outside
