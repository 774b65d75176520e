// Sending new filter values of a template to the ERP (FilterUpdateManager.UpdateFilterValues, 114)
// on a procedure object of its own through the calling protocol (erp/QarnProtocol.h): a
// FilterUpdateList filled with elements 0 to length - 1 of the array, the call with the template
// name and the list, the second reset, and the objects let go. The answer is not read and the
// template model is not touched.
//
// The count runs as a 16-bit number: at most 32,767 values can go; a larger length overflows
// (before the first value, or after the last one at exactly 32,768) and nothing is sent. Any error
// stops the remaining steps (no second reset) and is shown with its description: under text 501
// for an error of the bridge, else under text 164 (the filter editor's caption). Nothing is
// retried and nothing raised.
#pragma once

#include <cstdint>
#include <string>

#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}

namespace designer::entry {

void SendFilterValues(platform::system::Process& process, const std::string& templateName,
                      const platform::automation::Variant& newFilter, std::int32_t length);

}  // namespace designer::entry
