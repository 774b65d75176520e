/*
 * Maps the runtime's settings statements onto current-user registry keys: one key per application
 * and section, and one string value per setting. Every call builds its key path the same way from
 * app and section, so all four statements see the same keys.
 */
#include "platform/system/Settings.h"

#include "platform/automation/AutomationError.h"
#include "platform/system/Registry.h"
#include "platform/system/Sqlite.h"

namespace platform::system {
namespace {

std::string SectionPath(std::string_view app, std::string_view section) {
  // For app "Calc" and section "Window" the path is Software\VB and VBA Program
  // Settings\Calc\Window. The parts are joined as given.
  return "Software\\VB and VBA Program Settings\\" + std::string(app) + "\\" + std::string(section);
}

}  // namespace

std::string Settings::GetSetting(std::string_view app, std::string_view section,
                                 std::string_view key, std::string_view defaultValue) const {
  const auto value = registry_.QueryValue(Hive::CurrentUser, SectionPath(app, section), key);
  // When QueryValue finds nothing, the default is returned, which is empty unless the caller
  // passes one.
  return value ? value->AsString() : std::string(defaultValue);
}

void Settings::SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view value) {
  const std::string path = SectionPath(app, section);
  // The key and the value together: another program never sees the section without the setting.
  SqliteWriteTransaction write(registry_.database());
  // CreateKey comes first so that SetValue has a key to write into. If either call throws, the
  // transaction's destructor rolls both back.
  registry_.CreateKey(Hive::CurrentUser, path);
  registry_.SetValue(Hive::CurrentUser, path, key, RegistryValue::String(value));
  write.Commit();
}

std::vector<std::pair<std::string, std::string>> Settings::GetAllSettings(
    std::string_view app, std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> settings;
  // Each value is turned into its string form; the order is whatever Values yields.
  for (auto& [name, value] : registry_.Values(Hive::CurrentUser, SectionPath(app, section)))
    settings.emplace_back(name, value.AsString());
  return settings;
}

void Settings::DeleteSetting(std::string_view app, std::string_view section, std::string_view key) {
  // As the runtime does, deleting a setting that does not exist raises 5.
  const std::string path = SectionPath(app, section);
  const bool deleted = key.empty() ? registry_.DeleteKey(Hive::CurrentUser, path)
                                   : registry_.DeleteValue(Hive::CurrentUser, path, key);
  if (!deleted) automation::Raise(automation::err::kInvalidProcedureCall);
}

}  // namespace platform::system
