#include "apps/demo/LanguageRoad.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/desktop/Desktop.h"
#include "apps/glossend/Glossend.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace demo {
namespace {

constexpr const char* kWordBase = "Qarn Related Word Template - Base.dot";
// A button of the design bar, known by its macro whatever the bar's caption.
constexpr std::string_view kDesignBarMacro = "InsertQarnFields";

// The design bar as the base template file holds it: the template's own toolbar with buttons.
std::string TemplateDesignBar(platform::system::Machine& machine) {
  const std::string path = platform::system::JoinPath(machine.UserTemplatesFolder(), kWordBase);
  const auto content = machine.Service<platform::word::DocumentFiles>().Read(machine, path);
  for (const auto& bar : content->commandBars())
    if (!bar.builtIn && !bar.controls.empty()) return bar.name;
  return "(none)";
}

// What a new Excel shows: the design bar (the bar whose button runs the add-in's field insertion)
// and the system's entries of the File menu (those that are not Excel's own), which the add-in
// took out and put in again as the Excel opened it.
struct InExcel {
  std::string designBar = "(none)";
  std::string fileEntries;
};

InExcel ExcelCaptions(platform::system::Machine& machine) {
  auto excel = platform::excel::Application::Start(machine);
  InExcel shown;
  for (const auto& bar : excel->CommandBars()->Items())
    for (const auto& control : bar->Controls()->Items())
      if (control->OnAction().ends_with(kDesignBarMacro)) shown.designBar = bar->Name();
  for (const auto& control : excel->CommandBars()->Item("File")->Controls()->Items())
    if (!control->BuiltIn()) shown.fileEntries += " \"" + control->Caption() + "\"";
  excel->Quit();
  return shown;
}

// The switch refuses to run beside Word or Excel, so the user closes those the earlier roads left
// open (the generated documents and the workbook are saved already).
void CloseOffice(platform::system::Machine& machine) {
  auto& classes = machine.classes();
  for (const auto& running : classes.AllRunning(platform::word::WordHost::kProgId))
    if (auto word = std::dynamic_pointer_cast<platform::word::Application>(running)) {
      std::cout << "  the user closes Word\n";
      word->Quit(platform::word::wdDoNotSaveChanges);
    }
  for (const auto& running : classes.AllRunning(platform::excel::kExcelProgId))
    if (auto excel = std::dynamic_pointer_cast<platform::excel::Application>(running)) {
      std::cout << "  the user closes Excel\n";
      excel->Quit();
    }
}

std::vector<std::string> LogRows(platform::system::Machine& machine) {
  std::ostringstream rows;
  glossend::Run(machine, {glossend::CommandLine::Kind::Log, {}}, rows, rows);
  std::vector<std::string> lines;
  std::istringstream in(rows.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Switch(platform::system::Machine& machine, const char* code) {
  const std::size_t logged = LogRows(machine).size();
  std::cout << "  glossend " << code << "\n";
  const char* argv[] = {"glossend", code};
  const auto commandLine = glossend::ParseCommandLine(2, argv);
  const int status = commandLine ? glossend::Run(machine, *commandLine, std::cout, std::cout) : 2;
  std::cout << "  exit status " << status << "\n";
  std::cout << "  the design bar in the base template file: " << TemplateDesignBar(machine) << "\n";
  const InExcel shown = ExcelCaptions(machine);
  std::cout << "  the design bar in Excel: " << shown.designBar << "\n";
  std::cout << "  the File menu's entries in a new Excel:" << shown.fileEntries << "\n";
  std::cout << "  the language log (glossend --log):\n";
  const auto rows = LogRows(machine);
  for (std::size_t row = logged; row < rows.size(); ++row) std::cout << "    " << rows[row] << "\n";
}

}  // namespace

void WalkLanguageRoad(desktop::Desktop& desktop) {
  std::cout << "Glossend: the language switch to the second language and back\n";
  auto& machine = desktop.machine();
  CloseOffice(machine);
  Switch(machine, "30");
  Switch(machine, "20");
}

}  // namespace demo
