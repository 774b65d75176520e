// The conversion log: "log\hisconv.log" in the program's folder, a line appended for every
// conversion done. A line holds five fields joined by ","; a field that holds a comma (a template
// path may) is put in double quotes, so the log viewer reads it back whole (common/InputRecords.h):
//
//   date and time, template, old version, new version, backup
#pragma once

#include <string>
#include <string_view>

namespace platform::system {
class Process;
}

namespace upgrade::modGeneral {

// The program folder, "\", then "log\hisconv.log".
std::string LogFilePath(platform::system::Process& process);

struct ConversionLogLine {
  std::string_view dateTime;
  std::string_view templatePath;
  long oldVersion = 0;
  long newVersion = 0;
  std::string_view backup;
};

// Appends the line to the log at logFile, after making the "log" folder of the program folder
// when it is missing. Raises what stops it (76 no folder, 75 the file cannot be written).
void AppendConversionLogLine(platform::system::Process& process, const std::string& logFile,
                             const ConversionLogLine& line);

}  // namespace upgrade::modGeneral
