#include "platform/excel/ModelMeasure.h"

#include "platform/excel/SheetModel.h"
#include "platform/ooxml/ModelLimits.h"

namespace platform::excel {

std::uint64_t CellModelBytes(const Cell& cell) {
  const auto text = cell.value.OwnText();
  const CellFormula* formula = cell.formula();
  return ooxml::kCellModelBytes + (text ? text->size() : 0) + (formula ? formula->text.size() : 0);
}

std::uint64_t SheetModelBytes(const SheetModel& sheet) {
  std::uint64_t bytes = 0;
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells) bytes += CellModelBytes(cell);
  return bytes;
}

}  // namespace platform::excel
