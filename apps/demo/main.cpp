// kelvane-demo: the template designer's road on a desktop of its own. A scripted designer makes a
// Word and an Excel template from the base templates, inserts ERP fields of the demo company into
// them through the field selection dialog, and saves them; then the files are opened again and
// shown with the mapping the ERP keeps for them. Then the ERP side has Papermint make a document
// per order of its demo request from the designed Word template, and the documents kept as files
// are shown. Then the workbook road: a workbook of the demo customers from the designed Excel
// template, edited by a user and saved back to the ERP through the workbook server. Then the
// designer puts record filters on both templates through the filter editor, and an administrator
// walks a new template from creation to publication, test run and copy, and sets a filter on a demo
// template, which the ERP's test run of it then applies. Then the Excel menu library in an Excel
// with the add-in: its menus, the Excel template published, a new workbook from it filled through
// the add-in's retrieve, a test in Excel, and two rows marked for deletion. Then the three
// maintenance programs run through their command lines on the same desktop: the validator on both
// designed templates, the language switch to the second language and back, and the upgrade of an
// old Word template.
#include <exception>
#include <iostream>
#include <stdexcept>

#include "apps/demo/AdminRoad.h"
#include "apps/demo/DesignRoad.h"
#include "apps/demo/ExcelMenuRoad.h"
#include "apps/demo/FilterRoad.h"
#include "apps/demo/GenerateRoad.h"
#include "apps/demo/LanguageRoad.h"
#include "apps/demo/Report.h"
#include "apps/demo/UpgradeRoad.h"
#include "apps/demo/ValidatorRoad.h"
#include "apps/demo/WorkbookRoad.h"
#include "apps/desktop/Desktop.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/AutomationError.h"

int main(int argc, char** argv) {
  try {
    desktop::Desktop desktop(desktop::Desktop::ProgramFolderOf(argv[0]), std::cout);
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

    std::cout << "\nGenerating documents\n";
    if (demo::GenerateWordDocuments(desktop, wordPath) == 0)
      throw std::runtime_error("Papermint made no document");

    std::cout << "\nThe workbook road\n";
    demo::WalkWorkbookRoad(desktop, excelPath);

    std::cout << "\nFiltering records\n";
    demo::WalkFilterRoad(desktop, wordTemplate, excelTemplate, excelPath);

    std::cout << "\nThe administration road\n";
    demo::WalkAdministrationRoad(desktop);

    std::cout << "\n";
    demo::WalkExcelMenuRoad(desktop, excelPath);
    std::cout << "\n";
    demo::WalkValidatorRoad(desktop, wordPath, excelPath);
    std::cout << "\n";
    demo::WalkLanguageRoad(desktop);
    std::cout << "\n";
    demo::WalkUpgradeRoad(desktop);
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
