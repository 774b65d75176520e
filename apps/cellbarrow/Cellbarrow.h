// Cellbarrow, the workbook fill and save server: an out-of-process server with no start-up code of
// its own. It comes to life when a client creates its public class "Cellbarrow.ExchangeExcelData"
// (the document generator, the add-in workbook, its own error list's Retry).
//
// One Cellbarrow process serves every object created while it runs: creating an object joins the
// running process or starts a new one. The process lives while a client holds one of its objects
// or one of its windows (the progress window, the error list of a save) is loaded.
#pragma once

#include <memory>
#include <string_view>

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

namespace cellbarrow {

inline constexpr std::string_view kExeName = "Cellbarrow";

// Registers the class (ProgID, class id, server file) with the machine's class registry.
// Installing again changes nothing.
void Install(platform::system::Machine& machine);

// The running Cellbarrow process, or a new one.
std::shared_ptr<platform::system::Process> ServerProcess(platform::system::Machine& machine);

}  // namespace cellbarrow
