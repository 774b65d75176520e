/*
 * Provides the automation objects that serve texts from language libraries and report the user's
 * language code, and installs them into a machine's classes. A resource object answers each text
 * group as a member that takes a text number. It looks the text up in its own library first and in
 * the English library beside that file second. Loading a server checks the file before reading it,
 * and registering any language library also points the English ProgID at that file.
 */
#include "platform/resources/ResourceServer.h"

#include <memory>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/resources/LanguageLibrary.h"
#include "platform/resources/UiFontProvider.h"
#include "platform/system/Machine.h"

namespace platform::resources {
namespace {

using automation::CallKind;
using automation::Variant;

// The language every library falls back on; it holds every text the programs ask for.
constexpr std::string_view kEnglish = "20";
// The runtime's number for a library that is there but cannot be loaded.
constexpr long kErrorInLoadingLibrary = 48;

class ResourceServer : public automation::DispatchObject {
 public:
  explicit ResourceServer(LibraryTexts texts) : texts_(std::move(texts)) {
    for (std::string_view group : kTextGroups) {
      // A call without arguments raises kArgumentNotOptional. The first argument is converted with
      // CLng before the lookup, and any further arguments are ignored.
      AddMember(std::string(group), [this, group](CallKind, std::span<Variant> args) {
        if (args.empty()) automation::Raise(automation::err::kArgumentNotOptional);
        return Variant(texts_.Text(group, automation::CLng(args[0])));
      });
    }
  }
  std::string TypeName() const override { return "Resources"; }

 private:
  LibraryTexts texts_;
};

class LocalId : public automation::DispatchObject {
 public:
  explicit LocalId(system::Machine& machine) {
    // One callable serves both dispatch id 1 and the named member, and it reads the registry at
    // each call.
    auto code = [&machine](CallKind, std::span<Variant>) {
      return Variant(UserLanguageCode(machine));
    };
    AddMember(1, code);
    AddMember("GetLanguageCode", code);
  }
  std::string TypeName() const override { return "LocalID"; }
};

LanguageLibrary ReadLibrary(system::Machine& machine, const std::string& path) {
  try {
    return LanguageLibrary::Parse(machine.files().ReadFile(path));
  } catch (const automation::AutomationError&) {
    return LanguageLibrary();
  }
}

// The English library beside another language's library; none beside the English one itself.
LanguageLibrary ReadEnglishBeside(system::Machine& machine, const std::string& path) {
  if (LanguageCodeOfLibrary(system::FileNameOf(path)) == kEnglish) return LanguageLibrary();
  return ReadLibrary(
      machine, system::JoinPath(system::FolderOf(path), "reszdl" + std::string(kEnglish) + ".dll"));
}

std::string ClsidOfLanguage(const std::string& progId) {
  // A stable class id per ProgID of the form "reszdl<code>.Resources".
  std::string code = progId.substr(6, 2);
  std::string hex;
  for (unsigned char c : code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return "{7E5D2C00-0000-4000-8000-00000000" + hex + "}";
}

}  // namespace

LibraryTexts::LibraryTexts(system::Machine& machine, const std::string& path)
    : library_(ReadLibrary(machine, path)), english_(ReadEnglishBeside(machine, path)) {}

std::string LibraryTexts::Text(std::string_view group, long number) const {
  // The fallback works text by text. A text missing from the language's library comes from the
  // English one, and a text found in neither gives an empty string.
  return library_.Has(group, number) ? library_.Text(group, number) : english_.Text(group, number);
}

automation::ObjectRef LoadServerOf(system::Machine& machine, const std::string& path) {
  if (!machine.files().FileExists(path)) automation::Raise(automation::err::kFileNotFound);
  LibraryTexts texts(machine, path);
  // A file that exists but holds no texts raises a different error from a missing file.
  if (!texts.HoldsTexts()) automation::Raise(kErrorInLoadingLibrary, {}, "Error in loading DLL");
  return std::make_shared<ResourceServer>(std::move(texts));
}

std::string UserLanguageCode(system::Machine& machine) {
  const auto value = machine.registry().QueryValue(system::Hive::CurrentUser, kUserLanguageKey,
                                                   kUserLanguageValue);
  // Without the registry value, the code is the same one as kEnglish.
  return value ? value->AsString() : std::string("20");
}

void SetUserLanguageCode(system::Machine& machine, std::string_view code) {
  machine.registry().CreateKey(system::Hive::CurrentUser, kUserLanguageKey);
  machine.registry().SetValue(system::Hive::CurrentUser, kUserLanguageKey, kUserLanguageValue,
                              system::RegistryValue::String(code));
}

void Install(system::Machine& machine) {
  machine.classes().AddFactory(
      "reszdl*.Resources", [&machine](const automation::ClassRegistration& registration) {
        return std::make_shared<ResourceServer>(LibraryTexts(machine, registration.server));
      });
  machine.classes().AddServerRegistrar([&machine](const std::string& path) {
    const std::string code = LanguageCodeOfLibrary(system::FileNameOf(path));
    if (code.empty()) return false;
    // regsvr32 of a missing library fails and leaves the earlier registration in place.
    if (!machine.files().FileExists(path)) return true;
    // Registering a library of any language also points the English ProgID at that file. For the
    // English library, both entries are the same ProgID.
    for (const std::string& progId :
         {std::string("reszdl20.Resources"), "reszdl" + code + ".Resources"})
      machine.classes().Register({progId, ClsidOfLanguage(progId), path});
    return true;
  });
  machine.classes().RegisterClass(
      {std::string(kLocalIdProgId), std::string(kLocalIdClsid), "LocalID.dll"},
      [&machine](const automation::ClassRegistration&) {
        return std::make_shared<LocalId>(machine);
      });
  InstallUiFontProvider(machine);
}

}  // namespace platform::resources
