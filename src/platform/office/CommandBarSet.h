// The live command bars of one owner (a user's Excel bars, a Word template's bars): the bars in
// order, each with its controls, which the command bar objects read and change.
//
// A pop-up's controls stand on a bar of their own, the pop-up's CommandBar. A built-in menu that
// is also a named bar ("File") has that named bar as its CommandBar, so the menu on the menu bar
// and the named bar are one list: what is added through one is found through the other.
//
// Deleting a bar or a control marks it and everything inside it deleted; the objects that still
// hold it raise on every use. Temporary bars and controls belong to the application that added
// them (a number the owner chooses) and go when it ends them with RemoveTemporary. Records()
// gives what lasts, without them. Every change is told to the listener, so the owner can keep
// its copy (a file, the machine's state) in step.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/office/CommandBarRecords.h"

namespace platform::system {
class Clipboard;
}

namespace platform::office {

struct CommandBarNode;

struct CommandBarControlNode {
  // The control's own fields; `controls` and `commandBar` stay empty (see commandBar below).
  CommandBarControlRecord record;
  std::shared_ptr<CommandBarNode> commandBar;  // a pop-up's bar
  std::weak_ptr<CommandBarNode> parent;        // the bar the control stands on
  long owner = 0;                              // the application of a temporary control
  bool deleted = false;
};

struct CommandBarNode {
  CommandBarRecord record;  // the bar's own fields; `controls` stays empty
  std::vector<std::shared_ptr<CommandBarControlNode>> controls;
  std::weak_ptr<CommandBarControlNode> popup;  // the pop-up whose bar this is, if any
  long owner = 0;                              // the application of a temporary bar
  bool deleted = false;
};

class CommandBarSet {
 public:
  // Builds the bars from their records; a pop-up naming a bar of the set shares its list.
  explicit CommandBarSet(const std::vector<CommandBarRecord>& bars = {});
  CommandBarSet(const CommandBarSet&) = delete;
  CommandBarSet& operator=(const CommandBarSet&) = delete;

  // What lasts: every bar and control that is not temporary, in order.
  std::vector<CommandBarRecord> Records() const;

  const std::vector<std::shared_ptr<CommandBarNode>>& bars() const { return bars_; }
  // The named bar, without regard to letter case; null when there is none.
  std::shared_ptr<CommandBarNode> Find(std::string_view name) const;

  // Used by the objects. Each change ends with Changed().
  // Adds a bar with its controls at the end (of an application, when temporary).
  std::shared_ptr<CommandBarNode> AddBar(const CommandBarRecord& record, long owner);
  void RemoveBar(const std::shared_ptr<CommandBarNode>& bar);
  std::shared_ptr<CommandBarControlNode> AddControl(const std::shared_ptr<CommandBarNode>& bar,
                                                    CommandBarControlRecord record,
                                                    std::size_t position, long owner);
  void RemoveControl(const std::shared_ptr<CommandBarControlNode>& control);
  // Removes the temporary bars and controls of an application.
  void RemoveTemporary(long owner);
  void Changed() const;

  // Told after every change.
  void OnChange(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  std::vector<std::shared_ptr<CommandBarNode>> bars_;
  std::function<void()> listener_;
};

// What every command bar object works through: the set, the application that uses it (the owner
// of what it adds as temporary) and the machine's clipboard, which carries button faces.
struct CommandBarScope {
  std::shared_ptr<CommandBarSet> set;
  long application = 0;
  system::Clipboard* clipboard = nullptr;
};

}  // namespace platform::office
