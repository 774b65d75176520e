/*
 * Maps language codes to names and back through kLanguages, using resource texts in the current
 * interface language, and builds the path of each code's language library.
 */
#include "language/LanguageTable.h"

#include "common/TextLoader.h"
#include "platform/resources/LanguageLibrary.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace language::modGeneral {

std::string LanguageNameFromCode(platform::system::Process& process, std::string_view code) {
  // This is a linear search. An unknown code gives "".
  for (const auto& language : kLanguages)
    if (language.code == code) return common::GetResourceString(process, language.nameText);
  return {};
}

std::string LanguageCodeFromName(platform::system::Process& process, std::string_view name) {
  // Names are compared with the loaded resource texts, so a name only matches in the interface
  // language now shown. The first match wins.
  for (const auto& language : kLanguages)
    if (common::GetResourceString(process, language.nameText) == name)
      return std::string(language.code);
  return {};
}

std::string LanguageLibraryPath(platform::system::Process& process, std::string_view code) {
  // A code X gives "<program folder>\lang\reszdlX.dll".
  return process.app().path + "\\lang\\reszdl" + std::string(code) + ".dll";
}

bool LanguageDllExists(platform::system::Process& process, std::string_view code) {
  // A code refused by IsValidLanguageCode answers false without touching the file system.
  if (!platform::resources::IsValidLanguageCode(code)) return false;
  return process.machine().files().FileExists(LanguageLibraryPath(process, code));
}

}  // namespace language::modGeneral
