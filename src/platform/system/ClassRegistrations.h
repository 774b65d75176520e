// Class registration records kept where Windows keeps them, under HKEY_CLASSES_ROOT:
// "<ProgID>\CLSID" and "CLSID\{...}" with its "ProgID" and "InprocServer32" keys.
#pragma once

#include "platform/automation/ClassRegistry.h"

namespace platform::system {

class Registry;

class ClassRegistrations : public automation::RegistrationStore {
 public:
  explicit ClassRegistrations(Registry& registry) : registry_(registry) {}

  std::optional<automation::ClassRegistration> FindByProgId(std::string_view progId) const override;
  std::optional<automation::ClassRegistration> FindByClsid(std::string_view clsid) const override;
  void Save(const automation::ClassRegistration& registration) override;
  void Remove(std::string_view progId) override;

 private:
  Registry& registry_;
};

}  // namespace platform::system
