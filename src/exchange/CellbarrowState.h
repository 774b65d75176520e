// The workbook server's process-wide values. One Cellbarrow process serves every object its
// clients create; those objects share what is here.
#pragma once

namespace platform::system {
class Process;
}

namespace exchange {

struct CellbarrowState {
  explicit CellbarrowState(platform::system::Process&) {}

  // Cancel was pressed on the progress window: the long-running steps stop at their next poll.
  // False whenever the window loads; nothing else sets it back while the window stays loaded.
  bool CancelRequested = false;
};

}  // namespace exchange
