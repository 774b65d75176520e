/*
 * Parses glossend's command line and drives Glossend's window as a user would. ParseCommandLine
 * yields a window listing, the log, the About rows or a switch to a code from the language table.
 * Run starts a bare process for the log and About. In the other cases it shows frmMain through
 * ShowWindow and either prints the current language and offered list or hands the code to Switch.
 * It then unloads the window and turns the RunEnd into the exit status through TellRunEnd.
 */
#include "apps/glossend/Glossend.h"

#include <ostream>

#include "common/ListRows.h"
#include "language/GlossendState.h"
#include "language/GlossendWindows.h"
#include "language/LanguageLog.h"
#include "language/LanguageTable.h"
#include "language/frmMain.h"
#include "platform/forms/Forms.h"
#include "platform/system/ExitStatus.h"
#include "platform/system/Machine.h"

namespace glossend {
namespace {

namespace forms = platform::forms;

bool KnownCode(std::string_view code) {
  // A linear search over the language table; the code must match exactly, case included.
  for (const auto& language : language::modGeneral::kLanguages)
    if (language.code == code) return true;
  return false;
}

bool OfficeRunning(platform::system::Machine& machine) {
  // True when a top-level window of either class exists; Switch counts this as Word or Excel
  // running.
  return machine.windows().FindWindowA("OpusApp") != 0 ||
         machine.windows().FindWindowA("XLMAIN") != 0;
}

// The language's name chosen in the list as the user chooses it, the focus moved on to Convert
// (the check) and Convert clicked. A switch with failed steps (its closing box said so) tells
// where their lines are.
platform::system::RunEnd Switch(language::frmMain& window, const std::string& code) {
  namespace system = platform::system;
  auto& process = window.process();
  const std::string name = language::modGeneral::LanguageNameFromCode(process, code);
  // Every entry whose text matches is selected in turn, so with duplicates the last one stays
  // chosen. With no match nothing is selected, and Convert's check on the focus move decides.
  for (int i = 0; i < window.cmbLanguages.ListCount(); ++i)
    if (window.cmbLanguages.List(i) == name) window.cmbLanguages.UserSelect(i);
  // A refused focus move means the check rejected the choice, so the run is refused (exit 2)
  // before any click.
  if (!window.cmdConvert.UserFocus()) return system::Refused();
  // Read before the click: when Word or Excel is already running, the click still runs and shows
  // its box, but the run counts as refused.
  const bool officeRunning = OfficeRunning(process.machine());
  window.cmdConvert.UserClick();
  if (officeRunning) return system::Refused();
  const auto& state = process.State<language::GlossendState>();
  // An empty RunEnd means done, exit 0.
  if (!state.Failed) return {};
  return system::NotDone("not every step of the switch from " + state.FromName + " to " +
                         state.ToName + " succeeded; the language log " + state.LogFile +
                         " lists what failed");
}

}  // namespace

const char* const kUsage =
    "usage: glossend [<language code> | --log | --about]\n"
    "  switches the captions of the system's Word and Excel bars and menus to the language\n"
    "  <code>   the language to switch to (10, 20, 30, j0, 40, 50, 60, 70, 80, 90, f0, P1, p0,\n"
    "           k0, o0, n0)\n"
    "  --log    the language log\n"
    "  --about  the product's version and the installed parts\n"
    "  --help   this text\n";

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv) {
  CommandLine commandLine;
  // No argument lists the window.
  if (argc == 1) return commandLine;
  // More than one argument is a usage error; --help never gets here because main answers it first.
  if (argc > 2) return std::nullopt;
  const std::string_view arg = argv[1];
  if (arg == "--log") {
    commandLine.kind = CommandLine::Kind::Log;
  } else if (arg == "--about") {
    commandLine.kind = CommandLine::Kind::About;
  } else if (KnownCode(arg)) {
    commandLine.kind = CommandLine::Kind::Switch;
    commandLine.code = arg;
  } else {
    return std::nullopt;
  }
  return commandLine;
}

std::shared_ptr<platform::system::Process> Start(platform::system::Machine& machine) {
  platform::system::App app;
  app.exeName = std::string(kExeName);
  app.title = std::string(kExeName);
  return machine.StartProcess(std::move(app));
}

std::shared_ptr<language::frmMain> ShowWindow(platform::system::Machine& machine) {
  auto process = Start(machine);
  auto window = forms::New<language::frmMain>(*process);
  // A false result means the start was refused and the process has ended, so no window is handed
  // back.
  const bool shown = process->RunAtBoundary([&] { window->Show(); });
  if (!shown) return nullptr;
  return window;
}

int Run(platform::system::Machine& machine, const CommandLine& commandLine, std::ostream& out,
        std::ostream& err) {
  // The log and About rows need only a running process, not the window.
  if (commandLine.kind == CommandLine::Kind::Log) {
    auto process = Start(machine);
    common::PrintLogViewerRows(*process, language::LanguageLogLayout(),
                               language::modGeneral::LogFilePath(*process), out);
    return 0;
  }
  if (commandLine.kind == CommandLine::Kind::About) {
    common::PrintAboutRows(*Start(machine), language::kAboutProgramText, out);
    return 0;
  }
  auto window = ShowWindow(machine);
  if (!window) {
    err << kUsage;
    // A refused start reports the usage with exit 2, like a refused choice.
    return 2;
  }
  platform::system::RunEnd end;
  if (commandLine.kind == CommandLine::Kind::Window) {
    out << window->lblLanguageCurrent.Caption() << ' ' << window->txtLanguageCurrent.Text() << '\n'
        << window->lblLanguages.Caption() << '\n';
    for (int i = 0; i < window->cmbLanguages.ListCount(); ++i)
      out << "  " << window->cmbLanguages.List(i) << '\n';
  } else {
    end = Switch(*window, commandLine.code);
  }
  // The window is unloaded before the outcome is told, for a listing and for a switch alike.
  window->Unload();
  return platform::system::TellRunEnd(err, "glossend", end, kUsage);
}

}  // namespace glossend
