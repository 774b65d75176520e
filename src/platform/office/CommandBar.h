// CommandBar: one bar, a toolbar, a menu bar, or the bar of a pop-up menu ("File" is both a named
// bar and the File menu's bar). Every member raises kObjectDeleted once the bar is deleted.
#pragma once

#include <memory>
#include <string>

#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"
#include "platform/office/CommandBarSet.h"

namespace platform::office {

class CommandBarControl;
class CommandBarControls;

class CommandBar : public automation::Object {
 public:
  CommandBar(CommandBarScope scope, std::shared_ptr<CommandBarNode> node)
      : scope_(std::move(scope)), node_(std::move(node)) {}
  std::string TypeName() const override { return "CommandBar"; }

  std::string Name() const;
  // 5 for an empty name or one another bar has.
  void SetName(const std::string& name);
  // The position among the application's bars, from 1; a pop-up's own bar answers 0.
  long Index() const;
  bool BuiltIn() const;
  long Type() const;  // MsoBarType
  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  long Position() const;  // MsoBarPosition
  // 5 for a value that is no MsoBarPosition; a pop-up's bar stays msoBarPopup (5 otherwise).
  void SetPosition(long position);
  long Protection() const;  // MsoBarProtection flags
  void SetProtection(long protection);
  std::shared_ptr<CommandBarControls> Controls() const;

  // FindControl(Type, Id, Tag, Visible, Recursive), each optional: the first control in order
  // whose type, Id and Tag (compared exactly) match those given, only visible ones when Visible
  // is True, and inside pop-ups too when Recursive is True (each pop-up's controls right after
  // it); Nothing when none does.
  automation::ObjectVariable<CommandBarControl> FindControl(
      const automation::Variant& type = {}, const automation::Variant& id = {},
      const automation::Variant& tag = {}, const automation::Variant& visible = {},
      const automation::Variant& recursive = {}) const;

  // Deletes the bar and its controls; kMethodFailed for a built-in bar or a pop-up's bar.
  void Delete();

  // Used by the objects: the bar's node, kObjectDeleted once it is deleted.
  const std::shared_ptr<CommandBarNode>& Node() const;
  const CommandBarScope& scope() const { return scope_; }

 private:
  CommandBarScope scope_;
  std::shared_ptr<CommandBarNode> node_;
};

}  // namespace platform::office
