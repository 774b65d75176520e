#include "exchange/QarnDataStorage.h"
#include "platform/automation/AutomationError.h"

namespace exchange::QarnDataStorage {

namespace {

// Block k of a list counted from 1; 9 for a block the list lacks.
const NamePlace& Block(const PlaceList& list, std::int32_t k) {
  if (k < 1 || static_cast<std::size_t>(k) > list.size())
    platform::automation::Raise(platform::automation::err::kSubscriptOutOfRange);
  return list[static_cast<std::size_t>(k) - 1];
}

// The last record row of a rows block: the block holds one row more than it has records.
std::int32_t LastRecordRow(const NamePlace& rowsBlock) {
  return rowsBlock.row + rowsBlock.count - 2;
}

// The row above a rows block's next one: its last row.
std::int32_t LastRow(const NamePlace& rowsBlock) {
  return rowsBlock.row + rowsBlock.count - 1;
}

}  // namespace

void AdvanceRecordRow(std::int32_t& row, std::int32_t& inBlockCount, std::int32_t groupByFlag,
                      std::int32_t firstRow, std::int32_t& block, const PlaceList& subGroups,
                      const PlaceList& rowsBlocks) {
  const auto blocks = static_cast<std::int32_t>(subGroups.size());
  if (groupByFlag == 0) {
    if (block < blocks && row > LastRecordRow(Block(rowsBlocks, block))) {
      row = Block(rowsBlocks, block + 1).row;
      block += 1;
    }
    return;
  }
  // A group-by value stands once per sub-group: the row stays, the records are counted.
  row -= 1;
  inBlockCount += 1;
  if (block >= blocks) return;
  const NamePlace& first = Block(subGroups, 1);
  const std::int32_t reached = first.row + first.count - 1 + (row - firstRow) + inBlockCount;
  if (reached <= LastRecordRow(Block(rowsBlocks, block))) return;
  block += 1;
  const std::int32_t previousEnd = LastRow(Block(rowsBlocks, block - 1));
  if (first.row + first.count - firstRow <= Block(subGroups, block).count) {
    row = Block(rowsBlocks, block).row + (row + inBlockCount) - previousEnd;
    inBlockCount = 0;
  } else {
    inBlockCount = Block(rowsBlocks, block).row + inBlockCount - previousEnd;
  }
}

}  // namespace exchange::QarnDataStorage
