/*
 * Backs the CommandBars collection with the scope's CommandBarSet. Count and Items read the set's
 * bars in order, Item finds one by 1-based index or by name with letter case ignored, and Add
 * turns its optional Variants into a CommandBarRecord that AddBar appends. Each CommandBar made
 * here gets the same scope and the set's own node.
 */
#include "platform/office/CommandBars.h"

#include <algorithm>

#include "platform/automation/Conversions.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarErrors.h"

namespace platform::office {
namespace {

using automation::Variant;

// Accepts any value in the closed range msoBarLeft through msoBarMenuBar.
bool IsBarPosition(long position) {
  return position >= msoBarLeft && position <= msoBarMenuBar;
}

// Tries "Custom 1", "Custom 2" and so on, returning the first that Find (case ignored) misses:
// with "Custom 1" and "custom 2" taken, it gives "Custom 3".
std::string NewBarName(const CommandBarSet& set) {
  for (long n = 1;; ++n) {
    std::string name = "Custom " + std::to_string(n);
    if (!set.Find(name)) return name;
  }
}

}  // namespace

long CommandBars::Count() const {
  return static_cast<long>(scope_.set->bars().size());
}

std::shared_ptr<CommandBar> CommandBars::Item(const ItemKey& key) const {
  const auto& bars = scope_.set->bars();
  std::shared_ptr<CommandBarNode> bar;
  if (key.IsName())
    bar = scope_.set->Find(key.name());
  else if (key.index() >= 1 && key.index() <= Count())
    bar = bars[static_cast<std::size_t>(key.index() - 1)];
  // A missing name and an index outside 1..Count (0 included) both leave `bar` null and raise the
  // same error.
  if (!bar) RaiseBarArgument(TypeName());
  return std::make_shared<CommandBar>(scope_, std::move(bar));
}

std::shared_ptr<CommandBar> CommandBars::Add(const Variant& name, const Variant& position,
                                             const Variant& menuBar, const Variant& temporary) {
  CommandBarRecord record;
  record.name = name.IsEmpty() ? NewBarName(*scope_.set) : automation::CStr(name);
  // A given empty string is refused, as is a name already used in any letter case.
  if (record.name.empty() || scope_.set->Find(record.name)) RaiseBarArgument(TypeName());
  record.position = position.IsEmpty() ? msoBarFloating : automation::CLng(position);
  if (!IsBarPosition(record.position)) RaiseBarArgument(TypeName());
  // The pop-up position wins over MenuBar; otherwise the record keeps its default type.
  if (record.position == msoBarPopup)
    record.type = msoBarTypePopup;
  else if (!menuBar.IsEmpty() && automation::CBool(menuBar))
    record.type = msoBarTypeMenuBar;
  record.temporary = !temporary.IsEmpty() && automation::CBool(temporary);
  auto bar = scope_.set->AddBar(record, scope_.application);
  return std::make_shared<CommandBar>(scope_, std::move(bar));
}

std::vector<std::shared_ptr<CommandBar>> CommandBars::Items() const {
  std::vector<std::shared_ptr<CommandBar>> items;
  for (const auto& bar : scope_.set->bars())
    items.push_back(std::make_shared<CommandBar>(scope_, bar));
  return items;
}

}  // namespace platform::office
