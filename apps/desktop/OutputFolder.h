// The folder a program keeps what it made in: made when it is missing, and tried with a file of
// the program's own before anything runs, so that no run ends with documents it cannot keep.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// "" when the folder exists (made if need be) and a file can be written into it; else why not.
std::string PrepareOutputFolder(const std::filesystem::path& folder);

}  // namespace desktop
