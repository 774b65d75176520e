// Kept sheet elements after cells of the sheet were copied onto other cells of it (Copy, Insert of
// copied cells): the copies take what the file kept for their source cells, as Excel pastes
// them. A conditional format (and an extension's) covers the copies too, its formula read from
// its first cell as before; a merge and a hyperlink inside the source are made again on each copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/excel/CellBlock.h"

namespace platform::ooxml::excel {

// The element's XML after the paste; nullopt when the paste gives it nothing.
std::optional<std::string> PasteIntoElement(std::string_view name, std::string_view xml,
                                            const platform::excel::PastedCells& paste);

}  // namespace platform::ooxml::excel
