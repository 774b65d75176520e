/*
 * Runs the template upgrade end to end in one process. It first makes an old-style template with
 * Word, then prints its state, then runs rewendle's parsed command line on it, then prints its
 * state again. After that it checks for the numbered backup and runs rewendle a second time with
 * --log, keeping only the log's last line. MakeOldTemplate must come first, because both prints
 * and the conversion open the file at the same path. PrintTemplate reads the version and form
 * fields through Word and the bars straight from the saved file through the DocumentFiles service.
 */
#include "apps/demo/UpgradeRoad.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "apps/desktop/Desktop.h"
#include "apps/rewendle/Rewendle.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace demo {
namespace {

namespace word = platform::word;
using platform::automation::Variant;

constexpr const char* kOldTemplate = "Old Offer.dot";
// Each \r is a Word paragraph mark; the double space marks where OfferNumber goes and the first \r
// where CustomerName goes.
constexpr const char* kOldText = "Offer for \rOur offer  is valid for 30 days.\r";
constexpr const char* kVersionProperty = "Kelvane 5";
// Stored as a Number custom property under kVersionProperty.
constexpr std::int32_t kOldVersion = 3;

std::shared_ptr<word::Application> StartWord(platform::system::Machine& machine) {
  return std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
}

// A template as an earlier version of the system left it: text, two form fields and its version,
// made from Word's blank document, so without the system's bars.
void MakeOldTemplate(platform::system::Machine& machine, const std::string& path) {
  auto app = StartWord(machine);
  auto document = app->Documents()->Add();
  document->Content()->SetText(kOldText);
  // find("  ") returns 20 (after "Offer for ", \r and "Our offer"), plus 1 gives 21, a collapsed
  // range between the two spaces; this field goes in first because it lies after position 10, so
  // adding it leaves the CustomerName position unchanged.
  const long offer = static_cast<long>(std::string_view(kOldText).find("  ")) + 1;
  document->FormFields()
      ->Add(*document->Range(offer, offer), word::wdFieldFormTextInput)
      ->SetName("OfferNumber");
  // find('\r') returns 10, a collapsed range just after "Offer for " and before the first
  // paragraph mark.
  const long customer = static_cast<long>(std::string_view(kOldText).find('\r'));
  document->FormFields()
      ->Add(*document->Range(customer, customer), word::wdFieldFormTextInput)
      ->SetName("CustomerName");
  // The property is not linked to content (false) and holds the number 3.
  document->CustomDocumentProperties()->Add(
      kVersionProperty, false, platform::office::msoPropertyTypeNumber, Variant(kOldVersion));
  document->SaveAs(path);
  // The document is already saved by SaveAs, so Word quits without saving again.
  app->Quit(word::wdDoNotSaveChanges);
}

// Its version, form fields and bars of its own, as one line.
void PrintTemplate(platform::system::Machine& machine, const std::string& path,
                   std::string_view when) {
  auto app = StartWord(machine);
  auto document = app->Documents()->Open(path);
  // Stays "none" when looking up the property throws AutomationError, which is how a template
  // without a version prints.
  std::string version = "none";
  try {
    version = platform::automation::CStr(
        document->CustomDocumentProperties()->Item(kVersionProperty)->Value());
  } catch (const platform::automation::AutomationError&) {
  }
  std::cout << "  " << when << ": version " << version << ", form fields";
  for (const auto& field : document->FormFields()->Items()) std::cout << " " << field->Name();
  // Word is quit before the file is read directly, and only bars whose builtIn is false count as
  // the template's own.
  app->Quit(word::wdDoNotSaveChanges);
  std::cout << ", bars of its own:";
  const auto content = machine.Service<word::DocumentFiles>().Read(machine, path);
  bool none = true;
  for (const auto& bar : content->commandBars())
    if (!bar.builtIn) {
      std::cout << " \"" << bar.name << "\"";
      none = false;
    }
  std::cout << (none ? " none" : "") << "\n";
}

// Returns the last line getline yields; a trailing newline adds no empty line, and empty text
// gives an empty string.
std::string LastLine(const std::string& text) {
  std::string last;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) last = line;
  return last;
}

int RunRewendle(platform::system::Machine& machine, const char* argument, std::ostream& out) {
  // Built like a process's argv, program name first, so argc is 2.
  const char* argv[] = {"rewendle", argument};
  const auto commandLine = rewendle::ParseCommandLine(2, argv);
  // A parse failure prints the usage and returns 2 without running anything.
  if (!commandLine) {
    std::cout << rewendle::kUsage;
    return 2;
  }
  // The caller's stream and std::cout are passed as Run's two output streams.
  return rewendle::Run(machine, *commandLine, out, std::cout);
}

}  // namespace

void WalkUpgradeRoad(desktop::Desktop& desktop) {
  std::cout << "Rewendle: the upgrade of an old Word template on the current base template\n";
  auto& machine = desktop.machine();
  const std::string path = platform::system::JoinPath(machine.DocumentsFolder(), kOldTemplate);
  MakeOldTemplate(machine, path);
  PrintTemplate(machine, path, "before");

  std::cout << "  rewendle '" << path << "'\n";
  const int status = RunRewendle(machine, path.c_str(), std::cout);
  std::cout << "  exit status " << status << "\n";
  PrintTemplate(machine, path, "after");

  // The backup is looked for at the template path plus ".bk1" and is reported "(missing)" when no
  // such file exists.
  const std::string backup = path + ".bk1";
  std::cout << "  backup: " << machine.files().HostPath(backup).string()
            << (machine.files().FileExists(backup) ? "" : " (missing)") << "\n";
  std::ostringstream log;
  // The exit status of the --log run is ignored; only the last line of its captured output is
  // printed.
  RunRewendle(machine, "--log", log);
  std::cout << "  the conversion log's last line (rewendle --log): " << LastLine(log.str()) << "\n";
}

}  // namespace demo
