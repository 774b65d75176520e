#include "outside/Installation.h"

#include <string>
#include <string_view>

#include "outside/QuitWorkbook.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace outside {
namespace {

using platform::system::Hive;

constexpr std::string_view kProductKey = "Software\\Qarn\\Kelvane";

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
    {"VERSION", kProductVersion},
};

constexpr const char* kBaseTemplates[] = {"Qarn Related Word Template - Base.dot",
                                          "Qarn Related Excel Template - Base.xlt"};
constexpr const char* kNewTemplate = "New Qarn Template.dot";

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

}  // namespace

void InstallBaseTemplates(platform::system::Machine& machine) {
  for (const char* name : kBaseTemplates)
    CopyIfMissing(machine, name, machine.UserTemplatesFolder());
}

void InstallKelvane(platform::system::Machine& machine) {
  WriteProductValues(machine);
  CopyIfMissing(
      machine, kNewTemplate,
      machine.Service<platform::word::WordHost>().DefaultFilePath(platform::word::wdStartupPath));
  InstallBaseTemplates(machine);
  AttachQuitWorkbookCode(machine);
}

}  // namespace outside
