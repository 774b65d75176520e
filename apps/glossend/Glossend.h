// Glossend, the language switch, as a program of this platform: its process on a machine, with the
// program's App values (the machine's program folder, its name as the title).
#pragma once

#include <memory>
#include <string_view>

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

namespace glossend {

inline constexpr std::string_view kExeName = "Glossend";

std::shared_ptr<platform::system::Process> Start(platform::system::Machine& machine);

}  // namespace glossend
