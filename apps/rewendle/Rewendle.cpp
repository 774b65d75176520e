/*
 * Drives Rewendle's window from a command line, so the window's own checks decide the outcome as
 * they would for a user. ParseCommandLine sorts the arguments into a conversion, a log listing or
 * an About listing. For the two listings Run starts the process and prints rows. For a conversion
 * it first refuses paths the path box could not take, then shows the window, lets ChooseTemplate
 * type the path and move the focus to Convert, clicks Convert and unloads the window. The end
 * reached is told through TellRunEnd, which gives the exit status.
 */
#include "apps/rewendle/Rewendle.h"

#include <ostream>

#include "common/ListRows.h"
#include "platform/forms/Forms.h"
#include "platform/system/ControlCharacters.h"
#include "platform/system/ExitStatus.h"
#include "platform/system/Machine.h"
#include "upgrade/ConversionLog.h"
#include "upgrade/RewendleWindows.h"
#include "upgrade/frmMain.h"

namespace rewendle {

namespace forms = platform::forms;

const char* const kUsage =
    "usage: rewendle [--no-backup] <template path> | --log | --about\n"
    "  rebuilds the Word template (.dot) on the current base template\n"
    "  --no-backup  no numbered backup of the template first\n"
    "  --log        the conversion log\n"
    "  --about      the product's version and the installed parts\n"
    "  --help       this text\n";

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv) {
  CommandLine commandLine;
  // --log and --about count only as the sole argument; beside anything else they start with "--"
  // and the loop below refuses them.
  if (argc == 2 && std::string_view(argv[1]) == "--log") {
    commandLine.kind = CommandLine::Kind::Log;
    return commandLine;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--about") {
    commandLine.kind = CommandLine::Kind::About;
    return commandLine;
  }
  bool havePath = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The backup test sends a second --no-backup to the next branch, where it is refused as a
    // usage error.
    if (arg == "--no-backup" && commandLine.backup) {
      commandLine.backup = false;
    } else if (arg.starts_with("--") || havePath) {
      return std::nullopt;
    } else {
      commandLine.templatePath = arg;
      havePath = true;
    }
  }
  if (!havePath) return std::nullopt;
  return commandLine;
}

namespace {

std::shared_ptr<platform::system::Process> Start(platform::system::Machine& machine) {
  platform::system::App app;
  app.exeName = std::string(kExeName);
  app.title = std::string(kExeName);
  return machine.StartProcess(std::move(app));
}

// Why the path box could not take the path as written (it keeps what fits and acts on control
// characters as keys), so that another file than the one named would be converted: "" when it
// can.
std::string PathBoxRefusal(const std::string& path) {
  // Length is checked before control characters, so a path failing both is reported by its length.
  constexpr auto kHolds = upgrade::frmMain::kTemplateNameMaxLength;
  if (static_cast<long>(path.size()) > kHolds)
    return "the template path is " + std::to_string(path.size()) +
           " bytes long; the path box holds " + std::to_string(kHolds);
  const std::string control = platform::system::FirstControlCharacter(path);
  if (!control.empty()) return "the template path holds " + control;
  return {};
}

}  // namespace

std::shared_ptr<upgrade::frmMain> ShowWindow(platform::system::Machine& machine) {
  auto process = Start(machine);
  auto window = forms::New<upgrade::frmMain>(*process);
  window->Show();
  return window;
}

bool ChooseTemplate(upgrade::frmMain& window, const CommandLine& commandLine) {
  // The refusal check is repeated here so the box is never typed a path it would cut or act on,
  // even when ChooseTemplate is called outside Run.
  if (!PathBoxRefusal(commandLine.templatePath).empty()) return false;
  window.txtTemplateName.UserType(commandLine.templatePath);
  // Moving the focus to Convert is where the window checks the path; false means that check
  // refused it, and the backup box is then left untouched.
  if (!window.cmdConvert.UserFocus()) return false;
  window.chkBackup.SetValue(commandLine.backup ? forms::vbChecked : forms::vbUnchecked);
  return true;
}

int Run(platform::system::Machine& machine, const CommandLine& commandLine, std::ostream& out,
        std::ostream& err) {
  if (commandLine.kind == CommandLine::Kind::Log) {
    auto process = Start(machine);
    common::PrintLogViewerRows(*process, upgrade::ConversionLogLayout(),
                               upgrade::modGeneral::LogFilePath(*process), out);
    return 0;
  }
  if (commandLine.kind == CommandLine::Kind::About) {
    common::PrintAboutRows(*Start(machine), upgrade::kAboutProgramText, out);
    return 0;
  }
  namespace system = platform::system;
  if (const std::string refusal = PathBoxRefusal(commandLine.templatePath); !refusal.empty())
    return system::TellRunEnd(err, "rewendle", system::Refused(refusal), kUsage);
  auto window = ShowWindow(machine);
  // A path the window's check refused keeps this value and so ends as a refusal, with the usage.
  system::RunEnd end = system::Refused();
  if (ChooseTemplate(*window, commandLine)) {
    window->cmdConvert.UserClick();
    if (!window->converted)
      end = system::NotDone("the template " + commandLine.templatePath + " was not converted");
    else
      end = {};
  }
  // The window is unloaded whether or not Convert was clicked, before the end is told.
  window->Unload();
  return system::TellRunEnd(err, "rewendle", end, kUsage);
}

}  // namespace rewendle
