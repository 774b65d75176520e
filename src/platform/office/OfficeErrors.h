// Error numbers that Office applications raise through automation, beside the runtime's own.
#pragma once

namespace platform::office {

// A method of an Office object refused its arguments ("Method 'Add' of object ... failed").
inline constexpr long kMethodFailed = -2147467259;  // 0x80004005
// The object a caller still holds has been deleted in the document (a deleted Name, a closed
// workbook, a removed property).
inline constexpr long kObjectDeleted = -2147221080;  // 0x800401A8

}  // namespace platform::office
