/*
 * CommandBar is the scripting object for one bar. It wraps a shared CommandBarNode and the scope's
 * CommandBarSet. Every accessor goes through Node(), which raises the deleted error once the set
 * has marked the node deleted, and then reads or writes the node's record. Each setter then calls
 * the set's Changed() so its listener hears of the edit. FindControl turns its optional Variants
 * into a ControlFilter and searches the bar's controls; Delete hands the node to the set, which
 * unlinks it and marks it and its controls deleted.
 */
#include "platform/office/CommandBar.h"

#include <algorithm>
#include <optional>

#include "platform/automation/Conversions.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarErrors.h"

namespace platform::office {
namespace {

using automation::Variant;

// Each unset optional matches any control. visibleOnly and recursive stay false unless the caller
// turns them on.
struct ControlFilter {
  std::optional<long> type, id;
  std::optional<std::string> tag;
  bool visibleOnly = false;
  bool recursive = false;

  bool Matches(const CommandBarControlRecord& record) const {
    return (!type || record.type == *type) && (!id || record.id == *id) &&
           (!tag || record.tag == *tag) && (!visibleOnly || record.visible);
  }
};

// Search is depth-first: a control is tested before the controls of its pop-up. For bar [A (pop-up
// holding B), C], a recursive search visits A, B, C, so a matching pop-up is found ahead of its
// own children.
std::shared_ptr<CommandBarControlNode> FindIn(const CommandBarNode& bar,
                                              const ControlFilter& filter) {
  for (const auto& control : bar.controls) {
    if (filter.Matches(control->record)) return control;
    if (filter.recursive && control->commandBar)
      if (auto found = FindIn(*control->commandBar, filter)) return found;
  }
  return nullptr;
}

}  // namespace

const std::shared_ptr<CommandBarNode>& CommandBar::Node() const {
  // The check runs before any read, so a wrapper kept past Delete raises instead of reading a
  // removed node.
  if (node_->deleted) RaiseBarObjectDeleted(TypeName());
  return node_;
}

std::string CommandBar::Name() const {
  return Node()->record.name;
}

void CommandBar::SetName(const std::string& name) {
  const auto& node = Node();
  // Find compares names without regard to case, so renaming a bar to its own name in other letters
  // passes, because other equals node.
  const auto other = scope_.set->Find(name);
  if (name.empty() || (other && other != node)) RaiseBarArgument(TypeName());
  node->record.name = name;
  scope_.set->Changed();
}

long CommandBar::Index() const {
  const auto& bars = scope_.set->bars();
  const auto found = std::ranges::find(bars, Node());
  // A pop-up's own bar is not in the set's list and answers 0. The third bar in the list answers
  // 3.
  return found == bars.end() ? 0 : static_cast<long>(found - bars.begin()) + 1;
}

bool CommandBar::BuiltIn() const {
  return Node()->record.builtIn;
}

long CommandBar::Type() const {
  return Node()->record.type;
}

bool CommandBar::Visible() const {
  return Node()->record.visible;
}

void CommandBar::SetVisible(bool visible) {
  Node()->record.visible = visible;
  scope_.set->Changed();
}

bool CommandBar::Enabled() const {
  return Node()->record.enabled;
}

void CommandBar::SetEnabled(bool enabled) {
  Node()->record.enabled = enabled;
  scope_.set->Changed();
}

long CommandBar::Position() const {
  return Node()->record.position;
}

void CommandBar::SetPosition(long position) {
  const auto& node = Node();
  const bool popup = node->record.type == msoBarTypePopup;
  // Valid values run from msoBarLeft (0) to msoBarMenuBar (6), and msoBarPopup (5) is allowed
  // exactly when the bar is a pop-up's. A pop-up bar set to msoBarTop (1) raises, and so does a
  // normal bar set to 5.
  if (position < msoBarLeft || position > msoBarMenuBar || popup != (position == msoBarPopup))
    RaiseBarArgument(TypeName());
  node->record.position = position;
  scope_.set->Changed();
}

long CommandBar::Protection() const {
  return Node()->record.protection;
}

void CommandBar::SetProtection(long protection) {
  Node()->record.protection = protection;
  scope_.set->Changed();
}

std::shared_ptr<CommandBarControls> CommandBar::Controls() const {
  // Each call makes a new collection object over the same node, so edits through any of them reach
  // the one bar.
  return std::make_shared<CommandBarControls>(scope_, Node());
}

automation::ObjectVariable<CommandBarControl> CommandBar::FindControl(
    const Variant& type, const Variant& id, const Variant& tag, const Variant& visible,
    const Variant& recursive) const {
  ControlFilter filter;
  // An empty Variant leaves that criterion unset. Visible and Recursive count as False when
  // omitted.
  if (!type.IsEmpty()) filter.type = automation::CLng(type);
  if (!id.IsEmpty()) filter.id = automation::CLng(id);
  if (!tag.IsEmpty()) filter.tag = automation::CStr(tag);
  filter.visibleOnly = !visible.IsEmpty() && automation::CBool(visible);
  filter.recursive = !recursive.IsEmpty() && automation::CBool(recursive);
  auto found = FindIn(*Node(), filter);
  if (!found) return nullptr;
  return CommandBarControl::Make(scope_, std::move(found));
}

void CommandBar::Delete() {
  const auto& node = Node();
  // An Index of 0 means the bar is not in the set's list, that is, it is a pop-up's own bar.
  if (node->record.builtIn || Index() == 0) RaiseBarMethodFailed(TypeName(), "Delete");
  scope_.set->RemoveBar(node);
}

}  // namespace platform::office
