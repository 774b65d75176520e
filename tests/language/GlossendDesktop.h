// A desktop installed for the language switch: Word and Excel with their file formats, the add-in
// with its bars, the program folder's templates and workbooks installed by the installation, and
// the Excel File entries the Excel menu library leaves, in English.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "outside/AddInWorkbook.h"
#include "outside/Installation.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/WordHost.h"
#include "tests/language/GlossendFixture.h"

namespace language {

class GlossendDesktop : public GlossendTest {
 protected:
  GlossendDesktop() {
    platform::word::Install(m.machine());
    platform::ooxml::InstallWordFiles(m.machine());
    platform::excel::Install(m.machine());
    platform::ooxml::excel::InstallWorkbookFiles(m.machine());
    outside::InstallAddIn(m.machine(), addIn_);
    for (const char* name :
         {"New Qarn Template.dot", "Qarn Related Word Template - Base.dot",
          "Qarn Related Excel Template - Base.xlt", "Qarn Base.xls", "Qarn Base Quit.xls"})
      m.InstallProgramFile(name);
    outside::InstallKelvane(m.machine());
    auto excel = platform::excel::Application::Start(m.machine());
    auto file = excel->CommandBars()->Item("File")->Controls();
    for (const char* caption : {"New Qarn Template...", "New Qarn Workbook..."})
      file->Add()->SetCaption(caption);
    excel->Quit();
  }

  std::string LogPath() { return m->ProgramFolder() + "\\log\\hislng.log"; }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    if (!m->files().FileExists(LogPath())) return lines;
    const std::string text = m->files().ReadFile(LogPath());
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  std::string StartupTemplate() {
    return m->UserTemplatesFolder() + "\\Startup\\New Qarn Template.dot";
  }
  std::string BaseTemplate() {
    return m->UserTemplatesFolder() + "\\Qarn Related Word Template - Base.dot";
  }
  // Whether the template file holds a bar of this name.
  bool TemplateHasBar(const std::string& path, const std::string& name) {
    auto content = m->Service<platform::word::DocumentFiles>().Read(m.machine(), path);
    for (const auto& bar : content->commandBars())
      if (bar.name == name) return true;
    return false;
  }
  // Whether the user's Excel bars hold a bar of this name.
  bool ExcelHasBar(const std::string& name) {
    auto excel = platform::excel::Application::Start(m.machine());
    bool found = false;
    for (const auto& bar : excel->CommandBars()->Items()) found = found || bar->Name() == name;
    excel->Quit();
    return found;
  }

  outside::AddInWorkbook addIn_;
};

}  // namespace language
