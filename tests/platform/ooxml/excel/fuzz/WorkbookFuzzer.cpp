// Any bytes given to the workbook reader either open or raise an AutomationError: no crash, no
// hang, no other exception. What opens, the writer writes, and the reader opens that again as a
// workbook of the same sheets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

using platform::automation::AutomationError;
using namespace platform::ooxml::excel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<platform::excel::WorkbookModel> model;
  try {
    model = ReadWorkbook(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const AutomationError&) {
    return 0;
  }
  std::string written;
  try {
    written = WriteWorkbook(*model, WorkbookKind::Workbook);
  } catch (const AutomationError& error) {
    // A property value of another type than its own is refused on writing (13), as Office does.
    if (error.number() != 13) __builtin_trap();
    return 0;
  }
  const auto reread = ReadWorkbook(written);
  if (reread->sheets().size() != model->sheets().size()) __builtin_trap();
  return 0;
}
