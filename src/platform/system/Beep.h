// The Basic runtime's Beep statement: the system sound a refused input makes. There is no
// speaker here; each beep is counted on the machine so that a test can hear it.
#pragma once

namespace platform::system {

class Machine;

// The machine's record of beeps (machine.Service<Speaker>()).
struct Speaker {
  explicit Speaker(Machine&) {}
  long beeps = 0;
};

void Beep(Machine& machine);

}  // namespace platform::system
