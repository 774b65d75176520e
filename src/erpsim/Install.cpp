/*
 * Puts the simulated ERP's server on a machine once and gives it the machine's file system through
 * three callbacks: reading, writing only new files, and deleting.
 */
#include "erpsim/Install.h"

#include "erpsim/ErpDatabase.h"
#include "platform/automation/AutomationError.h"
#include "platform/bridge/ErpClient.h"
#include "platform/system/Machine.h"

namespace erpsim {

std::shared_ptr<Server> InstallErp(platform::system::Machine& machine, std::string path) {
  // A machine whose ERP client already holds a Server returns that one, and the path passed is
  // then ignored.
  if (auto* client = machine.FindService<platform::bridge::ErpClient>())
    if (auto server = std::dynamic_pointer_cast<Server>(client->server())) return server;
  auto server = Server::Open(path.empty() ? DatabasePathFor(machine.home()) : path);
  // Each callback holds a reference to the machine's files, so the machine must outlive the
  // server's use of them.
  server->SetFileReader(
      [&files = machine.files()](const std::string& file) -> std::optional<std::string> {
        try {
          // A missing or unreadable file reads as no contents, not an error.
          if (!files.FileExists(file)) return std::nullopt;
          return files.ReadFile(file);
        } catch (const platform::automation::AutomationError&) {
          return std::nullopt;
        }
      });
  server->SetFileWriter(
      [&files = machine.files()](const std::string& file, const std::string& contents) {
        try {
          // An existing file is never overwritten: the writer answers false, as on any file system
          // error.
          if (files.FileExists(file)) return false;
          files.WriteFile(file, contents);
          return true;
        } catch (const platform::automation::AutomationError&) {
          return false;
        }
      });
  server->SetFileRemover([&files = machine.files()](const std::string& file) {
    try {
      files.DeleteFile(file);
    } catch (const platform::automation::AutomationError&) {
      // Gone already, or taken by the user meanwhile: not the ERP's to force.
    }
  });
  platform::bridge::ErpClient::Install(machine, server);
  return server;
}

}  // namespace erpsim
