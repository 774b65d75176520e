// Reading and changing the formats of an area the way Excel does: a whole row or column takes the
// format itself (and every cell of it that exists), other areas change cell by cell. Reading gives
// every distinct format the area shows, so a property can be read as one value or as Null.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/excel/CellStyle.h"
#include "platform/excel/ModelAccount.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

// The distinct formats the cells of the area show.
std::vector<StyleId> StylesIn(const SheetModel& sheet, const Area& area);

void ApplyStyle(SheetModel& sheet, StyleTable& styles, const Area& area,
                const std::function<void(CellStyle&)>& change);

// What ApplyStyle would make, at the model's measure (ModelMeasure.h), without making it: the rows
// a whole row's format makes, the columns' entries a whole column's makes, and the cells made to
// show a format their row or column gave them, or one the change makes for them. A caller charges
// it before changing anything, so that a format over every row past the model limit is refused
// with nothing changed.
std::uint64_t StyleMadeBytes(const SheetModel& sheet, const StyleTable& styles, const Area& area,
                             const std::function<void(CellStyle&)>& change);

// Charges what formats make (StyleMadeBytes) to a copy of `account`: 7 "Out of memory" past its
// room. Formats that make less than a mebibyte are taken uncharged, as a value written is, so
// that formatting a few cells (a fill formats each record's) never walks the workbook's cells.
void ChargeFormats(const ModelAccount& account, std::uint64_t made);

}  // namespace platform::excel
