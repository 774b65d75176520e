// Marrowby, the template designer: an out-of-process server with no start-up code of its own. It
// comes to life when a client creates one of its two public classes, "Marrowby.WordIntegrationImpl"
// (Word template macros) or "Marrowby.ExcelIntegrationImpl" (the Excel add-in workbook, the Excel
// menu library).
//
// One Marrowby process serves every object created while it runs: creating an object joins the
// running process or starts a new one. The process lives while a client holds one of its objects
// or one of its forms is loaded; when neither holds it any more it ends by itself (and its forms'
// Terminate handlers run then), unless a dialog ended it before.
#pragma once

#include <memory>
#include <string_view>

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

namespace marrowby {

inline constexpr std::string_view kExeName = "Marrowby";
// The server's type library.
inline constexpr std::string_view kTypeLibraryId = "{723D916F-07E7-4E62-B5EE-D895E6C53473}";

// Registers both classes (ProgID, class id, server file) with the machine's class registry.
// Installing again changes nothing.
void Install(platform::system::Machine& machine);

// The running Marrowby process, or a new one.
std::shared_ptr<platform::system::Process> ServerProcess(platform::system::Machine& machine);

}  // namespace marrowby
