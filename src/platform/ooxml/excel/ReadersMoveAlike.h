// Whether every reader moves a formula's text to the cells of a shared group alike, so that a save
// may write it once for a run of cells. Readers move a group's text to its other cells each their
// own way where the text names what does not move as a reference: a reference lost (#REF!), which
// some drop whole ("Data!#REF!"); a reference to a sheet the workbook does not have, which some
// leave unmoved in every cell; and a Name qualified by another sheet ("Sheet2!loc"), which some
// read without its sheet in the cells below. Such a text is saved in each cell as its own.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform::ooxml::excel {

// `sheet`: the name of the sheet the text stands on; `sheets`: the names of the workbook's sheets.
bool ReadersMoveAlike(std::string_view text, std::string_view sheet,
                      std::span<const std::string> sheets);

}  // namespace platform::ooxml::excel
