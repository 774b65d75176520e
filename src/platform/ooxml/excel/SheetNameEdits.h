// Kept texts that name sheets, as a sheet's name changes: renamed, or copied with others, where
// a copy names the copies in place of their originals. What follows: the formulas of conditional
// formats, validations and their extensions, sparklines, charts' series and titles, tables'
// column formulas, defined names, and a pivot cache's source. A hyperlink's location stays as it
// was typed, as Excel leaves it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ooxml::excel {

// Each gives the text with every formula that named the sheet `from` naming `to` instead; nullopt
// when none named it.

// A kept fragment: an element of a sheet part, a <dataValidation>, a <definedName>.
std::optional<std::string> RenameSheetInElement(std::string_view xml, std::string_view from,
                                                std::string_view to);

// A whole part: a chart, a table.
std::optional<std::string> RenameSheetInPart(std::string_view xml, std::string_view partName,
                                             std::string_view from, std::string_view to);

// Any rewrite of formulas: `rewrite` gives a formula's new text, or nullopt to leave it.
using FormulaRewrite = std::function<std::optional<std::string>(std::string_view)>;
std::optional<std::string> RewriteFormulasInElement(std::string_view xml,
                                                    const FormulaRewrite& rewrite);
std::optional<std::string> RewriteFormulasInPart(std::string_view xml, std::string_view partName,
                                                 const FormulaRewrite& rewrite);

// A pivot cache, whose source names its sheet by an attribute.
std::optional<std::string> RenameSheetInPivotCache(std::string_view xml, std::string_view partName,
                                                   std::string_view from, std::string_view to);

}  // namespace platform::ooxml::excel
