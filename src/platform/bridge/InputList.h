// An input list of the bridge: one class per list, created by its class id, with one add method
// ("addLong_tgroup", "addString_tqarntable") that the caller calls once per row in row order.
// The ERP reads the rows when the list is passed to a procedure.
#pragma once

#include <vector>

#include "platform/automation/Variant.h"
#include "platform/bridge/BridgeClasses.h"

namespace platform::bridge {

class InputList : public automation::Object {
 public:
  explicit InputList(const InputListClassInfo& info) : info_(info) {}

  std::string TypeName() const override { return std::string(info_.name); }
  // The add method: one argument, kept as a Long or a String as the list's type says.
  automation::Variant Invoke(std::string_view member, automation::CallKind kind,
                             std::span<automation::Variant> args) override;

  const InputListClassInfo& info() const { return info_; }
  const std::vector<automation::Variant>& rows() const { return rows_; }

 private:
  const InputListClassInfo& info_;
  std::vector<automation::Variant> rows_;
};

}  // namespace platform::bridge
