#include "platform/excel/FormulaEdits.h"

namespace platform::excel {

std::optional<std::string> EditFormula(std::string_view, const FormulaEdit&) {
  return std::nullopt;
}

std::optional<std::string> EditAreaList(std::string_view, const SheetEdit&) {
  return std::nullopt;
}

}  // namespace platform::excel
