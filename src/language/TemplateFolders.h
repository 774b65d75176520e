// Where the templates and workbooks the language switch renames lie: Word's startup and
// user-templates folders, as a Word of the machine reports them, and the program's own folder.
#pragma once

#include <string_view>

namespace platform::system {
class Process;
}

namespace language::modGeneral {

// "WD": starts an invisible Word of its own to read its startup and user-templates folders, then
// quits it. When no Word can be started or asked, the Word folders are left empty: the template
// steps then find no file there, say so, log it and the switch goes on.
// "WD" and "XL": the program folder.
// Every folder ends in "\".
void DetermineTemplateFolders(platform::system::Process& process, std::string_view application);

}  // namespace language::modGeneral
