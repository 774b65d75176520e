// CommandBarControls: the controls of one bar (or of a pop-up), looked up by 1-based index or by
// caption. A caption is compared without regard to letter case, an "&" being part of it; the
// first control in order with that caption is the one found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/office/CommandBarSet.h"
#include "platform/office/ItemKey.h"

namespace platform::office {

class CommandBarControl;

class CommandBarControls : public automation::Object {
 public:
  CommandBarControls(CommandBarScope scope, std::shared_ptr<CommandBarNode> bar)
      : scope_(std::move(scope)), bar_(std::move(bar)) {}
  std::string TypeName() const override { return "CommandBarControls"; }

  long Count() const;
  // By 1-based index or by caption; 5 when there is no such control. The object is a
  // CommandBarButton or a CommandBarPopup.
  std::shared_ptr<CommandBarControl> Item(const ItemKey& key) const;
  // Add(Type, Id, Parameter, Before, Temporary), each optional. Type msoControlButton (the
  // default) or msoControlPopup, else 5. Id 1 (the default) makes a blank custom control; the Id
  // of a built-in command copies that command (caption, face, its Id). Before from 1 to Count + 1
  // puts the control there, anything else raises 5; without it the control is appended.
  // Temporary True, or a temporary bar, makes a control that goes when the application quits.
  std::shared_ptr<CommandBarControl> Add(const automation::Variant& type = {},
                                         const automation::Variant& id = {},
                                         const automation::Variant& parameter = {},
                                         const automation::Variant& before = {},
                                         const automation::Variant& temporary = {});
  // For Each, in order.
  std::vector<std::shared_ptr<CommandBarControl>> Items() const;

 private:
  const std::shared_ptr<CommandBarNode>& Bar() const;

  CommandBarScope scope_;
  std::shared_ptr<CommandBarNode> bar_;
};

}  // namespace platform::office
