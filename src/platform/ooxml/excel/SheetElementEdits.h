// A kept element of a worksheet part (merged cells, conditional formats, hyperlinks, the
// filter, page breaks, extensions ...) and a kept validation, as they follow a structural edit:
// on the edited sheet their areas move, grow or shrink as the cells do, and what loses all its
// cells goes; on any sheet their formulas follow the edited sheet's cells they name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/excel/FormulaEdits.h"

namespace platform::ooxml::excel {

// The element's XML after the edit: nullopt when unchanged, "" when nothing of it is left.
std::optional<std::string> EditSheetElement(std::string_view name, std::string_view xml,
                                            const platform::excel::FormulaEdit& edit);

// A <dataValidation> element, the same way.
std::optional<std::string> EditValidationElement(std::string_view xml,
                                                 const platform::excel::FormulaEdit& edit);

}  // namespace platform::ooxml::excel
