/*
 * Makes a plain text entry, with no file item, behind a shared pointer.
 */
#include "platform/excel/CellText.h"

namespace platform::excel {

CellText::CellText(std::string text)
    : entry_(std::make_shared<const SharedString>(SharedString{std::move(text), {}})) {}

}  // namespace platform::excel
