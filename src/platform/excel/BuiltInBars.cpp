/*
 * Builds command bar records from Excel's built-in bar table, kBars.
 */
#include "platform/excel/BuiltInBars.h"

namespace platform::excel {

std::vector<office::CommandBarRecord> BuiltInBars() {
  return office::BuiltInBarRecords(built_in_bars::kBars);
}

}  // namespace platform::excel
