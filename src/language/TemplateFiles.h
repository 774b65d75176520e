// The checks the language switch makes on each template or workbook before it renames captions
// in it. Each tells the user what is wrong (under Glossend's title) before it answers.
#pragma once

#include <string_view>

namespace platform::system {
class Process;
}

namespace language::modGeneral {

// False, after a message naming the path, when no file is there.
bool TemplateFileExists(platform::system::Process& process, std::string_view path);
// True, after a message, when the file's read-only attribute is set. For a file that exists:
// raises 53 when there is none.
bool TemplateFileReadOnly(platform::system::Process& process, std::string_view path);

}  // namespace language::modGeneral
