/*
 * Registers "Word.Application" with the machine's class registry and keeps the option folders that
 * every instance shares. A changed folder is looked up before the default one, so it overrides the
 * machine's folder for that kind. GlobalApplication reuses a running instance before it makes a
 * new one, and ResolvePath turns the file names Word takes into full paths.
 */
#include "platform/word/WordHost.h"

#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordErrors.h"

namespace platform::word {

// The factory starts a new Application on each CreateObject. The lambda holds the machine by
// reference.
WordHost::WordHost(system::Machine& machine) : machine_(machine) {
  machine.classes().RegisterClass(
      {std::string(kProgId), std::string(kClassId), "Word.exe"},
      [&machine](const automation::ClassRegistration&) { return Application::Start(machine); });
}

std::string WordHost::DefaultFilePath(long kind) const {
  // A folder set through SetDefaultFilePath wins over the machine's default for that kind.
  if (const auto changed = changedPaths_.find(kind); changed != changedPaths_.end())
    return changed->second;
  switch (kind) {
    case wdDocumentsPath:
      return machine_.DocumentsFolder();
    case wdUserTemplatesPath:
      return machine_.UserTemplatesFolder();
    case wdStartupPath:
      // The startup folder is derived from the user-templates folder. For templates in "C:\T" it
      // is "C:\T\Startup".
      return system::JoinPath(machine_.UserTemplatesFolder(), "Startup");
    default:
      RaiseBadParameter();
  }
}

void WordHost::SetDefaultFilePath(long kind, std::string path) {
  // The kind is checked before it is stored, so changedPaths_ only ever holds kinds that
  // DefaultFilePath accepts. A bad kind raises and changes nothing.
  DefaultFilePath(kind);  // raises for a kind Word does not have
  changedPaths_[kind] = std::move(path);
}

void Install(system::Machine& machine) {
  machine.Service<WordHost>();
}

std::shared_ptr<Application> GlobalApplication(system::Machine& machine) {
  Install(machine);
  // A running instance is reused first. The cast gives null for a running object that is not an
  // Application, and then a new one is created.
  if (auto running =
          std::dynamic_pointer_cast<Application>(machine.classes().GetRunning(WordHost::kProgId)))
    return running;
  return std::dynamic_pointer_cast<Application>(machine.classes().CreateObject(WordHost::kProgId));
}

std::string ResolvePath(std::string_view folder, std::string_view name) {
  // "\x.doc", "/x.doc" and "C:x.doc" count as rooted because of the ":" in second place. "x.doc"
  // goes into the folder.
  const bool rooted =
      name.starts_with("\\") || name.starts_with("/") || (name.size() >= 2 && name[1] == ':');
  return rooted ? std::string(name) : system::JoinPath(folder, name);
}

}  // namespace platform::word
