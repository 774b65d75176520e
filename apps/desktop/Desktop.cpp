/*
 * Builds the desktop's machine and installs everything on it in sequence: Word and Excel with
 * their file formats, the add-in, the resources, the simulated ERP, the programs and last the
 * console user. It also finds the program folder from the executable's path, and runs the
 * machine's clock forward while waiting on a condition.
 */
#include "apps/desktop/Desktop.h"

#include <chrono>
#include <thread>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/conjunctor/Conjunctor.h"
#include "apps/desktop/ConsoleUser.h"
#include "apps/knobwork/Knobwork.h"
#include "apps/marrowby/Marrowby.h"
#include "erpsim/Install.h"
#include "outside/Installation.h"
#include "platform/excel/Install.h"
#include "platform/forms/MsgBox.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/word/WordHost.h"

namespace desktop {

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
  outside::InstallKelvane(*machine_);
  machine_->SetService<platform::forms::UserAgent>(std::make_unique<ConsoleUser>(boxes));
}

std::filesystem::path Desktop::ProgramFolderOf(const char* argv0) {
  namespace fs = std::filesystem;
  const fs::path exe = fs::weakly_canonical(fs::path(argv0));
  // For /x/build/release/apps/demo/kelvane-demo the three parents lead to /x/build/release, giving
  // /x/build/release/program.
  return exe.parent_path().parent_path().parent_path() / "program";
}

bool Desktop::RunUntil(const std::function<bool()>& done, long timeoutMs) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  // The condition is tested before any wait, so one that already holds returns true at once.
  while (!done()) {
    if (steady_clock::now() >= deadline) return false;
    // Each turn sleeps 10 ms of real time and advances the machine's clock by the same 10 ms, so
    // timers due in its time fire. The deadline is on the real steady clock: with the default 5000
    // ms, about 500 turns pass before false.
    std::this_thread::sleep_for(milliseconds(10));
    machine_->clock().Advance(10);
  }
  return true;
}

}  // namespace desktop
