// The class registry: what CreateObject, GetObject and the registration of a server rely on.
//
// Two things must both be present for CreateObject to succeed, as on a real desktop:
//  - a registration record (ProgID, class id, server file), which persists with the machine and is
//    written when a server is registered (RegisterServer, the regsvr32 stand-in);
//  - the code of the class, a factory registered in memory by the library that implements it.
// Factories may be registered for a ProgID pattern with one "*" ("reszdl*.Resources").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"

namespace platform::automation {

struct ClassRegistration {
  std::string progId;
  std::string clsid;   // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
  std::string server;  // the library or program that serves the class
};

// Where registration records live; the machine keeps them in its registry.
class RegistrationStore {
 public:
  virtual ~RegistrationStore() = default;
  virtual std::optional<ClassRegistration> FindByProgId(std::string_view progId) const = 0;
  virtual std::optional<ClassRegistration> FindByClsid(std::string_view clsid) const = 0;
  virtual void Save(const ClassRegistration& registration) = 0;
  virtual void Remove(std::string_view progId) = 0;
};

class InMemoryRegistrationStore : public RegistrationStore {
 public:
  std::optional<ClassRegistration> FindByProgId(std::string_view progId) const override;
  std::optional<ClassRegistration> FindByClsid(std::string_view clsid) const override;
  void Save(const ClassRegistration& registration) override;
  void Remove(std::string_view progId) override;

 private:
  std::vector<ClassRegistration> records_;
};

class ClassRegistry {
 public:
  using Factory = std::function<ObjectRef(const ClassRegistration&)>;
  // The code of an in-process library's class: it makes the object in the copy of the library
  // loaded into `host`, the program whose code asks for it (null: the asker's own process).
  using HostedFactory = std::function<ObjectRef(const ClassRegistration&, const ObjectRef& host)>;
  using MonikerResolver = std::function<ObjectRef(std::string_view displayName)>;
  // Registers the classes of a server file; returns false when the file is not one it serves.
  using ServerRegistrar = std::function<bool(const std::string& serverPath)>;

  explicit ClassRegistry(RegistrationStore& store) : store_(store) {}

  // The code of a class (in memory, for this run).
  void AddFactory(std::string progIdPattern, Factory factory);
  void AddHostedFactory(std::string progIdPattern, HostedFactory factory);
  // A class whose code and registration come together (a program's own classes).
  void RegisterClass(ClassRegistration registration, Factory factory);

  // Registration records.
  void Register(const ClassRegistration& registration) { store_.Save(registration); }
  void Unregister(std::string_view progId) { store_.Remove(progId); }
  std::optional<ClassRegistration> Lookup(std::string_view progIdOrClsid) const;

  // CreateObject by ProgID or "{class id}"; raises 429 when the class is not registered or its code
  // is not present. Code that runs inside another program (the add-in's macros and handlers inside
  // an Excel) names that program as the host: a library loaded in-process is loaded into it, so
  // each host has its own copy of the library; other classes ignore it.
  ObjectRef CreateObject(std::string_view progIdOrClsid, const ObjectRef& host = nullptr);

  // GetObject: a moniker ("java:...") through its resolver, else the running object of the ProgID;
  // raises 429 when there is none.
  ObjectRef GetObject(std::string_view displayName, std::string_view progId = {});
  void AddMoniker(std::string prefix, MonikerResolver resolver);

  // Running object table, by ProgID; the most recently registered first.
  void RegisterRunning(std::string progId, ObjectRef object);
  void RevokeRunning(const ObjectRef& object);
  ObjectRef GetRunning(std::string_view progId) const;
  // Every running object of the ProgID, the most recently registered first.
  std::vector<ObjectRef> AllRunning(std::string_view progId) const;

  // regsvr32: asks each registrar in turn; false when none serves the file.
  void AddServerRegistrar(ServerRegistrar registrar);
  bool RegisterServer(const std::string& serverPath);

 private:
  const HostedFactory* FindFactory(std::string_view progId) const;

  RegistrationStore& store_;
  std::vector<std::pair<std::string, HostedFactory>> factories_;
  std::vector<std::pair<std::string, MonikerResolver>> monikers_;
  std::vector<std::pair<std::string, ObjectRef>> running_;
  std::vector<ServerRegistrar> registrars_;
};

}  // namespace platform::automation
