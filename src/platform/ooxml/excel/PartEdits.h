// Parts of the package that name a sheet's cells, as they follow a structural edit of that sheet:
// a table (its range, its filter's, its columns' formulas), a drawing (where each picture, chart
// or shape is anchored), a pivot table (where it stands), a pivot cache (its source) and a chart
// (the cells its series come from, on any sheet).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/excel/FormulaEdits.h"

namespace platform::ooxml::excel {

// Each gives the part's text after the edit, or nullopt when nothing in it moved.

// A table of the edited sheet; "" when its cells all went (the table goes, as in Excel).
std::optional<std::string> EditTablePart(std::string_view xml, std::string_view partName,
                                         const platform::excel::FormulaEdit& edit);

// The drawing of the edited sheet, as Excel moves objects with their cells: one anchored to two
// cells (editAs "twoCell", the default) moves and is sized with them; "oneCell" moves with its
// first cell; "absolute" and absolute anchors stay. An object whose rows (columns) were all
// deleted is kept, of no height (width), where they stood.
std::optional<std::string> EditDrawingPart(std::string_view xml, std::string_view partName,
                                           const platform::excel::SheetEdit& edit);

// A pivot table of the edited sheet: where it stands; "" when its cells all went (it goes, as in
// Excel).
std::optional<std::string> EditPivotTablePart(std::string_view xml, std::string_view partName,
                                              const platform::excel::SheetEdit& edit);

// A pivot cache: its source's range, where that is on the edited sheet of this workbook; "#REF!"
// once its cells all went.
std::optional<std::string> EditPivotCachePart(std::string_view xml, std::string_view partName,
                                              const platform::excel::FormulaEdit& edit);

// A chart: its series' and titles' formulas (<c:f>), which name their sheet.
std::optional<std::string> EditChartPart(std::string_view xml, std::string_view partName,
                                         const platform::excel::FormulaEdit& edit);

}  // namespace platform::ooxml::excel
