// The Basic runtime's per-user settings store (GetSetting, SaveSetting, GetAllSettings,
// DeleteSetting): application, section and key, kept where the runtime keeps them, in the registry
// under "Software\VB and VBA Program Settings". A section lists its keys in the order they were
// first saved.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::system {

class Registry;

class Settings {
 public:
  explicit Settings(Registry& registry) : registry_(registry) {}

  std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value);
  std::vector<std::pair<std::string, std::string>> GetAllSettings(std::string_view app,
                                                                  std::string_view section) const;
  // Deletes one key, or the whole section when key is empty; 5 when it does not exist.
  void DeleteSetting(std::string_view app, std::string_view section, std::string_view key = {});

 private:
  Registry& registry_;
};

}  // namespace platform::system
