// What the date and enumeration pickers hand back to the template test dialog, process-wide. The
// test dialog sets EnumDomain before it opens the enumeration picker and reads the picked value
// once the picker has closed; "" means that nothing was picked.
#pragma once

#include <string>

namespace platform::system {
class Process;
}

namespace designer::admin {

struct PickedValues {
  explicit PickedValues(platform::system::Process&) {}

  // The date picker: the clicked date in the user's short-date form; emptied when it loads.
  std::string SelectedDate;
  // The ERP domain whose constants the enumeration picker lists.
  std::string EnumDomain;
  // The enumeration picker: the chosen constant's code and description; emptied when it loads.
  std::string SelectedEnumCode;
  std::string SelectedEnumText;
};

}  // namespace designer::admin
