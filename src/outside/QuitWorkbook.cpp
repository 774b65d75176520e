/*
 * Attaches the quit workbook's macro code to its file in the program folder after
 * platform::excel::Install has been called for the machine, and returns that file's full path. The
 * code is a factory producing one macro, which quits the Excel it is given.
 */
#include "outside/QuitWorkbook.h"

#include <memory>

#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Install.h"
#include "platform/excel/Macros.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace outside {

std::string AttachQuitWorkbookCode(platform::system::Machine& machine) {
  platform::excel::Install(machine);
  const std::string fullName =
      platform::system::JoinPath(machine.ProgramFolder(), kQuitWorkbookName);
  // Each call of this lambda builds a new Macros object, so no macro table is shared between
  // calls.
  machine.Service<platform::excel::ExcelService>().AttachCode(fullName, [] {
    auto macros = std::make_shared<platform::excel::Macros>();
    macros->Add("QuitCode.QuitPrep", [](platform::excel::Application& excel,
                                        std::vector<platform::automation::Variant>&) {
      // The arguments go unused; the macro quits the Excel passed to it and returns an Empty
      // Variant.
      excel.Quit();
      return platform::automation::Variant();
    });
    return macros;
  });
  return fullName;
}

}  // namespace outside
