/*
 * Turns static bar tables into command bar records, nesting each control row under the pop-up row
 * above it by depth, with one recursive call per level sharing a single read position.
 */
#include "platform/office/BuiltInBarTable.h"

#include <string>

namespace platform::office {
namespace {

CommandBarControlRecord ControlRecord(const BuiltInControl& row) {
  CommandBarControlRecord record;
  record.type = row.type;
  record.id = row.id;
  record.caption = std::string(row.caption);
  record.beginGroup = row.beginGroup;
  record.builtIn = true;
  record.commandBar = std::string(row.commandBar);
  // Only buttons get a face, and it is their own Id.
  if (row.type == msoControlButton) record.faceId = row.id;
  return record;
}

// The rows from `next` on at `depth` and deeper, as controls; `next` moves past them.
std::vector<CommandBarControlRecord> Controls(std::span<const BuiltInControl> rows,
                                              std::size_t& next, int depth) {
  std::vector<CommandBarControlRecord> controls;
  // A shallower row ends the loop and returns to the level that owns it: depths 0, 1, 1, 0 give
  // two top-level controls, the first holding two.
  while (next < rows.size() && rows[next].depth == depth) {
    CommandBarControlRecord record = ControlRecord(rows[next++]);
    if (next < rows.size() && rows[next].depth > depth)
      record.controls = Controls(rows, next, depth + 1);
    controls.push_back(std::move(record));
  }
  return controls;
}

}  // namespace

std::vector<CommandBarRecord> BuiltInBarRecords(std::span<const BuiltInBar> bars) {
  std::vector<CommandBarRecord> records;
  for (const BuiltInBar& bar : bars) {
    CommandBarRecord record;
    record.name = std::string(bar.name);
    record.builtIn = true;
    record.type = bar.type;
    record.position = bar.position;
    record.visible = bar.visible;
    // Each bar's rows are read from the start at depth 0.
    std::size_t next = 0;
    record.controls = Controls(bar.controls, next, 0);
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace platform::office
