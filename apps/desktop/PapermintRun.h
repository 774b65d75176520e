// Papermint run as the ERP side starts it, and what it made kept: the step that the papermint
// program, the demo and the benchmark share.
//
//  1. the output folder made when missing and tried (OutputFolder.h): one that cannot be written
//     stops here, before Papermint starts;
//  2. Papermint's process run on the machine with the argument text (apps/papermint), its progress
//     window, or the workbook server's, shown on the progress stream (ProgressView.h);
//  3. the Word documents it has finished saved into the folder and closed while it runs, a group
//     at a time (KeepDocuments.h), so that Word holds only a few however many records there are;
//  4. when it has ended, by Cancel too, every document and workbook it left open and unsaved saved
//     into the folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "apps/desktop/KeepDocuments.h"
#include "apps/papermint/Papermint.h"
#include "platform/system/ExitStatus.h"

namespace platform::system {
class Machine;
}

namespace desktop {

struct PapermintRun {
  std::string argumentText;
  std::filesystem::path outFolder;   // a folder of the host
  std::ostream* progress = nullptr;  // none: no progress shown
  bool terminal = false;             // the progress stream is a terminal
  std::size_t keptTogether = 32;     // finished documents put on disk at once while it runs
};

struct PapermintOutcome {
  std::string folderError;         // not empty: Papermint was not started
  papermint::Ending ending;        // what Papermint's run came to
  std::vector<std::string> saved;  // Windows paths of the files kept
  std::vector<NotKept> notKept;    // documents that could not be put on disk, and why
};

PapermintOutcome RunPapermint(platform::system::Machine& machine, const PapermintRun& run);

// The outcome as the program's caller learns it (platform/system/ExitStatus.h): done when
// Papermint carried the request out whole and every document made was kept; refused when it
// refused the argument text before the request was opened; else not done, the reasons in one line
// ("nothing was made: <why>", the error a box showed, "the document <name> could not be kept:
// <why>", once per reason ...).
platform::system::RunEnd EndOf(const PapermintOutcome& outcome);

}  // namespace desktop
