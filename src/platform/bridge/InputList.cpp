/*
 * Keeps one row per call of the list's single add method, in call order. Each argument becomes a
 * Long or a String according to the list's element type, and the ERP reads these rows later.
 */
#include "platform/bridge/InputList.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"

namespace platform::bridge {

automation::Variant InputList::Invoke(std::string_view member, automation::CallKind,
                                      std::span<automation::Variant> args) {
  using namespace automation;
  if (!EqualsIgnoreCase(member, AddMethodOf(info_))) Raise(err::kMemberNotSupported);
  if (args.size() != 1) Raise(err::kArgumentNotOptional);
  // Any element type other than Long stores the row as a String.
  if (info_.element == ListElement::Long)
    rows_.emplace_back(CLng(args[0]));
  else
    rows_.emplace_back(CStr(args[0]));
  return {};
}

}  // namespace platform::bridge
