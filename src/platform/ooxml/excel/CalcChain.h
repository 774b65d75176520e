// The calculation chain: the order in which the file's program last calculated its formula
// cells. It is written back only while it still names formula cells the workbook has, so that
// no program meets a chain that lists a cell without a formula.
#pragma once

#include <map>
#include <string_view>

#include "platform/excel/SheetModel.h"

namespace platform::ooxml::excel {

// Whether every cell the chain lists has a formula, on the sheet of the chain's sheet id (the
// sheets by the id the file gave them). A chain that cannot be read does not match.
bool CalcChainNamesFormulas(
    std::string_view xml,
    const std::map<unsigned long, const platform::excel::SheetModel*>& sheets);

}  // namespace platform::ooxml::excel
