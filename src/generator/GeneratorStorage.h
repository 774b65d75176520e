// Papermint's start-up: the ERP side runs the program with a command line that names a template,
// the kind of document, the ERP request whose records fill it and how many documents to expect
// (CommandLine.h). Main checks the line's first field, opens the ERP user session, prepares the
// progress window, and lets the one server object read the rest of the line, open the request and
// prepare Word or the workbook server; then the program ends. Nothing is returned to the ERP side.
#pragma once

#include <memory>
#include <string>

namespace platform::automation {
class AutomationError;
}
namespace platform::system {
class Process;
}

namespace generator {

class MyServer;

// The process-wide values of the module.
struct PapermintState {
  explicit PapermintState(platform::system::Process&) {}

  // The one server object, made by Main; the progress window's Cancel uses it.
  std::shared_ptr<MyServer> ServerInstance;
  // Command-line field 8: "1" makes one document per record, anything else one for all records.
  std::string MultiDocumentMode;
  // How the run went, for the program that ran it: nothing goes back to the ERP side, and its exit
  // status must not report a request carried out that was not.
  //
  // Why the argument text was refused before the request was opened: a first field other than
  // "Qarn", a request other than "SetTemplate", a field without its "@", a number that overflows.
  std::string refused;
  // Why the run made nothing when it ended a request without a message (a document type other
  // than Word or Excel).
  std::string nothingMade;
  // What was not done, each said in a few words after a "; ": the error a box showed as it ended
  // the run, a document the run went past, the run cancelled.
  std::string notDone;
  // The record loop reached its end: every document made was shown or handed over.
  bool requestDone = false;
};

namespace ApplicationSpecificStorage {

// The program: never returns, every road ends the process (ProcessEnded).
//  1. field 0 other than exactly "Qarn": text 103 (critical) under the window's caption, end;
//  2. no ERP session: the session check's own message, end;
//  3. the hidden window prepared (PrepareProgressWindow);
//  4. ServerInstance = a new MyServer, which reads the command line;
//  5. end.
// An error on the way is shown by ShowStartUpError, and the program ends.
[[noreturn]] void Main(platform::system::Process& process);

// The progress window, left hidden: caption 101, Cancel 102, above all windows without being moved
// or resized, and the program folder's "\Filecopy.avi" opened (an error when it cannot be).
void PrepareProgressWindow(platform::system::Process& process);

// An error of the start-up: its description with OK, titled text 501 for an error of the ERP
// bridge, else with the progress window's caption as it is at that moment. Unless the argument
// text was refused, the error is what the run did not do (PapermintState::notDone).
void ShowStartUpError(platform::system::Process& process,
                      const platform::automation::AutomationError& error);

// Adds to PapermintState::notDone.
void NotDone(platform::system::Process& process, const std::string& what);

}  // namespace ApplicationSpecificStorage
}  // namespace generator
