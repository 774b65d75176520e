// Toolhaven on this platform: something outside the system starts the program with one argument
// text (Command$), the five "@"-ended fields of validator/mldMain.h. Started from a shell, the
// arguments are joined by one blank, so a line quoted as a whole arrives exactly as it was
// written:
//
//   toolhaven 'ValidateWordTemplate@C:\Templates@Offer.dot@1@1@'
//
// The folder is a Windows path of the machine's file system, where "C:" is the file system root
// (C:\Templates is /Templates).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "validator/mldMain.h"

namespace platform::system {
class Machine;
}

namespace toolhaven {

inline constexpr std::string_view kUsage =
    "usage: toolhaven ValidateWordTemplate|ValidateExcelTemplate@<folder>@<file>@<remove missing "
    "from ERP>@<remove unknown from template>@\n"
    "  e.g. toolhaven 'ValidateExcelTemplate@C:\\Templates@Customer Overview.xlt@1@1@'\n"
    "  the two flags: True or False in any letter case, or a number (0 is false)\n";

// Starts Toolhaven's process on the machine (App.EXEName "Toolhaven", the machine's program
// folder) with the argument text, runs its start-up to the end and tells what became of the run.
validator::RunOutcome Run(platform::system::Machine& machine, std::string argumentText);

// The program's exit status for an outcome (platform/system/ExitStatus.h): 0 a validation ran to
// its end and did all it was asked, 1 the run ended on a failure box or a step it was asked for
// failed on the way (the ERP kept entries, a marker stayed, the template was not saved), 2 the
// command line was refused (the usage is due).
int ExitStatus(validator::RunOutcome outcome);

// The program: the run, then its end told on `err` ("toolhaven: <reason>" in one line when it was
// not done whole or refused, the usage after a refusal). The exit status.
int Program(platform::system::Machine& machine, std::string argumentText, std::ostream& err);

}  // namespace toolhaven
