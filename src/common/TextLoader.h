// Texts by number: GetResourceString, the text loader every deliverable carries in its own copy.
//
// On the first text a process asks for (and again on every text while no server could be made):
// take the user's language code from the language-information class; when it differs from the
// registry value "UILANGUAGE" and the program folder holds no "\lang\reszdl<code>.dll", use "20";
// register that library with "regsvr32 /s"; record the code in "UILANGUAGE" when it differed;
// create the resource server "reszdl20.Resources". Each text is then fetched through the member of
// the deliverable's text group, late bound, with the number by reference. Nothing is ever raised: a
// text that cannot be had is "".
//
// The copies differ only in their text group, the keys under which they read and write
// "UILANGUAGE", and in what happens when the registration command cannot be started (the template
// designer still creates the server from the registration made before; the others make none).
#pragma once

#include <string>
#include <string_view>

namespace platform::automation {
class Object;
}
namespace platform::system {
class Process;
}

namespace common {

struct TextGroup {
  std::string_view exeName;   // the deliverable whose copy this is
  std::string_view member;    // "GetMarrowby"
  std::string_view readKey;   // "UILANGUAGE" read under (HKEY_CURRENT_USER)
  std::string_view writeKey;  // "UILANGUAGE" written under
  bool serverWithoutRegistration;
};

// The copy of a deliverable, by its executable name (App.EXEName); Marrowby's for an unknown name.
const TextGroup& TextGroupOf(std::string_view exeName);

// The text of a number in the process's deliverable's text group.
std::string GetResourceString(platform::system::Process& process, long number);

// The language code a text loader settles on: the user's code when it is safe to put into a path
// and a command (two letters or digits) and its library exists or is the one recorded; else "20".
std::string ChooseLanguageCode(platform::system::Process& process, const TextGroup& group);

}  // namespace common
