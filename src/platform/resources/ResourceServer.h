// The language resource server and the language-information class, as the deliverables meet them.
//
// Install(machine) gives the machine:
//  - the code of "reszdl<code>.Resources" (any code), a late-bound object with one member per text
//    group (GetMarrowby, GetCellbarrow, GetKnobwork, GetPapermint, GetUtilities, GetPrestow,
//    GetConjunctor) taking the text number by reference and returning the text;
//  - the registrar of language libraries: `regsvr32 /s "<folder>\reszdl<code>.dll"` of an existing
//    library registers "reszdl20.Resources" and "reszdl<code>.Resources" on that file, so a server
//    created afterwards answers in the language registered last;
//  - the language-information class `LocalID`, whose first method (dispatch id 1, also reachable by
//    the name "GetLanguageCode") returns the user's language code, a machine setting;
//  - the user-interface-font class (UiFontProvider.h).
// A server reads its library when it is created. A number its library lacks is answered from the
// English library beside it ("reszdl20.dll" in the same folder), so a partial translation shows
// English rather than nothing; only a number neither holds (or a library that cannot be read)
// answers "".
#pragma once

#include <string>
#include <string_view>

#include "platform/automation/Object.h"
#include "platform/resources/LanguageLibrary.h"

namespace platform::system {
class Machine;
}

namespace platform::resources {

inline constexpr std::string_view kLocalIdClsid = "{DC8E1C6C-5308-4DEF-A62A-5C57ACE5C7CC}";
inline constexpr std::string_view kLocalIdProgId = "LocalID.LocalID";
// Where the language-information class finds the user's language code (HKEY_CURRENT_USER).
inline constexpr std::string_view kUserLanguageKey = "Software\\Qarn\\LocalID";
inline constexpr std::string_view kUserLanguageValue = "Language";

// The text groups, one member each.
inline constexpr std::string_view kTextGroups[] = {"GetMarrowby",  "GetCellbarrow", "GetKnobwork",
                                                   "GetPapermint", "GetUtilities",  "GetPrestow",
                                                   "GetConjunctor"};

void Install(system::Machine& machine);

// The texts a server made on a library file gives: the library's, and where it lacks a number the
// English library's beside it; "" for a number neither holds or a library that cannot be read.
class LibraryTexts {
 public:
  LibraryTexts(system::Machine& machine, const std::string& path);
  std::string Text(std::string_view group, long number) const;
  // Whether the library itself holds a text: false for one that is missing, empty or damaged,
  // whose every answer would come from the English library.
  bool HoldsTexts() const { return library_.Size() != 0; }

 private:
  LanguageLibrary library_;
  LanguageLibrary english_;
};

// The server of one library file, as a client gets it that loads the library by its path and asks
// it for its class: it answers from that file (and the English library beside it) whichever
// library "reszdl20.Resources" was registered on last. Raises 53 when the file is not there, and 48
// (error in loading the library) when it holds no text: an empty or damaged file cannot be loaded.
automation::ObjectRef LoadServerOf(system::Machine& machine, const std::string& path);

// The user's language code as the language-information class gives it ("20" when never set).
std::string UserLanguageCode(system::Machine& machine);
void SetUserLanguageCode(system::Machine& machine, std::string_view code);

}  // namespace platform::resources
