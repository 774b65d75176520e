// Reading and changing the formats of an area the way Excel does: a whole row or column takes the
// format itself (and every cell of it that exists), other areas change cell by cell. Reading gives
// every distinct format the area shows, so a property can be read as one value or as Null.
#pragma once

#include <functional>
#include <vector>

#include "platform/excel/CellStyle.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

// The distinct formats the cells of the area show.
std::vector<StyleId> StylesIn(const SheetModel& sheet, const Area& area);

void ApplyStyle(SheetModel& sheet, StyleTable& styles, const Area& area,
                const std::function<void(CellStyle&)>& change);

}  // namespace platform::excel
