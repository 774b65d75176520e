// The list of recently used files of an Excel, most recent first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::excel {

class RecentFiles : public automation::Object {
 public:
  std::string TypeName() const override { return "RecentFiles"; }
  long Count() const { return static_cast<long>(files_.size()); }
  // 1-based; 9 when out of range.
  std::string Item(long index) const;
  // Puts the file at the top (moving it there when it is listed already).
  void Add(std::string_view name);

 private:
  std::vector<std::string> files_;
};

}  // namespace platform::excel
