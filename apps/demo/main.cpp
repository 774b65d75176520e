// kelvane-demo: the template designer's road on a desktop of its own. A scripted designer makes a
// Word and an Excel template from the base templates, inserts ERP fields of the demo company into
// them through the field selection dialog, and saves them; then the files are opened again and
// shown with the mapping the ERP keeps for them.
#include <exception>
#include <filesystem>
#include <iostream>

#include "apps/demo/DesignRoad.h"
#include "apps/demo/Desktop.h"
#include "apps/demo/Report.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/AutomationError.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path exe = fs::weakly_canonical(fs::path(argv[0]));
  // The build assembles the program folder at the top of its build tree (build/<type>/program).
  const fs::path programFolder = exe.parent_path().parent_path().parent_path() / "program";
  try {
    demo::Desktop desktop(programFolder);
    std::cout << "Kelvane demo in " << desktop.machine().home().string() << "\n\n";
    const std::string wordTemplate(erpsim::kDemoWordTemplate);
    const std::string excelTemplate(erpsim::kDemoExcelTemplate);
    const std::string wordPath = demo::DesignWordTemplate(desktop, wordTemplate);
    std::cout << "\n";
    const std::string excelPath = demo::DesignExcelTemplate(desktop, excelTemplate);

    std::cout << "\nThe Word template\n";
    demo::PrintWordTemplate(desktop, wordPath);
    demo::PrintMapping(desktop, wordTemplate);
    std::cout << "\nThe Excel template\n";
    demo::PrintExcelTemplate(desktop, excelPath);
    demo::PrintMapping(desktop, excelTemplate);
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "kelvane-demo: " << error.description() << " (" << error.number() << ")\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "kelvane-demo: " << error.what() << "\n";
    return 1;
  }
  (void)argc;
  return 0;
}
