// Reading a SpreadsheetML package into a WorkbookModel: sheets (name, code name, visibility,
// order), cells and their formats, row heights and column widths, comments, data validations,
// defined names and custom document properties. What the model has no place for is kept on the
// model (see KeptParts.h) for the writer.
//
// A package that is not a workbook, or whose workbook parts are not sound, raises kFileCorrupt
// with the reason. Formulas are read as the values they last gave.
#pragma once

#include <memory>
#include <string>

#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/ModelLimits.h"

namespace platform::ooxml::excel {

// A model past the limits is refused as damaged (kFileCorrupt), and so is a file whose reading
// fails in any other way, running out of memory included: only AutomationErrors leave. The
// model takes `shortcuts` (Shortcuts.h), and is read as they say.
std::unique_ptr<platform::excel::WorkbookModel> ReadWorkbook(
    std::string bytes, const ModelLimits& limits = {},
    const platform::excel::Shortcuts& shortcuts = {});

}  // namespace platform::ooxml::excel
