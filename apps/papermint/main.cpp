// papermint [--out DIR] '<argument text>': makes documents for a request of the ERP side
// (apps/papermint/Papermint.h) and, acting as the desktop, keeps what Papermint left open in Word
// and Excel as .docx and .xlsx files in DIR (default: the user's Documents folder), never replacing
// a file; each path is printed, then the count. The folder is made when missing and tried before
// Papermint starts. While Papermint runs, its progress window (or the workbook server's) is shown
// on standard error; message boxes go there too, with the answer taken.
// Exit 0 when Papermint carried the request out whole and every document made was kept; 1 when
// it did not, with "papermint: <reason>" in one line on standard error: the desktop could not be
// set up, the folder not written, a box ended the run (the ERP's error, no ERP session, a value
// the conversion refused), a document or workbook could not be made, the run was cancelled,
// Papermint ended the request without a message ("nothing was made: <why>"), or a document could
// not be kept (named with why: the part its save refused, a full disk); 2 with the usage on
// standard error when the options are wrong or Papermint refused the argument text before it opened
// the request (a first field other than "Qarn", a request other than "SetTemplate", a field without
// its "@", a number too large), after the line "papermint: <why>".
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/desktop/Desktop.h"
#include "apps/desktop/PapermintRun.h"
#include "apps/papermint/Papermint.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/ExitStatus.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace {

constexpr const char* kUsage =
    "usage: papermint [--out DIR] '<argument text of the ERP side>'\n"
    "       e.g. papermint --out letters 'Qarn@SetTemplate@C:\\Temp\\Offer.dot@1@12@0@17@100@1@'\n"
    "  --out DIR  where the documents made are kept (default: the user's Documents folder)\n"
    "  --help     this text\n";

struct Options {
  std::vector<const char*> words;  // the argument text's parts
  std::optional<std::filesystem::path> out;
  bool help = false;
};

// nullopt for a usage error.
std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  options.words.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--out") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return std::nullopt;
      options.out = argv[++i];
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      options.words.push_back(argv[i]);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (options && options->help) {
    std::cout << kUsage;
    return 0;
  }
  if (!options || options->words.size() < 2) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    desktop::Desktop desktop(desktop::Desktop::ProgramFolderOf(argv[0]), std::cerr);
    auto& machine = desktop.machine();
    desktop::PapermintRun run;
    run.argumentText =
        papermint::ArgumentText(static_cast<int>(options->words.size()), options->words.data());
    run.outFolder =
        options->out ? *options->out : machine.files().HostPath(machine.DocumentsFolder());
    run.progress = &std::cerr;
    run.terminal = isatty(STDERR_FILENO) != 0;
    const auto outcome = desktop::RunPapermint(machine, run);
    if (outcome.folderError.empty()) {
      for (const auto& path : outcome.saved)
        std::cout << machine.files().HostPath(path).string() << "\n";
      std::cout << outcome.saved.size() << (outcome.saved.size() == 1 ? " document" : " documents")
                << " saved\n";
    }
    return platform::system::TellRunEnd(std::cerr, "papermint", desktop::EndOf(outcome), kUsage);
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "papermint: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "papermint: " << error.what() << "\n";
  }
  return 1;
}
