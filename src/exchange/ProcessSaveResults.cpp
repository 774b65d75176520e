#include "exchange/ProcessSaveResults.h"

namespace exchange::GeneralFunctions {

void ProcessSaveResults(CellbarrowState&, platform::system::Process&,
                        const platform::automation::Variant&,
                        const platform::automation::Variant&) {
  // The results are processed by the error list's code.
}

}  // namespace exchange::GeneralFunctions
