// What a workbook's model may still grow by: the machine's model limit (ooxml/ModelLimits.h)
// less what was charged to it. The file reader opens the account with what it built. An edit
// that makes more of the model than the file described (the cells of a shared formula given
// formulas of their own, FormulaText.h) works out what it would make, charges it and only then
// changes the workbook: past the limit it is refused with 7 "Out of memory", as Excel refuses an
// edit it has no memory for, and nothing changes. What a caller hands over to be put down is
// the caller's and is not charged; what a paste makes beyond it (CellBlock.h: the copies of a
// block after the first, the formulas of cells copied out of a shared group) is.
#pragma once

#include <cstdint>

#include "platform/ooxml/ModelLimits.h"

namespace platform::excel {

class ModelAccount {
 public:
  // The default limit, nothing charged: a workbook made new.
  ModelAccount() = default;
  ModelAccount(std::uint64_t limitBytes, std::uint64_t chargedBytes)
      : limit_(limitBytes), charged_(chargedBytes) {}

  // The model limit it keeps to.
  std::uint64_t limit() const { return limit_; }
  // What may still be charged.
  std::uint64_t room() const { return limit_ > charged_ ? limit_ - charged_ : 0; }
  // Raises 7 when `bytes` do not fit in the room left; else charges them.
  void Charge(std::uint64_t bytes);

 private:
  std::uint64_t limit_ = ooxml::ModelLimits{}.maxModelBytes;
  std::uint64_t charged_ = 0;
};

// 7 "Out of memory", for an edit the model has no room for.
[[noreturn]] void RaiseOutOfMemory();

}  // namespace platform::excel
