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
//
// A program keeps the loader's objects process-wide. The joiner control lives in its host's
// process, whose text group and server are not its own: it keeps them in its public variables and
// calls the explicit form below with its own group and folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/automation/Object.h"

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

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

// The loader's objects (objLocalID, objFileSystem, objResourceDll).
struct TextLoaderObjects {
  platform::automation::ObjectRef localID;      // made and released within one use
  platform::automation::ObjectRef fileSystem;   // made when a file must be tested, then kept
  platform::automation::ObjectRef resourceDll;  // the server, once one could be made
};

// Where a loader runs: its machine and the folder whose "\lang" holds the language libraries.
struct TextLoaderPlace {
  platform::system::Machine& machine;
  std::string_view programFolder;
};

// The text of a number in the process's deliverable's text group.
std::string GetResourceString(platform::system::Process& process, long number);
// The same with the group and the loader's objects given.
std::string GetResourceString(const TextLoaderPlace& place, const TextGroup& group,
                              TextLoaderObjects& objects, long number);

// The language code a text loader settles on: the user's code when it is safe to put into a path
// and a command (two letters or digits) and its library exists or is the one recorded; else "20".
std::string ChooseLanguageCode(platform::system::Process& process, const TextGroup& group);
std::string ChooseLanguageCode(const TextLoaderPlace& place, const TextGroup& group,
                               TextLoaderObjects& objects);

}  // namespace common
