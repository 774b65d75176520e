// Kept sheet elements after cells were pasted onto the sheet (Copy, Insert of copied cells): the
// copies of cells of the same sheet take what the file kept for their source cells, as Excel
// pastes them. A conditional format (and an extension's) covers the copies too, its formula read
// from its first cell as before; a merge and a hyperlink inside the source are made again on each
// copy. Whatever their source, the pasted cells take the place of the merges they reach, so that
// merges never overlap or repeat, and a copied link takes the place of one on the same cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/excel/CellBlock.h"

namespace platform::ooxml::excel {

// The element's XML after the paste, `fromHere` when the copies were taken from the sheet that
// holds it; nullopt when the paste changes nothing, "" when nothing is left of it.
std::optional<std::string> PasteIntoElement(std::string_view name, std::string_view xml,
                                            const platform::excel::PastedCells& paste,
                                            bool fromHere);

// What PasteIntoElement makes of the element for copies taken from the sheet that holds it,
// beyond what it holds, counted without making it: each merge or link made again on each copy
// (a node and its text), each conditional format's range on each copy (a node's worth). What
// the paste takes away is not counted.
std::uint64_t PastedElementBytes(std::string_view name, std::string_view xml,
                                 const platform::excel::PastedCells& paste);

}  // namespace platform::ooxml::excel
