// Whatever goes wrong in a database (another program holding it past the busy timeout, a file
// that cannot be written or opened, a full disk, an I/O error, a damaged file) is an error the
// caller handles like any of the runtime's, never a failure of its process. Its number says what
// kind of failure it is, as the runtime numbers file errors: 70 (permission denied) while another
// program holds the database, 75 (path/file access error) when it cannot be written or opened, 61
// (disk full), 7 (out of memory), 57 (device I/O error) for the rest. The description names the
// step, the file and SQLite's reason.
#pragma once

#include <string>

#include "platform/automation/AutomationError.h"

namespace platform::system {

class SqliteError : public automation::AutomationError {
 public:
  SqliteError(int code, std::string description);
  // SQLite's extended result code.
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace platform::system
