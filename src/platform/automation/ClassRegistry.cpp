/*
 * Keeps registration records, class code, monikers, running objects and server registrars in
 * separate lists and joins them on use. CreateObject needs both a record and a factory matching
 * that record's ProgID. Names compare without regard to case. The newest factory and running
 * object are found first, while monikers and registrars are tried in the order they were added.
 */
#include "platform/automation/ClassRegistry.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"

namespace platform::automation {
namespace {

// Only the first '*' splits the pattern. For "reszdl*.Resources", "reszdl20.Resources" matches
// head "reszdl" and tail ".Resources". The length check (at least 6 + 10 = 16) keeps head and tail
// from overlapping.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  const auto star = pattern.find('*');
  if (star == std::string_view::npos) return EqualsIgnoreCase(pattern, name);
  const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  return name.size() >= head.size() + tail.size() &&
         EqualsIgnoreCase(name.substr(0, head.size()), head) &&
         EqualsIgnoreCase(name.substr(name.size() - tail.size()), tail);
}

}  // namespace

std::optional<ClassRegistration> InMemoryRegistrationStore::FindByProgId(
    std::string_view progId) const {
  for (const auto& r : records_)
    if (EqualsIgnoreCase(r.progId, progId)) return r;
  return std::nullopt;
}

std::optional<ClassRegistration> InMemoryRegistrationStore::FindByClsid(
    std::string_view clsid) const {
  for (const auto& r : records_)
    if (EqualsIgnoreCase(r.clsid, clsid)) return r;
  return std::nullopt;
}

// Removing by ProgID first leaves one record per ProgID, case ignored, with the newest record
// last.
void InMemoryRegistrationStore::Save(const ClassRegistration& registration) {
  Remove(registration.progId);
  records_.push_back(registration);
}

void InMemoryRegistrationStore::Remove(std::string_view progId) {
  std::erase_if(records_, [&](const auto& r) { return EqualsIgnoreCase(r.progId, progId); });
}

void ClassRegistry::AddFactory(std::string progIdPattern, Factory factory) {
  AddHostedFactory(
      std::move(progIdPattern),
      [factory = std::move(factory)](const ClassRegistration& registration, const ObjectRef&) {
        return factory(registration);
      });
}

void ClassRegistry::AddHostedFactory(std::string progIdPattern, HostedFactory factory) {
  // Front insertion lets the newest factory win when several patterns match one ProgID.
  factories_.insert(factories_.begin(), {std::move(progIdPattern), std::move(factory)});
}

void ClassRegistry::RegisterClass(ClassRegistration registration, Factory factory) {
  AddFactory(registration.progId, std::move(factory));
  Register(registration);
}

std::optional<ClassRegistration> ClassRegistry::Lookup(std::string_view progIdOrClsid) const {
  // A leading brace selects a class-id lookup; any other text is taken as a ProgID.
  if (progIdOrClsid.starts_with("{")) return store_.FindByClsid(progIdOrClsid);
  return store_.FindByProgId(progIdOrClsid);
}

const ClassRegistry::HostedFactory* ClassRegistry::FindFactory(std::string_view progId) const {
  for (const auto& [pattern, factory] : factories_)
    if (MatchesPattern(pattern, progId)) return &factory;
  return nullptr;
}

ObjectRef ClassRegistry::CreateObject(std::string_view progIdOrClsid, const ObjectRef& host) {
  const auto registration = Lookup(progIdOrClsid);
  if (!registration) Raise(err::kCannotCreateObject);
  // The factory is found by the record's ProgID, so a class-id request reaches the same code as a
  // ProgID request.
  const HostedFactory* factory = FindFactory(registration->progId);
  if (!factory) Raise(err::kCannotCreateObject);
  ObjectRef object = (*factory)(*registration, host);
  // A factory that returns null is reported as 429, like a missing record or factory.
  if (!object) Raise(err::kCannotCreateObject);
  return object;
}

ObjectRef ClassRegistry::GetObject(std::string_view displayName, std::string_view progId) {
  // Display-name prefixes are compared case-insensitively in the order they were added. The first
  // match resolves the whole name, and an empty name skips every moniker.
  for (const auto& [prefix, resolver] : monikers_)
    if (!displayName.empty() && EqualsIgnoreCase(displayName.substr(0, prefix.size()), prefix))
      return resolver(displayName);
  // The running table is used only when there is no display name. A name that no moniker claims
  // raises 429.
  if (displayName.empty() && !progId.empty())
    if (ObjectRef running = GetRunning(progId)) return running;
  Raise(err::kCannotCreateObject);
}

void ClassRegistry::AddMoniker(std::string prefix, MonikerResolver resolver) {
  monikers_.emplace_back(std::move(prefix), std::move(resolver));
}

void ClassRegistry::RegisterRunning(std::string progId, ObjectRef object) {
  running_.insert(running_.begin(), {std::move(progId), std::move(object)});
}

void ClassRegistry::RevokeRunning(const ObjectRef& object) {
  // Drops every entry whose object compares equal, under any ProgID.
  std::erase_if(running_, [&](const auto& entry) { return entry.second == object; });
}

ObjectRef ClassRegistry::GetRunning(std::string_view progId) const {
  for (const auto& [id, object] : running_)
    if (EqualsIgnoreCase(id, progId)) return object;
  return nullptr;
}

std::vector<ObjectRef> ClassRegistry::AllRunning(std::string_view progId) const {
  std::vector<ObjectRef> objects;
  for (const auto& [id, object] : running_)
    if (EqualsIgnoreCase(id, progId)) objects.push_back(object);
  return objects;
}

void ClassRegistry::AddServerRegistrar(ServerRegistrar registrar) {
  registrars_.push_back(std::move(registrar));
}

bool ClassRegistry::RegisterServer(const std::string& serverPath) {
  // The first registrar that accepts the path ends the search.
  for (auto& registrar : registrars_)
    if (registrar(serverPath)) return true;
  return false;
}

}  // namespace platform::automation
