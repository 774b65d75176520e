// The language log, "log\hislng.log" in the program folder: one line a record, appended, each ended
// by CR LF, six fields joined by ","; a field that holds a comma (a caption may) is put in double
// quotes, so the log viewer reads it back whole (common/InputRecords.h):
//
//   date and time, application, FROM language, TO language, template, control
//
// A switch writes for each application it works on a header line (the first four fields, so the
// line ends in two commas) and then a failure line for each step that failed (the last two fields:
// the file concerned and the reason; the line begins with four commas).
#pragma once

#include <string>
#include <string_view>

namespace platform::system {
class Process;
}

namespace language::modGeneral {

// The log's path, in the folder of the program itself: the window asks for it when it loads,
// before any switch has looked for the program folder, and the log must lie where its lines are
// written and where the log viewer reads them.
std::string LogFilePath(platform::system::Process& process);

// Appends one record to the log at the state's log path, making the "log" folder when it is
// missing. A line with an empty date is a failure line and sets the failure flag. A line that
// cannot be written is lost without a message; the flag stays set all the same.
void WriteLogLine(platform::system::Process& process, std::string_view date,
                  std::string_view application, std::string_view fromLanguage,
                  std::string_view toLanguage, std::string_view templateName,
                  std::string_view control);

}  // namespace language::modGeneral
