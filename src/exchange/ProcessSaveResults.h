// ProcessSaveResults: what follows a workbook save that reached the ERP. It brings the saved
// workbook (the state's SavedWorkbook, set by the caller first) in line with what the ERP did and
// fills the error list from the ERP's refusals. `messages` and `records` are the save's two
// outputs: Empty when the ERP refused nothing, else an array of the ERP's texts and an array of the
// refused records' numbers, both from 0. Reports nothing; the caller shows or unloads the error
// list.
#pragma once

#include "exchange/CellbarrowState.h"
#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}

namespace exchange::GeneralFunctions {

void ProcessSaveResults(CellbarrowState& state, platform::system::Process& process,
                        const platform::automation::Variant& messages,
                        const platform::automation::Variant& records);

}  // namespace exchange::GeneralFunctions
