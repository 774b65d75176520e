// Toolhaven, the template field-list validator: a program without a window of its own, started
// from outside the system with one command line that names a Word or Excel template and the
// reconciliations to carry out between the template's field markers and the ERP's field list:
//
//   ValidateWordTemplate@<folder>@<file>@<remove missing from ERP>@<remove unknown from template>@
//
// (or ValidateExcelTemplate). The two flags are Boolean texts: True or False in any letter case,
// or a number. Text after the fifth "@" is ignored.
//
// Main reads the ERP context string first (without a user session: Toolhaven holds none), then
// hands the command line to DispatchCommand, which runs at most one validation; then the program
// ends. Every error that no validator handles itself ends in the start-up trap's one box: an error
// of the ERP bridge as texts 501 and 502, any other with its own description, both under text 100.
//
// Toolhaven checks nobody: whoever may start it can change any template's field list. That trust
// lies with what starts it on the ERP side, not with the program.
#pragma once

#include <string>
#include <string_view>

namespace platform::system {
class Process;
}

namespace validator {

inline constexpr std::string_view kExeName = "Toolhaven";
inline constexpr std::string_view kWordCommand = "ValidateWordTemplate";
inline constexpr std::string_view kExcelCommand = "ValidateExcelTemplate";

// Texts of the group GetUtilities.
inline constexpr long kTextTitle = 100;
inline constexpr long kTextWordDoesNotStart = 101;
inline constexpr long kTextExcelDoesNotStart = 102;
inline constexpr long kTextFieldListUnread = 105;
inline constexpr long kTextNoErpContext = 108;
inline constexpr long kTextBridgeError = 501;
inline constexpr long kTextBridgeErrorAdvice = 502;

// What became of a run; the program's exit status follows from it.
enum class RunOutcome {
  Refused,    // the command was neither validator's, or the command line could not be read
  Failed,     // the run ended on a failure box, or a step it was asked for failed on the way
  Validated,  // a validation ran to its end and did all it was asked
};

// The module state of mldMain. The context string lives with the ERP access state
// (erp::ErpState::ErpContext), where every procedure object the validators create takes it from.
struct ToolhavenState {
  explicit ToolhavenState(platform::system::Process&) {}

  std::string folder;
  std::string file;
  bool RemoveMissingFromErp = false;
  bool RemoveUnknownFromTemplate = false;
  RunOutcome outcome = RunOutcome::Failed;
  // Why the line was refused, or what the run was asked and did not do, one item after the other
  // ("; " between them); "" for a run that did it all. The steps that the validators pass over
  // without a message land here too: the caller must learn that the ERP kept entries or the
  // template was not saved.
  std::string reason;
};

namespace mldMain {

// The start-up procedure: the context read, the dispatch, and the end of the program (it always
// ends the process).
void Main(platform::system::Process& process);

// Cuts the command line (Command$) and runs the validator its command names; any other command
// returns at once, without a message and without looking at the other fields. A field without its
// "@" raises 5, a flag that is not a Boolean text 13, a position past 32,767 6. A folder or file
// that holds a control character is refused before any validator runs (no file could bear that
// name, and Word or Excel would be sent to another one).
void DispatchCommand(platform::system::Process& process);

// Records that something asked was not done (ToolhavenState::reason): the run can no longer
// count as validated.
void NotDone(platform::system::Process& process, const std::string& what);

// The two validators, with the module state's values by reference (WordValidation.cpp,
// ExcelValidation.cpp). True when the validation ran to its end.
bool ValidateWordTemplate(platform::system::Process& process, std::string& folder,
                          std::string& file, bool& RemoveMissingFromErp,
                          bool& RemoveUnknownFromTemplate);
bool ValidateExcelTemplate(platform::system::Process& process, std::string& folder,
                           std::string& file, bool& RemoveMissingFromErp,
                           bool& RemoveUnknownFromTemplate);

}  // namespace mldMain
}  // namespace validator
