// Papermint on this platform: the ERP side starts the program with one argument text (Command$),
// the nine "@"-ended fields of generator/CommandLine.h. Started from a shell, the arguments are
// joined by one blank, so a line quoted as a whole arrives exactly as it was written:
//
//   papermint 'Qarn@SetTemplate@C:\Temp\Offer.dot@1@12@0@17@100@1@'
//
// Field 2 is a Windows path of the machine's file system, where "C:" is the file system root
// (C:\Temp\Offer.dot is /Temp/Offer.dot).
#pragma once

#include <string>
#include <string_view>

#include "platform/system/ArgumentText.h"

namespace platform::system {
class Machine;
}

namespace papermint {

inline constexpr std::string_view kExeName = "Papermint";

using platform::system::ArgumentText;

// What the run came to (generator::PapermintState).
struct Ending {
  bool ended = false;        // as every road of the start-up ends the process
  bool requestDone = false;  // the record loop reached its end
  std::string refused;       // why the argument text was refused before the request was opened
  std::string nothingMade;   // why, when the request was ended without a message (not empty)
  std::string notDone;       // what was not done: a box that ended the run, a document passed over
};

// Starts Papermint's process on the machine (App.EXEName "Papermint", the machine's program
// folder) with the argument text and runs its start-up to the end.
Ending Run(platform::system::Machine& machine, std::string argumentText);

}  // namespace papermint
