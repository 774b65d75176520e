/*
 * CommandBarControls is the collection over one bar node. Every member first goes through Bar(),
 * which raises once the bar is deleted. Item finds a control by caption or by 1-based index and
 * wraps it through CommandBarControl::Make. Add checks its arguments, starts from a blank record
 * or a copy of a built-in command, works out whether the control is temporary, and has the set
 * insert the node and notify its listener.
 */
#include "platform/office/CommandBarControls.h"

#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarErrors.h"

namespace platform::office {
namespace {

using automation::Variant;

// The built-in command of that Id, wherever it stands.
const CommandBarControlNode* FindCommand(const CommandBarNode& bar, long id) {
  // Searches depth-first into pop-up bars, including named bars reached through a menu, so a
  // command can be found wherever it stands.
  for (const auto& control : bar.controls) {
    if (control->record.builtIn && control->record.id == id) return control.get();
    if (control->commandBar)
      if (const auto* found = FindCommand(*control->commandBar, id)) return found;
  }
  return nullptr;
}

CommandBarControlRecord CopyOfCommand(const CommandBarSet& set, long type, long id) {
  for (const auto& bar : set.bars())
    if (const auto* command = FindCommand(*bar, id); command && command->record.type == type) {
      CommandBarControlRecord copy = command->record;
      // The copy drops the group line and the link to a named bar, so a copied menu gets a new
      // empty pop-up bar of its own.
      copy.beginGroup = false;
      copy.commandBar.clear();
      return copy;
    }
  // No built-in command of that Id and type exists, so the call raises 5.
  RaiseBarArgument("CommandBarControls");
}

}  // namespace

const std::shared_ptr<CommandBarNode>& CommandBarControls::Bar() const {
  if (bar_->deleted) RaiseBarObjectDeleted(TypeName());
  return bar_;
}

long CommandBarControls::Count() const {
  return static_cast<long>(Bar()->controls.size());
}

std::shared_ptr<CommandBarControl> CommandBarControls::Item(const ItemKey& key) const {
  const auto& controls = Bar()->controls;
  // The first control whose caption matches, ignoring case, is returned.
  if (key.IsName()) {
    for (const auto& control : controls)
      if (automation::EqualsIgnoreCase(control->record.caption, key.name()))
        return CommandBarControl::Make(scope_, control);
  } else if (key.index() >= 1 && key.index() <= Count()) {
    return CommandBarControl::Make(scope_, controls[static_cast<std::size_t>(key.index() - 1)]);
  }
  RaiseBarArgument(TypeName());
}

std::shared_ptr<CommandBarControl> CommandBarControls::Add(const Variant& type, const Variant& id,
                                                           const Variant& parameter,
                                                           const Variant& before,
                                                           const Variant& temporary) {
  const auto& bar = Bar();
  const long kind = type.IsEmpty() ? msoControlButton : automation::CLng(type);
  if (kind != msoControlButton && kind != msoControlPopup) RaiseBarArgument(TypeName());
  // An Id of 1 means a blank custom control, so no copy is made.
  const long command = id.IsEmpty() ? 1 : automation::CLng(id);
  CommandBarControlRecord record;
  if (command != 1) record = CopyOfCommand(*scope_.set, kind, command);
  record.type = kind;
  if (!parameter.IsEmpty()) record.parameter = automation::CStr(parameter);
  const long count = Count();
  // With 3 controls, Before may be 1 through 4; 4 or omitted appends, while 0 or 5 raises 5.
  const long position = before.IsEmpty() ? count + 1 : automation::CLng(before);
  if (position < 1 || position > count + 1) RaiseBarArgument(TypeName());
  // What is added to a temporary bar or menu goes with it.
  const auto popup = bar->popup.lock();
  // A control is temporary when asked to be, or when its bar, or the menu that owns that bar, is
  // temporary.
  record.temporary = (!temporary.IsEmpty() && automation::CBool(temporary)) ||
                     bar->record.temporary || (popup && popup->record.temporary);
  // The owner is the scope's application, which CommandBarSet::RemoveTemporary later matches
  // against.
  auto control = scope_.set->AddControl(bar, std::move(record),
                                        static_cast<std::size_t>(position - 1), scope_.application);
  return CommandBarControl::Make(scope_, std::move(control));
}

std::vector<std::shared_ptr<CommandBarControl>> CommandBarControls::Items() const {
  std::vector<std::shared_ptr<CommandBarControl>> items;
  // Builds a snapshot of new wrappers; controls added or removed later are not reflected in it.
  for (const auto& control : Bar()->controls)
    items.push_back(CommandBarControl::Make(scope_, control));
  return items;
}

}  // namespace platform::office
