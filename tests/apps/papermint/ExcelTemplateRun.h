// Papermint making workbooks through the workbook server from an Excel template: Excel with the
// add-in and its files, the server installed, the template written by the test, and a run over
// the four customers of request 18.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/desktop/PapermintRun.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/ExitStatus.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "tests/support/ExcelFixture.h"

namespace papermint {

// How a run ended: its exit status and what it told on standard error.
struct ToldEnd {
  int status = 0;
  std::string err;
};

// `write` makes the template in a new workbook of an Excel of its own, saved as
// "C:\Temp\Overview.xlt"; then Papermint runs over it as the ERP starts it, into `out`.
inline ToldEnd RunOverExcelTemplate(platform::system::Machine& machine, std::string_view out,
                                    const std::function<void(platform::excel::Workbook&)>& write) {
  testing_support::ExcelFixture excel(machine);
  platform::ooxml::excel::InstallWorkbookFiles(machine);
  cellbarrow::Install(machine);
  {
    auto writer = platform::excel::Application::Start(machine);
    auto book = writer->Workbooks()->Add();
    write(*book);
    machine.files().CreateFolders("C:\\Temp");
    book->SaveAs("C:\\Temp\\Overview.xlt");
    writer->Quit();
  }
  desktop::PapermintRun run;
  run.argumentText = "Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@4@0@18@100@0@";
  run.outFolder = machine.files().HostPath(out);
  const auto outcome = desktop::RunPapermint(machine, run);
  std::ostringstream err;
  const int status = platform::system::TellRunEnd(err, "papermint", desktop::EndOf(outcome), "");
  return {status, err.str()};
}

}  // namespace papermint
