// The end of a run in runtime mode deletes the template it was started on: the ERP side hands
// Papermint a copy of its template for each run, in the user's Temp folder. The path comes from
// the command line, so it is deleted only when it names what such a copy is: a regular file (not
// a folder, not a link) that lies, every folder of its path resolved (links included), inside the
// user's Temp folder as the machine gives it (GetTempPathA), with the extension of a Word or Excel
// template (.dot, .dotx, .dotm, .xlt, .xltx, .xltm, in any letter case), that may be written (a
// read-only file is never forced). Anything else stays, silently, as a deletion that fails is
// passed over: a program deletes only what is its own.
#pragma once

#include <string_view>

namespace platform::system {
class Machine;
}

namespace generator {

// True when the file was deleted.
bool DeleteTemplateFile(platform::system::Machine& machine, std::string_view path);

}  // namespace generator
