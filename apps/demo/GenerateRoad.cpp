/*
 * Runs Papermint on the Word template for the demo order request, four documents, one per record.
 * It then reports whether the template's copy survived the run, and prints each kept document's
 * host path and text, which PrintDocument reads through a Word opened read-only. Returns how many
 * documents were kept.
 */
#include "apps/demo/GenerateRoad.h"

#include <iostream>
#include <stdexcept>
#include <vector>

#include "apps/demo/ErpRun.h"
#include "apps/desktop/Desktop.h"
#include "erpsim/DemoCompany.h"
#include "platform/forms/ConsoleText.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace demo {
namespace {

namespace word = platform::word;

// A saved document's text: a line per paragraph, the filled cells of a table on one line joined by
// " | " (the empty heading cells left out).
void PrintDocument(platform::system::Machine& machine, const std::string& path) {
  // A Word of its own reads the text, and it quits without saving straight after.
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
  auto document = app->Documents()->Open(path, /*readOnly=*/true);
  const std::string text = document->Content()->Text();
  app->Quit(word::wdDoNotSaveChanges);
  std::vector<std::string> cells;
  std::string current;
  const auto print = [&] {
    std::string line;
    for (const auto& cell : cells)
      if (!cell.empty()) line += (line.empty() ? "" : " | ") + cell;
    if (!line.empty()) std::cout << "    " << platform::forms::ConsoleText(line) << "\n";
    cells.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '\r' ends a paragraph, and a '\r' followed by '\a' ends a table cell. For example,
    // "A\r\aB\r\a\r" collects "A" and "B", then the plain '\r' adds "" and prints "A | B".
    if (text[i] != '\r') {
      current += text[i];
      continue;
    }
    cells.push_back(current);
    current.clear();
    if (i + 1 < text.size() && text[i + 1] == '\a')
      ++i;  // a cell's end: the table's line goes on
    else
      print();
  }
  // The text after the last '\r' is flushed too; an empty remainder prints nothing.
  cells.push_back(current);
  print();
}

}  // namespace

std::size_t GenerateWordDocuments(desktop::Desktop& desktop, const std::string& templatePath) {
  auto& machine = desktop.machine();
  const ErpRunOutcome outcome = RunPapermintAsTheErp(
      machine, templatePath,
      {.documentType = 1, .documents = 4, .request = erpsim::kDemoOrderRequest, .perRecord = true});
  std::cout << "  the template's copy "
            << (machine.files().FileExists(outcome.copy) ? "stays" : "is deleted")
            << " (runtime mode)\n";
  for (const auto& path : outcome.saved) {
    std::cout << "  " << machine.files().HostPath(path).string() << "\n";
    PrintDocument(machine, path);
  }
  std::cout << "  " << outcome.saved.size() << " documents kept\n";
  return outcome.saved.size();
}

}  // namespace demo
