// Writing a WorkbookModel as a SpreadsheetML package. A workbook read from a file is written on
// top of that file's package: every part the model does not own is copied unchanged, the parts it
// owns (workbook, styles, shared strings, sheets, comments, custom properties) are rewritten, and
// parts that only the model's dropped sheets reached are removed.
#pragma once

#include <string>

#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/CoreProperties.h"
#include "platform/ooxml/Package.h"

namespace platform::ooxml::excel {

enum class WorkbookKind { Workbook, Template };

// The package as zip bytes, deflated through the given compressor (the Machine's) or one of its
// own. The save is stamped into the core properties (who saved it, when; for a new workbook who
// made it, when), and a package without extended properties gets them.
std::string WriteWorkbook(const platform::excel::WorkbookModel& model, WorkbookKind kind,
                          Compressor& compressor, const SaveContext& save = {});
std::string WriteWorkbook(const platform::excel::WorkbookModel& model, WorkbookKind kind);
// The same bytes handed to `put` in pieces (see Package::Save), for a save that writes them out
// without gathering them into one block.
void WriteWorkbook(const platform::excel::WorkbookModel& model, WorkbookKind kind,
                   Compressor& compressor, const SaveContext& save, const PackageSink& put);

}  // namespace platform::ooxml::excel
