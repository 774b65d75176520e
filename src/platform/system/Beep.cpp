/*
 * Counts each Beep on the machine's Speaker record instead of sounding it.
 */
#include "platform/system/Beep.h"

#include "platform/system/Machine.h"

namespace platform::system {

void Beep(Machine& machine) {
  ++machine.Service<Speaker>().beeps;
}

}  // namespace platform::system
