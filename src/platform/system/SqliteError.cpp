/*
 * Turns a SQLite result code into the runtime's error number, while keeping the full extended code
 * and the description alongside.
 */
#include "platform/system/SqliteError.h"

#include <sqlite3.h>

namespace platform::system {
namespace {

// The runtime's number of the error that only a database raises here.
constexpr long kDeviceIOError = 57;

long ErrorNumberOf(int code) {
  // The low byte is the primary code, so an extended code such as SQLITE_BUSY_SNAPSHOT still maps
  // as SQLITE_BUSY, to permission denied.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return automation::err::kPermissionDenied;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return automation::err::kPathFileAccessError;
    case SQLITE_FULL:
      return automation::err::kDiskFull;
    case SQLITE_NOMEM:
      return automation::err::kOutOfMemory;
    default:
      return kDeviceIOError;
  }
}

}  // namespace

SqliteError::SqliteError(int code, std::string description)
    : AutomationError(ErrorNumberOf(code), {}, std::move(description)), code_(code) {}

}  // namespace platform::system
