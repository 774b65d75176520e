// What kelvane-program puts into the program folder, each through the system's own layers on a
// machine whose program folder is the folder being assembled.
#pragma once

#include <filesystem>
#include <string>

namespace platform::system {
class Machine;
}

namespace program {

// The Word base templates.
void WriteWordTemplates(platform::system::Machine& machine, const std::string& programFolder);
// The Excel base template.
void WriteExcelTemplates(platform::system::Machine& machine, const std::string& programFolder);
// The animation the progress windows play, "Filecopy.avi", written to the given file.
void WriteAnimation(const std::filesystem::path& file);

}  // namespace program
