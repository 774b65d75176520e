/*
 * Works out a workbook's model size by measuring its sheets afresh whenever held() is asked. It
 * adds what the reader counted outside the cells and what has been charged but not yet made.
 * Charge measures only once the unmeasured sum would reach kUnmeasuredBytes.
 */
#include "platform/excel/ModelAccount.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/excel/ModelMeasure.h"
#include "platform/excel/WorkbookModel.h"

namespace platform::excel {

std::uint64_t ModelAccount::CellBytes() const {
  ModelMeasure measure;
  if (model_)
    for (const auto& sheet : model_->sheets()) measure.Add(*sheet);
  return measure.bytes();
}

void ModelAccount::Open(std::uint64_t heldBytes) {
  // Clamped so that cells measuring more than heldBytes leave 0 outside rather than a wrapped
  // value. Example: held 1000 with cells of 800 leaves 200.
  outside_ = heldBytes - std::min(heldBytes, CellBytes());
}

std::uint64_t ModelAccount::held() const {
  return outside_ + CellBytes() + charged_;
}

std::uint64_t ModelAccount::room() const {
  const std::uint64_t now = held();
  // 0, not a wrapped value, once the model holds the limit or more.
  return limit_ > now ? limit_ - now : 0;
}

void ModelAccount::Charge(std::uint64_t bytes) {
  if (bytes == 0) return;
  // Example: with 60 KiB unmeasured, a 3 KiB charge passes unchecked. A 5 KiB charge would reach
  // 64 KiB, so it measures and is checked against the room.
  if (*unmeasured_ + bytes < kUnmeasuredBytes) {
    *unmeasured_ += bytes;
  } else {
    if (bytes > room()) RaiseOutOfMemory();
    *unmeasured_ = 0;
  }
  charged_ += bytes;
}

void RaiseOutOfMemory() {
  automation::Raise(automation::err::kOutOfMemory, "Excel");
}

}  // namespace platform::excel
