// CommandBars: the bars of an application (a user's Excel bars, a Word template's), looked up by
// 1-based index or by name without regard to letter case, as Office looks them up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/office/CommandBarSet.h"
#include "platform/office/ItemKey.h"

namespace platform::office {

class CommandBar;

class CommandBars : public automation::Object {
 public:
  explicit CommandBars(CommandBarScope scope) : scope_(std::move(scope)) {}
  std::string TypeName() const override { return "CommandBars"; }

  long Count() const;
  // By 1-based index or by name; 5 when there is no such bar.
  std::shared_ptr<CommandBar> Item(const ItemKey& key) const;
  // Add(Name, Position, MenuBar, Temporary), each optional: a new bar, hidden, at the end.
  // Without a name the bar is called "Custom <n>"; a name already in use raises 5, as does a
  // position that is none of msoBarLeft, msoBarTop, msoBarRight, msoBarBottom, msoBarFloating,
  // msoBarPopup and msoBarMenuBar (the default: msoBarFloating). MenuBar True makes a menu bar;
  // Temporary True a bar that goes when the application quits.
  std::shared_ptr<CommandBar> Add(const automation::Variant& name = {},
                                  const automation::Variant& position = {},
                                  const automation::Variant& menuBar = {},
                                  const automation::Variant& temporary = {});
  // For Each, in order.
  std::vector<std::shared_ptr<CommandBar>> Items() const;

 private:
  CommandBarScope scope_;
};

}  // namespace platform::office
