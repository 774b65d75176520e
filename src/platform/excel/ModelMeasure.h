// What a model holds, at the measure the file reader charges it by (ooxml/ModelLimits.h): each
// cell that exists, with its own text and its formula's. A text of the shared string table is the
// table's and not the cell's; what lies outside the cells (formats, Names, parts kept unread)
// stays as the reader counted it.
#pragma once

#include <cstdint>

namespace platform::excel {

struct Cell;
class SheetModel;

std::uint64_t CellModelBytes(const Cell& cell);
// Every cell of the sheet: a walk over its cells, some 50 milliseconds for a million.
std::uint64_t SheetModelBytes(const SheetModel& sheet);

}  // namespace platform::excel
