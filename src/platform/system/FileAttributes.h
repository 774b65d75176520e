// The Basic runtime's GetAttr and SetAttr over the machine's file system, for the attributes that
// have a form on the host: a folder, and read-only, which the host keeps as the file's write
// permission for its owner (what a program of the owner tests before it changes a file).
#pragma once

#include <string_view>

namespace platform::system {

class FileSystem;

// Attributes, with the runtime's values.
inline constexpr int vbNormal = 0;
inline constexpr int vbReadOnly = 1;
inline constexpr int vbDirectory = 16;

// vbDirectory for a folder; vbReadOnly when the owner may not write it. 53 when nothing is there.
int GetAttr(const FileSystem& files, std::string_view path);
// vbReadOnly takes the owner's write permission away; without it the permission is given back.
// The other attributes have no host form and are passed over. 53 when nothing is there, 75 when
// the permission cannot be changed.
void SetAttr(FileSystem& files, std::string_view path, int attributes);

}  // namespace platform::system
