/*
 * Fetches texts by number from a late-bound resource server that is made on demand. TextGroupOf
 * picks a row of kGroups by executable name. While no server is held, GetResourceString runs
 * SetUpServer. SetUpServer settles a language code through ChooseLanguageCode, registers that
 * library, records the code and creates the server. The process overloads keep the objects in one
 * TextLoaderState per process; the explicit overloads use the caller's. Every automation error is
 * caught and ends in "" or the code "20".
 */
#include "common/TextLoader.h"

#include <memory>

#include "common/RegistryValues.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/resources/LanguageLibrary.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystemObject.h"
#include "platform/system/Machine.h"

namespace common {
namespace {

using platform::automation::AutomationError;
using platform::automation::ObjectRef;
using platform::automation::Variant;

// Columns follow TextGroup. Only the first row creates the server after a failed registration, and
// it is also TextGroupOf's fallback; the sixth row reads UILANGUAGE under one key and writes it
// under the other.
constexpr TextGroup kGroups[] = {
    {"Marrowby", "GetMarrowby", kProductKey, kProductKey, true},
    {"Cellbarrow", "GetCellbarrow", kProductKey, kProductKey, false},
    {"Knobwork", "GetKnobwork", kProductKey, kProductKey, false},
    {"Papermint", "GetPapermint", kProductKey, kProductKey, false},
    {"Rewendle", "GetPrestow", kProductKey, kProductKey, false},
    {"Glossend", "GetPrestow", kProductKey, kProductKey5, false},
    {"Toolhaven", "GetUtilities", kProductKey5, kProductKey5, false},
    {"Conjunctor", "GetConjunctor", kProductKey5, kProductKey5, false},
};

// The loader's objects of a program: process-wide.
struct TextLoaderState {
  explicit TextLoaderState(platform::system::Process&) {}
  // Starts empty, so the first text a process asks for runs SetUpServer.
  TextLoaderObjects objects;
};

TextLoaderPlace PlaceOf(platform::system::Process& process) {
  return {process.machine(), process.app().path};
}

// Creates the language-information object and calls its dispatch id 1 without arguments. It
// releases the object in every outcome, so the object never outlives one call; any error gives "".
std::string UserLanguageCode(platform::system::Machine& machine, TextLoaderObjects& objects) {
  std::string code;
  try {
    objects.localID = machine.classes().CreateObject(platform::resources::kLocalIdClsid);
    std::vector<Variant> none;
    code = platform::automation::CStr(objects.localID->InvokeId(1, none));
  } catch (const AutomationError&) {
    code.clear();
  }
  objects.localID = nullptr;
  return code;
}

// A read error gives "", the same as a missing value.
std::string ReadUiLanguage(platform::system::Machine& machine, std::string_view key) {
  try {
    return platform::automation::CStr(
        GetRegistryValue(machine, HKEY_CURRENT_USER, key, "UILANGUAGE", kRegSz, Variant("")));
  } catch (const AutomationError&) {
    return {};
  }
}

// For a program folder C:\App and code 20: C:\App\lang\reszdl20.dll.
std::string LibraryPath(std::string_view programFolder, std::string_view code) {
  return std::string(programFolder) + "\\lang\\reszdl" + std::string(code) + ".dll";
}

bool LibraryExists(const TextLoaderPlace& place, TextLoaderObjects& objects,
                   std::string_view code) {
  try {
    // The file-system object is made once and kept for later tests; any error counts as a missing
    // file, so the caller falls back to "20".
    if (!objects.fileSystem)
      objects.fileSystem = std::make_shared<platform::system::FileSystemObject>(place.machine);
    std::vector<Variant> args{Variant(LibraryPath(place.programFolder, code))};
    return platform::automation::CBool(platform::automation::CallByName(
        objects.fileSystem, "FileExists", platform::automation::CallKind::Method, args));
  } catch (const AutomationError&) {
    return false;
  }
}

void SetUpServer(const TextLoaderPlace& place, const TextGroup& group, TextLoaderObjects& objects) {
  auto& machine = place.machine;
  const std::string code = ChooseLanguageCode(place, group, objects);
  bool registered = true;
  try {
    machine.Shell("regsvr32 /s \"" + LibraryPath(place.programFolder, code) + "\"", 0);
  } catch (const AutomationError&) {
    registered = false;
  }
  // Only an error in starting the command counts as unregistered. Then a group without
  // serverWithoutRegistration stops here and leaves resourceDll empty, so the next text tries
  // again.
  if (!registered && !group.serverWithoutRegistration) return;
  if (ReadUiLanguage(machine, group.readKey) != code)
    SetRegistryValue(machine, HKEY_CURRENT_USER, group.writeKey, "UILANGUAGE", kRegSz,
                     Variant(code));
  try {
    objects.resourceDll = machine.classes().CreateObject("reszdl20.Resources");
  } catch (const AutomationError&) {
    objects.resourceDll = nullptr;
  }
}

}  // namespace

const TextGroup& TextGroupOf(std::string_view exeName) {
  for (const auto& group : kGroups)
    if (platform::automation::EqualsIgnoreCase(group.exeName, exeName)) return group;
  return kGroups[0];
}

std::string ChooseLanguageCode(platform::system::Process& process, const TextGroup& group) {
  return ChooseLanguageCode(PlaceOf(process), group, process.State<TextLoaderState>().objects);
}

std::string ChooseLanguageCode(const TextLoaderPlace& place, const TextGroup& group,
                               TextLoaderObjects& objects) {
  std::string code = UserLanguageCode(place.machine, objects);
  // The code goes into a path and a command: anything but two letters or digits falls back.
  if (!platform::resources::IsValidLanguageCode(code)) code = "20";
  // A code already recorded in UILANGUAGE is taken without testing that its library file exists.
  if (ReadUiLanguage(place.machine, group.readKey) == code) return code;
  return LibraryExists(place, objects, code) ? code : "20";
}

std::string GetResourceString(platform::system::Process& process, long number) {
  return GetResourceString(PlaceOf(process), TextGroupOf(process.app().exeName),
                           process.State<TextLoaderState>().objects, number);
}

std::string GetResourceString(const TextLoaderPlace& place, const TextGroup& group,
                              TextLoaderObjects& objects, long number) {
  // Setup repeats on every call while no server exists; once one does, it is reused.
  if (!objects.resourceDll) SetUpServer(place, group, objects);
  if (!objects.resourceDll) return {};
  try {
    std::vector<Variant> args{Variant(static_cast<std::int32_t>(number))};
    return platform::automation::CStr(platform::automation::CallByName(
        objects.resourceDll, group.member, platform::automation::CallKind::Method, args));
  } catch (const AutomationError&) {
    return {};
  }
}

}  // namespace common
