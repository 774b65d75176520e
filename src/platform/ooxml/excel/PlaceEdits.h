// The places a kept part names (an area, a list of areas, a rule's formula) as they follow a
// structural edit of the workbook; what the kept sheet elements and the sheet's parts share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaEdits.h"

namespace platform::ooxml::excel {

// The areas of a list as a sheet part writes one ("A1:B2 D5"); nullopt when it is not one.
std::optional<std::vector<platform::excel::Area>> ParseAreaList(std::string_view text);

// A row or column a part names by its number counted from 0 (a drawing's anchor, a note's box):
// a whole number below `count`, the sheet's rows or columns; nullopt for anything else, so that a
// place off the sheet is kept as stored and never moved.
std::optional<long> LineNumber(std::string_view text, long count);

// Whether an element holds other elements (a formula's holds only its text).
bool HoldsElements(const pugi::xml_node& element);

// A single area as a part names it ("B2:D9"), after the edit: nullopt when it is unchanged,
// "" when all its cells went. Its "$" as it was written are kept, and it is written by its
// corner cells (whole rows "A8:XFD8"), as the elements that name cells take it.
std::optional<std::string> EditAreaText(std::string_view text,
                                        const platform::excel::SheetEdit& edit);

// The sheet a pivot cache reads its records from (<worksheetSource>, with its "sheet" and "ref"),
// where that is a sheet of this workbook; an empty node where it reads another workbook's, which
// a relationship of the cache names (r:id), or no sheet at all.
pugi::xml_node WorkbookSheetSource(const pugi::xml_node& cacheDefinition);

// A filter's columns (<filterColumn colId>, counted from the filter's first column) as the
// filter's range went from `before` to `after`: each follows its column, and one whose column
// went goes. Whether any changed.
bool FollowFilterColumns(pugi::xml_node filter, const platform::excel::Area& before,
                         const platform::excel::Area& after,
                         const platform::excel::SheetEdit& edit);

// A formula of a rule over areas (a conditional format's, a validation's), whose relative
// references are written as seen from the top left cell of its areas' first area: after the
// edit, as seen from the top left cell of what is left of them (`areasAfter`, "" when they all
// went: the rule goes, so the formula is left). nullopt when unchanged.
std::optional<std::string> EditRuleFormula(std::string_view formula, std::string_view areasBefore,
                                           std::string_view areasAfter,
                                           const platform::excel::FormulaEdit& edit);

}  // namespace platform::ooxml::excel
