// Writing one worksheet part from a SheetModel: the cells straight into the compressor (a large
// sheet is written in one pass with no tree, and never held whole), the rest of the part around
// them with the elements the reader kept put back in their places.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/excel/SheetModel.h"
#include "platform/excel/Shortcuts.h"
#include "platform/ooxml/PartStream.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/SharedStrings.h"
#include "platform/ooxml/excel/SheetCopyParts.h"

namespace platform::ooxml::excel {

struct SheetWriteOptions {
  // Whether the sheet's tab is selected (the workbook's active sheet); none: as the file had it.
  std::optional<bool> selected;
  const KeptSheet* kept = nullptr;  // what the file held beyond the model, if anything
  bool keepRelationships = true;    // false: leave out kept elements that refer to the part's
                                    // relationships (a copy of a sheet, written to a new part)
  // Of a copy: the relationships it took with it, by the original's ids; a kept element that
  // names only these is written with the copy's ids.
  const CopiedRelationships* copiedRelationships = nullptr;
  // The relationship of the drawing of the comments' shapes (empty: none); none: the file's
  // legacyDrawing as it was.
  std::optional<std::string> legacyDrawingId;
  // The workbook's (Shortcuts.h): whether runs of formulas are saved as shared groups.
  platform::excel::Shortcuts shortcuts;
  // The names of the workbook's sheets, which formulas saved as shared groups may name.
  std::span<const std::string> sheetNames;
};

// Writes the part into `out` (see PartStream.h), a row at a time.
void WriteSheet(const platform::excel::SheetModel& sheet, SharedStringsWriter& strings,
                const SheetWriteOptions& options, PartStream& out);

// A column width in characters as the file writes it, and back.
double FileColumnWidth(double characters);

}  // namespace platform::ooxml::excel
