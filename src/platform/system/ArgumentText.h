// The command line (Command$) of a program started from a shell.
#pragma once

#include <string>

namespace platform::system {

// The program's arguments (argv[1] on) joined by one blank. The shell has taken its quotes away
// already; nothing else is removed, trimmed or unescaped.
std::string ArgumentText(int argc, const char* const* argv);

}  // namespace platform::system
