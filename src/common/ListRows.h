// The rows of the maintenance programs' list windows as their command lines print them on a
// console: one line a row, its text and then its further columns, separated by tabs. The window is
// loaded as its menu item would show it, without the modal loop, and unloaded after.
#pragma once

#include <iosfwd>
#include <string>

#include "common/LogViewer.h"
#include "platform/forms/Forms.h"

namespace common {

void PrintListRows(const platform::forms::ListView& list, std::ostream& out);

// The log viewer's rows: the log file as the window reads it.
void PrintLogViewerRows(platform::system::Process& process, LogViewerLayout layout,
                        std::string logFile, std::ostream& out);
// The About window's rows, the program's own under the text programText.
void PrintAboutRows(platform::system::Process& process, long programText, std::ostream& out);

}  // namespace common
