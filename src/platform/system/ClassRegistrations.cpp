/*
 * Reads and writes class registrations as default values of HKEY_CLASSES_ROOT keys. A ProgID leads
 * to its CLSID through "<ProgID>\CLSID", and the CLSID key holds the ProgID and the server path. A
 * lookup by ProgID goes through the lookup by CLSID, and Remove deletes both keys.
 */
#include "platform/system/ClassRegistrations.h"

#include "platform/system/Registry.h"

namespace platform::system {
namespace {

std::string Default(const Registry& registry, const std::string& path) {
  const auto value = registry.QueryValue(Hive::ClassesRoot, path, "");
  return value ? value->AsString() : std::string();
}

}  // namespace

std::optional<automation::ClassRegistration> ClassRegistrations::FindByClsid(
    std::string_view clsid) const {
  const std::string key = "CLSID\\" + std::string(clsid);
  if (clsid.empty() || !registry_.KeyExists(Hive::ClassesRoot, key)) return std::nullopt;
  automation::ClassRegistration r;
  r.clsid = std::string(clsid);
  r.progId = Default(registry_, key + "\\ProgID");
  r.server = Default(registry_, key + "\\InprocServer32");
  // A CLSID key without a ProgID counts as unregistered, while an empty server path is still
  // returned.
  if (r.progId.empty()) return std::nullopt;
  return r;
}

std::optional<automation::ClassRegistration> ClassRegistrations::FindByProgId(
    std::string_view progId) const {
  if (progId.empty()) return std::nullopt;
  const std::string clsid = Default(registry_, std::string(progId) + "\\CLSID");
  if (clsid.empty()) return std::nullopt;
  auto r = FindByClsid(clsid);
  // The ProgID asked for replaces the one stored under the CLSID, so two ProgIDs sharing a CLSID
  // each come back under their own name.
  if (r) r->progId = std::string(progId);
  return r;
}

void ClassRegistrations::Save(const automation::ClassRegistration& registration) {
  const auto put = [&](const std::string& path, const std::string& value) {
    registry_.CreateKey(Hive::ClassesRoot, path);
    registry_.SetValue(Hive::ClassesRoot, path, "", RegistryValue::String(value));
  };
  put(registration.progId + "\\CLSID", registration.clsid);
  const std::string key = "CLSID\\" + registration.clsid;
  put(key + "\\ProgID", registration.progId);
  put(key + "\\InprocServer32", registration.server);
}

void ClassRegistrations::Remove(std::string_view progId) {
  // The CLSID is read before the ProgID key is deleted, since that key holds it; a ProgID without
  // a CLSID value loses only its own key.
  const std::string clsid = Default(registry_, std::string(progId) + "\\CLSID");
  registry_.DeleteKey(Hive::ClassesRoot, progId);
  if (!clsid.empty()) registry_.DeleteKey(Hive::ClassesRoot, "CLSID\\" + clsid);
}

}  // namespace platform::system
