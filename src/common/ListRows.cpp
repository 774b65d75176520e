/*
 * Prints a list view's rows to a stream. For the log viewer and the About window it builds the
 * window, loads it so its list is filled, prints the list, then unloads it.
 */
#include "common/ListRows.h"

#include <ostream>

#include "common/AboutWindow.h"

namespace common {

namespace forms = platform::forms;

void PrintListRows(const forms::ListView& list, std::ostream& out) {
  for (const forms::ListItem* row : list.ListItems().All()) {
    out << row->Text();
    // Column 0 is the row's own Text; SubItems supply columns 1 to Count−1. With three headers
    // this prints the text and two sub-items.
    for (long column = 1; column < list.ColumnHeaders().Count(); ++column)
      out << '\t' << row->SubItems(static_cast<int>(column));
    out << '\n';
  }
}

void PrintLogViewerRows(platform::system::Process& process, LogViewerLayout layout,
                        std::string logFile, std::ostream& out) {
  auto log = forms::New<frmLog>(process, std::move(layout), std::move(logFile));
  // Loading is what fills the list, since frmLog's Form_Load reads the log, so it must come before
  // printing.
  log->Load();
  PrintListRows(log->lvLog, out);
  log->Unload();
}

void PrintAboutRows(platform::system::Process& process, long programText, std::ostream& out) {
  auto about = forms::New<frmAbout>(process, programText);
  about->Load();
  PrintListRows(about->lvAbout, out);
  about->Unload();
}

}  // namespace common
