// The end of a run in runtime mode deletes the template it was started on: the ERP side hands
// Papermint a copy of its template for each run. The path comes from the command line, so it is
// deleted only when it names what such a copy is: an existing regular file (not a folder, not a
// link) with the extension of a Word or Excel template (.dot, .dotx, .dotm, .xlt, .xltx, .xltm, in
// any letter case) that may be written (a read-only file is never forced). Anything else stays,
// silently, as a deletion that fails is passed over.
#pragma once

#include <string_view>

namespace platform::system {
class Machine;
}

namespace generator {

// True when the file was deleted.
bool DeleteTemplateFile(platform::system::Machine& machine, std::string_view path);

}  // namespace generator
