// The fill of a workbook made from a template with the values of one document: Names and single
// fields, then repeating groups. Until the fill is built it fills nothing and reports success.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/records/PropertyCollection.h"
#include "platform/automation/Variant.h"

namespace platform::excel {
class Workbook;
}
namespace platform::system {
class Process;
}

namespace exchange {

// documentMode: "1" when each record has a document of its own.
bool FillWorkbook(platform::system::Process& process, platform::excel::Workbook& workbook,
                  records::PropertyCollectionRef& ExcelNameCollection,
                  platform::automation::Variant& RepeatingBlocks, std::int32_t nameCount,
                  const std::string& documentMode);

}  // namespace exchange
