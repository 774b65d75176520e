// What a save records of itself in a package: who saved it and when (the core properties'
// last modified by and modified time), and for a file made new, who made it and when (creator
// and created). Everything else the core properties hold (title, subject, keywords ...) stays as
// the file has it.
#pragma once

#include <optional>
#include <string>

#include "platform/automation/Date.h"

namespace platform::system {
class Machine;
}

namespace platform::ooxml {

class Package;

// Who saves, when, and in what language: the Machine's user, clock and regional setting.
struct SaveContext {
  std::string user;
  // The local time of the save; none writes no times and no names (a save outside a Machine).
  std::optional<automation::Date> now;
  // The language tag of the user's locale, which a new document takes as its default.
  std::string language = "en-US";
};

SaveContext SaveContextOf(system::Machine& machine);

// Stamps the save into the package's core properties, making the part when the package has
// none. `created` is the time a new file was made (none for a file read from outside): the user
// becomes its creator. A core part that cannot be read is left as it is.
void StampCoreProperties(Package& package, const SaveContext& save,
                         const std::optional<automation::Date>& created);

// A local time as the core properties store it: in UTC, "2026-01-05T09:00:00Z".
std::string CorePropertyTime(automation::Date localTime);

}  // namespace platform::ooxml
