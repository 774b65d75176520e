#include "platform/excel/ModelAccount.h"

#include "platform/automation/AutomationError.h"

namespace platform::excel {

void ModelAccount::Charge(std::uint64_t bytes) {
  if (bytes > room()) RaiseOutOfMemory();
  charged_ += bytes;
}

void RaiseOutOfMemory() {
  automation::Raise(automation::err::kOutOfMemory, "Excel");
}

}  // namespace platform::excel
