// papermint [--out DIR] '<argument text>': makes documents for a request of the ERP side
// (apps/papermint/Papermint.h) and, acting as the desktop, keeps what Papermint left open in Word
// and Excel as .docx and .xlsx files in DIR (default: the user's Documents folder), never replacing
// a file; each path is printed, then the count. The folder is made when missing and tried before
// Papermint starts. While Papermint runs, its progress window (or the workbook server's) is shown
// on standard error; message boxes go there too, with the answer taken.
// Exit 0 when Papermint ran, 1 when the desktop could not be set up or the folder not written,
// when Papermint ended the request without a message ("papermint: nothing was made: <why>"), or
// when a document could not be kept (each named on standard error); 2 for a usage error.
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
    if (!outcome.folderError.empty()) {
      std::cerr << "papermint: " << outcome.folderError << "\n";
      return 1;
    }
    for (const auto& path : outcome.saved)
      std::cout << machine.files().HostPath(path).string() << "\n";
    std::cout << outcome.saved.size() << (outcome.saved.size() == 1 ? " document" : " documents")
              << " saved\n";
    for (const auto& name : outcome.notKept)
      std::cerr << "papermint: the document " << name << " could not be kept\n";
    if (!outcome.nothingMade.empty())
      std::cerr << "papermint: nothing was made: " << outcome.nothingMade << "\n";
    return outcome.notKept.empty() && outcome.nothingMade.empty() ? 0 : 1;
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "papermint: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "papermint: " << error.what() << "\n";
  }
  return 1;
}
