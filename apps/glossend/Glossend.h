// Glossend, the language switch, as a program of this platform. The program keeps its window: a
// command line does what a user would do in it, so the window's checks and boxes run as they do
// for a user (the console user of the desktop prints each box and takes its default answer):
//
//   glossend             the window loads; the current language and the languages offered
//   glossend <code>      the language's name is chosen in the list, the focus moves on to Convert
//                        (which checks the choice) and Convert is clicked
//   glossend --log       the rows of the log viewer
//   glossend --about     the rows of the About window
//
// Exit 0 when done (a switch that ended with text 348); 1 when a switch ended with text 349 (a
// step failed: a template missing or read-only, a caption not renamed) or the desktop could not be
// set up, with "glossend: <reason>" on standard error (for a switch: not every step succeeded, and
// the language log that lists them); 2 with the usage on standard error for a code outside the
// language table, a refused choice (313, 314), a start refused (312), Word or Excel running (315)
// or an unknown option: nothing was switched.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system
namespace language {
class frmMain;
}

namespace glossend {

inline constexpr std::string_view kExeName = "Glossend";
extern const char* const kUsage;

struct CommandLine {
  enum class Kind { Window, Switch, Log, About } kind = Kind::Window;
  std::string code;  // Switch: the language to switch to
};

// nullopt for a usage error (an unknown option, more than one argument, a code outside the table).
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv);

std::shared_ptr<platform::system::Process> Start(platform::system::Machine& machine);
// Starts Glossend's process and shows its window; null when the start was refused (the process
// has ended).
std::shared_ptr<language::frmMain> ShowWindow(platform::system::Machine& machine);

// The whole run on the machine; the exit status. What is listed goes to `out`.
int Run(platform::system::Machine& machine, const CommandLine& commandLine, std::ostream& out,
        std::ostream& err);

}  // namespace glossend
