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
#include "platform/system/Machine.h"

namespace common {
namespace {

using platform::automation::AutomationError;
using platform::automation::ObjectRef;
using platform::automation::Variant;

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

// objResourceDll: the server of the process, once one could be made.
struct TextLoaderState {
  explicit TextLoaderState(platform::system::Process&) {}
  ObjectRef resourceDll;
};

std::string UserLanguageCode(platform::system::Machine& machine) {
  try {
    auto localId = machine.classes().CreateObject(platform::resources::kLocalIdClsid);
    std::vector<Variant> none;
    return platform::automation::CStr(localId->InvokeId(1, none));
  } catch (const AutomationError&) {
    return {};
  }
}

std::string ReadUiLanguage(platform::system::Machine& machine, std::string_view key) {
  try {
    return platform::automation::CStr(
        GetRegistryValue(machine, HKEY_CURRENT_USER, key, "UILANGUAGE", kRegSz, Variant("")));
  } catch (const AutomationError&) {
    return {};
  }
}

std::string LibraryPath(platform::system::Process& process, std::string_view code) {
  return process.app().path + "\\lang\\reszdl" + std::string(code) + ".dll";
}

void SetUpServer(platform::system::Process& process, const TextGroup& group,
                 TextLoaderState& state) {
  auto& machine = process.machine();
  const std::string code = ChooseLanguageCode(process, group);
  bool registered = true;
  try {
    machine.Shell("regsvr32 /s \"" + LibraryPath(process, code) + "\"", 0);
  } catch (const AutomationError&) {
    registered = false;
  }
  if (!registered && !group.serverWithoutRegistration) return;
  if (ReadUiLanguage(machine, group.readKey) != code)
    SetRegistryValue(machine, HKEY_CURRENT_USER, group.writeKey, "UILANGUAGE", kRegSz,
                     Variant(code));
  try {
    state.resourceDll = machine.classes().CreateObject("reszdl20.Resources");
  } catch (const AutomationError&) {
    state.resourceDll = nullptr;
  }
}

}  // namespace

const TextGroup& TextGroupOf(std::string_view exeName) {
  for (const auto& group : kGroups)
    if (platform::automation::EqualsIgnoreCase(group.exeName, exeName)) return group;
  return kGroups[0];
}

std::string ChooseLanguageCode(platform::system::Process& process, const TextGroup& group) {
  auto& machine = process.machine();
  std::string code = UserLanguageCode(machine);
  // The code goes into a path and a command: anything but two letters or digits falls back.
  if (!platform::resources::IsValidLanguageCode(code)) code = "20";
  if (ReadUiLanguage(machine, group.readKey) == code) return code;
  bool exists = false;
  try {
    exists = machine.files().FileExists(LibraryPath(process, code));
  } catch (const AutomationError&) {
    exists = false;
  }
  return exists ? code : "20";
}

std::string GetResourceString(platform::system::Process& process, long number) {
  const TextGroup& group = TextGroupOf(process.app().exeName);
  auto& state = process.State<TextLoaderState>();
  if (!state.resourceDll) SetUpServer(process, group, state);
  if (!state.resourceDll) return {};
  try {
    std::vector<Variant> args{Variant(static_cast<std::int32_t>(number))};
    return platform::automation::CStr(platform::automation::CallByName(
        state.resourceDll, group.member, platform::automation::CallKind::Method, args));
  } catch (const AutomationError&) {
    return {};
  }
}

}  // namespace common
