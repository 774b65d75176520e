#include "outside/Installation.h"

#include <string>
#include <string_view>

#include "outside/QuitWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/excel/Application.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace outside {
namespace {

using platform::system::Hive;

constexpr std::string_view kProductKey = "Software\\Qarn\\Kelvane";
constexpr std::string_view kVersionValue = "VERSION";

struct ProductValue {
  std::string_view name;
  std::string_view value;
};

constexpr ProductValue kProductValues[] = {
    {"UILANGUAGE OFFICE", "20"},
    {"MS WORD TOOLS TEMPLATE DESIGNER", "1"},
    {"MS WORD TOOLS END USER", "1"},
    {"MS EXCEL TOOLS END USER", "1"},
    {"ZO VIRIV AZAVE ZOZIDORU VUZOVADA", "1"},
    {kVersionValue, kProductVersion},
};

constexpr const char* kBaseTemplates[] = {"Qarn Related Word Template - Base.dot",
                                          "Qarn Related Excel Template - Base.xlt"};
constexpr const char* kNewTemplate = "New Qarn Template.dot";
constexpr std::string_view kResourceServer = "reszdl20.Resources";
constexpr const char* kEnglishLibrary = "lang\\reszdl20.dll";

void WriteProductValues(platform::system::Machine& machine) {
  auto& registry = machine.registry();
  // The system's registry writer never makes a key: the installation does.
  registry.CreateKey(Hive::CurrentUser, kProductKey);
  for (const ProductValue& value : kProductValues)
    if (!registry.QueryValue(Hive::CurrentUser, kProductKey, value.name))
      registry.SetValue(Hive::CurrentUser, kProductKey, value.name,
                        platform::system::RegistryValue::String(value.value));
}

// Copies the program folder's file into the folder unless it is there already (or missing from
// the program folder).
void CopyIfMissing(platform::system::Machine& machine, const std::string& name,
                   const std::string& folder) {
  auto& files = machine.files();
  const std::string source = platform::system::JoinPath(machine.ProgramFolder(), name);
  const std::string target = platform::system::JoinPath(folder, name);
  if (!files.FileExists(source) || files.FileExists(target)) return;
  files.CreateFolders(folder);
  files.CopyFile(source, target, /*overwrite=*/false);
}

// The language library beside the programs registered, as the installation registers what it puts
// there, so the Excel menu library finds its captions before any program has loaded a text; a
// registration made since (the user's language) is kept.
void RegisterLanguageLibrary(platform::system::Machine& machine) {
  if (machine.classes().Lookup(kResourceServer)) return;
  machine.Shell("regsvr32 /s \"" +
                platform::system::JoinPath(machine.ProgramFolder(), kEnglishLibrary) + "\"");
}

// The first installation opens Excel once, as a user would after it: the add-in, loaded as Excel
// opens it, brings its toolbars and has the menu library put its File entries in place, in the
// installed language, before any program switches languages. A desktop without Excel has none.
void OpenExcelOnce(platform::system::Machine& machine) {
  try {
    platform::excel::Application::Start(machine)->Quit();
  } catch (const platform::automation::AutomationError&) {
  }
}

}  // namespace

void InstallBaseTemplates(platform::system::Machine& machine) {
  for (const char* name : kBaseTemplates)
    CopyIfMissing(machine, name, machine.UserTemplatesFolder());
}

void InstallKelvane(platform::system::Machine& machine) {
  const bool first =
      !machine.registry().QueryValue(Hive::CurrentUser, kProductKey, kVersionValue).has_value();
  WriteProductValues(machine);
  CopyIfMissing(
      machine, kNewTemplate,
      machine.Service<platform::word::WordHost>().DefaultFilePath(platform::word::wdStartupPath));
  InstallBaseTemplates(machine);
  AttachQuitWorkbookCode(machine);
  RegisterLanguageLibrary(machine);
  if (first) OpenExcelOnce(machine);
}

}  // namespace outside
