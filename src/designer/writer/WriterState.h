// The field writer's process-wide values (process.State<WriterState>()): what one insert counts
// and numbers, and the root table of the row group at the Excel insert location.
#pragma once

#include <cstdint>
#include <string>

namespace platform::system {
class Process;
}

namespace designer::writer {

struct WriterState {
  explicit WriterState(platform::system::Process&) {}

  // Fields written in full by the current insert: set to 0 when an insert starts, raised by each
  // writer after its field is complete, so a failed field is not counted.
  std::int32_t InsertedFieldCount = 0;
  // The number n of the next row-group Name "QarnGroup" & n: the first free number, found when
  // an insert starts and raised by each group made.
  std::int32_t NextGroupNumber = 0;
  // The table code of the root table that the row group at the insert location belongs to; ""
  // when the location lies in no group or no field of the group belongs to a root table. Set by
  // FindGroupAtLocation, read by the dialogs that decide which tables may go into the group.
  std::string GroupTable;
};

}  // namespace designer::writer
