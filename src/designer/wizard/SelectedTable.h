// What the ERP table browser hands back, process-wide: the code of the table chosen last and its
// description. The browser empties both as it opens, so "" means that nothing was chosen. The
// template administration dialogs write them too.
#pragma once

#include <string>

namespace platform::system {
class Process;
}

namespace designer::wizard {

struct TableChoice {
  explicit TableChoice(platform::system::Process&) {}

  std::string SelectedTable;
  std::string SelectedTableDescription;
};

}  // namespace designer::wizard
