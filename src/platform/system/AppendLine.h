// Open ... For Append with one Print #: a line added at the end of a text file (a log), the file
// made when missing. The line is on disk when the call returns, so a program that dies afterwards
// keeps it. The text is written as the program holds it (UTF-8, this platform's code page),
// followed by CR LF.
//
// A link at the file's name is never followed: whoever planted it would have the line written
// into a file of their choosing. Such a name is refused as a file that cannot be opened, and so is
// anything else there that is not a regular file (a pipe, a device, a folder): the call never
// waits on it.
#pragma once

#include <string_view>

namespace platform::system {

class FileSystem;

// 76 when the folder is missing, 75 when the file cannot be opened (a link included) or written,
// 61 when the disk is full.
void AppendLine(FileSystem& files, std::string_view path, std::string_view text);

}  // namespace platform::system
