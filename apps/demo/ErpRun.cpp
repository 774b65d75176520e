/*
 * Copies the template into a folder under the machine's temp path, builds the @-separated argument
 * line Papermint receives from the copy's path and the run's settings, prints it, and runs
 * Papermint with the user's Documents folder as output. The copy must exist before the line is
 * built, since the line carries its path. A folder error or any document not kept becomes an
 * exception; otherwise the copy's path and the saved paths are returned.
 */
#include "apps/demo/ErpRun.h"

#include <iostream>
#include <stdexcept>

#include "apps/desktop/PapermintRun.h"
#include "erpsim/DemoCompany.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace demo {
namespace {

std::string CopyForTheErp(platform::system::Machine& machine, const std::string& templatePath) {
  // The folder name is fixed, so every run copies into the same folder.
  const std::string folder = platform::system::JoinPath(machine.GetTempPathA(), "Kelvane ERP run");
  // The folder is created first so the copy has a place to land.
  machine.files().CreateFolders(folder);
  const std::string copy =
      platform::system::JoinPath(folder, platform::system::FileNameOf(templatePath));
  machine.files().CopyFile(templatePath, copy);
  return copy;
}

}  // namespace

ErpRunOutcome RunPapermintAsTheErp(platform::system::Machine& machine,
                                   const std::string& templatePath, const ErpRun& run) {
  ErpRunOutcome outcome;
  outcome.copy = CopyForTheErp(machine, templatePath);
  // Fields in order: copy path, document type, document count, a literal 1, request, company
  // number, per-record flag, then a trailing @. For example, type 1, 4 documents and perRecord
  // true give "...@1@4@1@<request>@<company>@1@".
  const std::string line =
      "Qarn@SetTemplate@" + outcome.copy + "@" + std::to_string(run.documentType) + "@" +
      std::to_string(run.documents) + "@1@" + std::string(run.request) + "@" +
      std::string(erpsim::kDemoCompanyNumber) + "@" + (run.perRecord ? "1" : "0") + "@";
  std::cout << "The ERP side starts Papermint:\n  papermint '" << line << "'\n";
  desktop::PapermintRun papermint;
  papermint.argumentText = line;
  papermint.outFolder = machine.files().HostPath(machine.DocumentsFolder());
  auto kept = desktop::RunPapermint(machine, papermint);
  if (!kept.folderError.empty()) throw std::runtime_error(kept.folderError);
  // A folder error is checked first; of the not-kept messages, only the first goes into the
  // exception.
  if (!kept.notKept.empty()) throw std::runtime_error(desktop::TellNotKept(kept.notKept).front());
  outcome.saved = std::move(kept.saved);
  return outcome;
}

}  // namespace demo
