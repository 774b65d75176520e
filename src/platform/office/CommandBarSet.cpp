/*
 * CommandBarSet builds a tree of shared nodes from stored records and turns it back into records.
 * It owns the ordered list of named bars and is the one place where bars and controls are added or
 * removed. Each such change calls Changed(), which calls the listener if one is set. Wrapper
 * objects share the nodes, so removal does not free them; it marks them deleted, and the wrappers
 * raise from then on. A pop-up control either owns an unnamed pop-up bar or points at a named bar
 * in the list, and membership in the list is what tells the two apart when saving and deleting.
 */
#include "platform/office/CommandBarSet.h"

#include <algorithm>

#include "platform/automation/Text.h"

namespace platform::office {
namespace {

using BarPtr = std::shared_ptr<CommandBarNode>;
using ControlPtr = std::shared_ptr<CommandBarControlNode>;

// --- From records -------------------------------------------------------------------------------

void AddControls(const BarPtr& bar, const std::vector<CommandBarControlRecord>& records);

// The new bar is given pop-up type and position and the control's built-in flag, and its controls
// are built recursively from the record.
BarPtr PopupBar(const CommandBarControlRecord& record) {
  auto bar = std::make_shared<CommandBarNode>();
  bar->record.type = msoBarTypePopup;
  bar->record.position = msoBarPopup;
  bar->record.builtIn = record.builtIn;
  AddControls(bar, record.controls);
  return bar;
}

void AddControls(const BarPtr& bar, const std::vector<CommandBarControlRecord>& records) {
  for (const CommandBarControlRecord& record : records) {
    auto control = std::make_shared<CommandBarControlNode>();
    control->record = record;
    // Nested controls now live as nodes, so the node's record keeps no copy of them.
    control->record.controls.clear();
    control->parent = bar;
    // A menu that names a bar is left unlinked here; LinkMenus resolves it once every bar exists,
    // since the named bar may come later in the list.
    if (record.type == msoControlPopup && record.commandBar.empty()) {
      control->commandBar = PopupBar(record);
      control->commandBar->popup = control;
    }
    bar->controls.push_back(std::move(control));
  }
}

// Links each built-in menu to the named bar that holds its controls.
void LinkMenus(const std::vector<BarPtr>& bars, const CommandBarSet& set) {
  // Uses an explicit stack. Only unnamed pop-up bars are pushed; named bars reached through a menu
  // are not walked from here.
  std::vector<BarPtr> pending = bars;
  while (!pending.empty()) {
    const BarPtr bar = pending.back();
    pending.pop_back();
    for (const ControlPtr& control : bar->controls) {
      if (control->record.type != msoControlPopup) continue;
      if (!control->commandBar) {
        // The lookup ignores case, and an empty name finds nothing, so an ordinary pop-up without
        // children also ends up with an empty bar of its own.
        control->commandBar = set.Find(control->record.commandBar);
        if (!control->commandBar) {  // a menu whose bar is gone: an empty menu of its own
          // With its name cleared, the menu becomes an ordinary pop-up.
          control->record.commandBar.clear();
          control->commandBar = PopupBar(control->record);
        }
        // When several menus name the same bar, the last one linked becomes that bar's popup.
        control->commandBar->popup = control;
      } else {
        pending.push_back(control->commandBar);
      }
    }
  }
}

// --- To records ---------------------------------------------------------------------------------

std::vector<CommandBarControlRecord> ControlRecords(const CommandBarNode& bar,
                                                    const CommandBarSet& set) {
  std::vector<CommandBarControlRecord> records;
  for (const ControlPtr& control : bar.controls) {
    // A temporary control is skipped along with everything in its pop-up.
    if (control->record.temporary) continue;
    CommandBarControlRecord record = control->record;
    record.commandBar.clear();
    if (const BarPtr& own = control->commandBar) {
      // A named bar is saved by its name only, so its controls are written once, under the bar
      // itself.
      const bool named = std::ranges::find(set.bars(), own) != set.bars().end();
      if (named)
        record.commandBar = own->record.name;
      else
        record.controls = ControlRecords(*own, set);
    }
    records.push_back(std::move(record));
  }
  return records;
}

// --- Deleting -----------------------------------------------------------------------------------

void MarkDeleted(const BarPtr& bar, const CommandBarSet& set);

void MarkDeleted(const ControlPtr& control, const CommandBarSet& set) {
  // Marking spreads down into unnamed pop-up bars through the other overload.
  control->deleted = true;
  const BarPtr& own = control->commandBar;
  // A named bar outlives its menu on the menu bar.
  if (own && std::ranges::find(set.bars(), own) == set.bars().end()) MarkDeleted(own, set);
}

void MarkDeleted(const BarPtr& bar, const CommandBarSet& set) {
  bar->deleted = true;
  // Every control on the bar is marked, and through them every unnamed pop-up bar under it.
  for (const ControlPtr& control : bar->controls) MarkDeleted(control, set);
}

void RemoveTemporaryControls(const BarPtr& bar, long owner, const CommandBarSet& set) {
  // Temporary controls of this owner are removed and marked. The others are kept but searched
  // inside their pop-up bars, including named bars reached through a menu.
  std::erase_if(bar->controls, [&](const ControlPtr& control) {
    if (control->record.temporary && control->owner == owner) {
      MarkDeleted(control, set);
      return true;
    }
    if (control->commandBar) RemoveTemporaryControls(control->commandBar, owner, set);
    return false;
  });
}

}  // namespace

// All bars are built before any menu is linked, so a menu can name a bar that comes later in the
// list.
CommandBarSet::CommandBarSet(const std::vector<CommandBarRecord>& bars) {
  for (const CommandBarRecord& record : bars) {
    auto bar = std::make_shared<CommandBarNode>();
    bar->record = record;
    bar->record.controls.clear();
    AddControls(bar, record.controls);
    bars_.push_back(std::move(bar));
  }
  LinkMenus(bars_, *this);
}

std::vector<CommandBarRecord> CommandBarSet::Records() const {
  std::vector<CommandBarRecord> records;
  for (const BarPtr& bar : bars_) {
    if (bar->record.temporary) continue;
    CommandBarRecord record = bar->record;
    record.controls = ControlRecords(*bar, *this);
    records.push_back(std::move(record));
  }
  return records;
}

std::shared_ptr<CommandBarNode> CommandBarSet::Find(std::string_view name) const {
  // An empty name never matches. Otherwise the first bar whose name matches, ignoring case, is
  // returned.
  if (name.empty()) return nullptr;
  for (const BarPtr& bar : bars_)
    if (automation::EqualsIgnoreCase(bar->record.name, name)) return bar;
  return nullptr;
}

std::shared_ptr<CommandBarNode> CommandBarSet::AddBar(const CommandBarRecord& record, long owner) {
  auto bar = std::make_shared<CommandBarNode>();
  bar->record = record;
  bar->record.controls.clear();
  // The owner is recorded so RemoveTemporary can later take away this application's temporary bar.
  bar->owner = owner;
  AddControls(bar, record.controls);
  bars_.push_back(bar);
  // Only the new bar's menus are linked; bars already in the set are left as they were.
  LinkMenus({bar}, *this);
  Changed();
  return bar;
}

void CommandBarSet::RemoveBar(const std::shared_ptr<CommandBarNode>& bar) {
  // The bar leaves the list before it is marked. The unnamed pop-up bars under its controls are
  // marked, while named bars its menus point at stay.
  std::erase(bars_, bar);
  MarkDeleted(bar, *this);
  Changed();
}

std::shared_ptr<CommandBarControlNode> CommandBarSet::AddControl(
    const std::shared_ptr<CommandBarNode>& bar, CommandBarControlRecord record,
    std::size_t position, long owner) {
  auto control = std::make_shared<CommandBarControlNode>();
  control->record = std::move(record);
  control->parent = bar;
  control->owner = owner;
  if (control->record.type == msoControlPopup) {
    control->commandBar = PopupBar(control->record);
    control->commandBar->popup = control;
  }
  bar->controls.insert(bar->controls.begin() + static_cast<std::ptrdiff_t>(position), control);
  Changed();
  return control;
}

void CommandBarSet::RemoveControl(const std::shared_ptr<CommandBarControlNode>& control) {
  // If the parent has expired, the control is only marked.
  if (const BarPtr parent = control->parent.lock()) std::erase(parent->controls, control);
  MarkDeleted(control, *this);
  Changed();
}

void CommandBarSet::RemoveTemporary(long owner) {
  std::vector<BarPtr> gone;
  // Matching bars are collected while they are erased and are marked only once they are out of the
  // list.
  std::erase_if(bars_, [&](const BarPtr& bar) {
    const bool temporary = bar->record.temporary && bar->owner == owner;
    if (temporary) gone.push_back(bar);
    return temporary;
  });
  for (const BarPtr& bar : gone) MarkDeleted(bar, *this);
  // Temporary controls of this owner are then removed from the bars that remain.
  for (const BarPtr& bar : bars_) RemoveTemporaryControls(bar, owner, *this);
  Changed();
}

void CommandBarSet::Changed() const {
  // Without a listener, a change goes unreported.
  if (listener_) listener_();
}

}  // namespace platform::office
