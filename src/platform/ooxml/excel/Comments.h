// A sheet's comments (notes): their texts in a comments part, their shapes (size, shown or not)
// in a VML drawing, as every spreadsheet program reads them.
#pragma once

#include <string>
#include <string_view>

#include "platform/excel/SheetModel.h"
#include "platform/ooxml/ModelLimits.h"

namespace platform::ooxml::excel {

// Puts the comments of the parts on the sheet's cells. The comments part must be sound; a VML
// drawing that cannot be read leaves the comments their standard size. The trees read are held
// in `budget` while they live, and each comment is charged to it as it is put on its cell.
void ReadComments(std::string_view commentsXml, std::string_view commentsPart,
                  std::string_view vmlText, platform::excel::SheetModel& sheet,
                  ModelBudget& budget);

struct CommentParts {
  std::string comments;  // empty: the sheet has no comments
  std::string vml;       // empty: the drawing holds no shape
};

// `drawingNumber` tells the sheet's drawing apart from others of the workbook (shape ids).
// `keptVml` is the drawing the file had for the notes: its notes give way to the model's, and
// every other shape (form controls, pictures) and setting stays; a drawing that cannot be read is
// made anew.
CommentParts WriteComments(const platform::excel::SheetModel& sheet, int drawingNumber,
                           std::string_view keptVml = {});

}  // namespace platform::ooxml::excel
