#include "apps/desktop/Desktop.h"

#include <chrono>
#include <thread>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/conjunctor/Conjunctor.h"
#include "apps/desktop/ConsoleUser.h"
#include "apps/knobwork/Knobwork.h"
#include "apps/marrowby/Marrowby.h"
#include "erpsim/Install.h"
#include "platform/excel/Install.h"
#include "platform/forms/MsgBox.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/word/WordHost.h"

namespace desktop {
namespace {

constexpr const char* kBaseTemplates[] = {"Qarn Related Word Template - Base.dot",
                                          "Qarn Related Excel Template - Base.xlt"};

// An installation puts the base templates into the user's templates folder, which Word and Excel
// both report; one the user already has there is left alone.
void InstallBaseTemplates(platform::system::Machine& machine) {
  auto& files = machine.files();
  const std::string folder = machine.UserTemplatesFolder();
  for (const char* name : kBaseTemplates) {
    const std::string source = platform::system::JoinPath(machine.ProgramFolder(), name);
    const std::string target = platform::system::JoinPath(folder, name);
    if (!files.FileExists(source) || files.FileExists(target)) continue;
    files.CreateFolders(folder);
    files.CopyFile(source, target, /*overwrite=*/false);
  }
}

}  // namespace

Desktop::Desktop(const std::filesystem::path& programFolder, std::ostream& boxes)
    : machine_(platform::system::Machine::FromEnvironment(programFolder)) {
  platform::word::Install(*machine_);
  platform::ooxml::InstallWordFiles(*machine_);
  platform::excel::Install(*machine_);
  platform::ooxml::excel::InstallWorkbookFiles(*machine_);
  outside::InstallAddIn(*machine_, addIn_);
  platform::resources::Install(*machine_);
  erpsim::InstallErp(*machine_);
  marrowby::Install(*machine_);
  cellbarrow::Install(*machine_);
  conjunctor::Install(*machine_);
  knobwork::Install(*machine_);
  InstallBaseTemplates(*machine_);
  machine_->SetService<platform::forms::UserAgent>(std::make_unique<ConsoleUser>(boxes));
}

std::filesystem::path Desktop::ProgramFolderOf(const char* argv0) {
  namespace fs = std::filesystem;
  const fs::path exe = fs::weakly_canonical(fs::path(argv0));
  return exe.parent_path().parent_path().parent_path() / "program";
}

bool Desktop::RunUntil(const std::function<bool()>& done, long timeoutMs) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  while (!done()) {
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
    machine_->clock().Advance(10);
  }
  return true;
}

}  // namespace desktop
