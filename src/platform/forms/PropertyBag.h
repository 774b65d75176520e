// PropertyBag: what a container keeps of a hosted control between sessions: named values that the
// control writes when the container saves it (WriteProperties) and reads when it is loaded again
// (ReadProperties). A value equal to its default is not written, so a bag holds only what differs;
// a key that is missing reads as the default the reader gives.
//
// Values compare as the Basic runtime's "=" does for numbers, Booleans and texts; objects by
// identity, fonts by what they show.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::forms {

class PropertyBag {
 public:
  automation::Variant ReadProperty(std::string_view name,
                                   const automation::Variant& defaultValue = {}) const;
  // Writes nothing (and drops an earlier value of the name) when the value equals the default.
  void WriteProperty(std::string_view name, const automation::Variant& value,
                     const automation::Variant& defaultValue = {});

  bool Empty() const { return values_.empty(); }
  bool Contains(std::string_view name) const;
  // The names written, in order of writing.
  std::vector<std::string> Names() const;

 private:
  std::vector<std::pair<std::string, automation::Variant>> values_;
};

// Whether a bag would take the value for its default.
bool EqualsDefault(const automation::Variant& value, const automation::Variant& defaultValue);

}  // namespace platform::forms
