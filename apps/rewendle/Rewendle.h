// Rewendle, the template upgrade, as a program of this platform. The program keeps its window: a
// command line does what a user would do in it, so the window's checks and boxes run as they do
// for a user (the console user of the desktop prints each box and takes its default answer):
//
//   rewendle [--no-backup] <template path>
//   rewendle --log      the rows of the conversion log viewer
//   rewendle --about    the rows of the About window
//
// The start message is shown and the window loads; the path is typed into the path box and checked
// as the focus leaves the box for Convert; the backup box is cleared for --no-backup; then Convert
// is clicked and the window unloaded, which ends the program. --log and --about load the window
// the menu item would show (without its modal loop) and print its rows, tab-separated.
// Exit 0 when the template was converted (or the rows printed); 1 when it was not (the boxes said
// why), with "rewendle: the template <path> was not converted" on standard error; 2 with the usage
// on standard error when the arguments are wrong or the path was refused: by the window's check
// (texts 140, 141, 142), or before the window opens when the path box could not take it as
// written (longer than the box's 256 bytes, which it would cut, or holding a control
// character, which it would act on as a key), with "rewendle: <why>" first.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::system {
class Machine;
}
namespace upgrade {
class frmMain;
}

namespace rewendle {

inline constexpr std::string_view kExeName = "Rewendle";
extern const char* const kUsage;

struct CommandLine {
  std::string templatePath;
  bool backup = true;
  enum class Kind { Convert, Log, About } kind = Kind::Convert;
};

// nullopt for a usage error.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv);

// Starts Rewendle's process and shows its window (the start message first).
std::shared_ptr<upgrade::frmMain> ShowWindow(platform::system::Machine& machine);
// Types the path into the path box and moves the focus on to Convert, which checks the path;
// the backup box follows the command line. False when the path was refused.
bool ChooseTemplate(upgrade::frmMain& window, const CommandLine& commandLine);

// The whole run on the machine; the exit status. What is listed goes to `out`.
int Run(platform::system::Machine& machine, const CommandLine& commandLine, std::ostream& out,
        std::ostream& err);

}  // namespace rewendle
