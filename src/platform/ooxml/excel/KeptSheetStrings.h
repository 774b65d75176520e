// The cells of a sheet kept as the file stored it (a macro sheet of formulas and texts) show the
// texts of the file's shared string table by their index, while a save writes that table anew
// from the model's cells. So that they show the same texts after any save, each text they show
// joins the new table and the cell takes its index there.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include <pugixml.hpp>

namespace platform::ooxml::excel {

// The new index of an entry of the file's table; nullopt for an index the file's table lacks.
using StringReindex = std::function<std::optional<std::size_t>(std::size_t)>;

// Gives every cell of `sheet` (a sheet part's root) that shows a shared string the index
// `reindex` gives for its own; a cell whose index is no number, or that `reindex` does not know,
// stays as it is. Whether any cell changed.
bool ReindexSharedStrings(pugi::xml_node sheet, const StringReindex& reindex);

}  // namespace platform::ooxml::excel
