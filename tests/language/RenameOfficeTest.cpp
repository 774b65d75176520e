// The captions switched in the Word templates the build makes and in the user's Excel bars, and
// what each procedure does when Word, a template or the quit workbook is not what it expects.
#include <map>
#include <vector>

#include "addin/General.h"
#include "language/GlossendState.h"
#include "language/LanguageLog.h"
#include "language/ProcessExcel.h"
#include "language/ProcessWord.h"
#include "outside/AddInWorkbook.h"
#include "outside/QuitWorkbook.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Install.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/WordHost.h"
#include "tests/language/GlossendFixture.h"

namespace language {
namespace {

namespace office = platform::office;
using modProcessWord::kBaseTemplate;
using modProcessWord::kNewTemplate;

// Adds Word, Excel and their file formats to the machine and copies the two templates and the quit
// workbook into the program folder. The state's LogFile is then set to the language log, so any
// failure a procedure reports lands where Log() reads.
class GlossendRenameOffice : public GlossendTest {
 protected:
  GlossendRenameOffice() {
    platform::word::Install(m.machine());
    platform::ooxml::InstallWordFiles(m.machine());
    platform::excel::Install(m.machine());
    platform::ooxml::excel::InstallWorkbookFiles(m.machine());
    for (auto name : {kNewTemplate, kBaseTemplate, modProcessExcel::kQuitWorkbook})
      m.InstallProgramFile(std::string(name));
    Glossend().State<GlossendState>().LogFile = modGeneral::LogFilePath(Glossend());
  }

  std::string Folder() { return m->ProgramFolder() + "\\"; }
  // A log that was never made reads as "", so "no failure" is checked the same way whether or not
  // the file exists.
  std::string Log() {
    const auto path = Host(m->ProgramFolder()) / "log" / "hislng.log";
    return std::filesystem::exists(path) ? m->files().ReadFile(path.string()) : "";
  }
  // Every name, caption and tooltip of the system's bars and entries in a template file, in order.
  std::vector<std::string> TemplateCaptions(std::string_view name) {
    // The template is read from its file and not through a running Word, so the checks see what
    // was saved.
    auto content =
        m->Service<platform::word::DocumentFiles>().Read(m.machine(), Folder() + std::string(name));
    std::vector<std::string> captions;
    for (const auto& bar : content->commandBars()) {
      // Built-in bars have only their custom controls collected; their names are left out.
      if (!bar.builtIn) captions.push_back(bar.name);
      AddCaptions(bar.controls, captions);
    }
    return captions;
  }
  // Goes down into each control's child controls, giving caption and then tooltip for each in
  // depth-first order. A built-in control is skipped along with everything under it.
  static void AddCaptions(const std::vector<office::CommandBarControlRecord>& controls,
                          std::vector<std::string>& captions) {
    for (const auto& control : controls) {
      if (control.builtIn) continue;
      captions.push_back(control.caption);
      captions.push_back(control.tooltipText);
      AddCaptions(control.controls, captions);
    }
  }
  // The captions in Dutch: each English bar text replaced by its Dutch one.
  std::vector<std::string> InDutch(std::vector<std::string> captions) {
    // Builds the expected Dutch list from the two libraries: each GetPrestow text from 1 to 44
    // maps its English text to its Dutch one.
    const platform::resources::LibraryTexts english(m.machine(), ProgramFile("lang\\reszdl20.dll"));
    const platform::resources::LibraryTexts dutch(m.machine(), ProgramFile("lang\\reszdl30.dll"));
    std::map<std::string, std::string> translation;
    for (long number = 1; number <= 44; ++number)
      if (!english.Text("GetPrestow", number).empty())
        translation[english.Text("GetPrestow", number)] = dutch.Text("GetPrestow", number);
    for (auto& caption : captions)
      if (translation.contains(caption)) caption = translation[caption];
    return captions;
  }
};

using GlossendRenameWord = GlossendRenameOffice;

// For each template the captions are switched from English ("20") to Dutch ("30") and back. The
// Dutch result must match the library translation and differ from the English, and the way back
// must restore the English exactly. Word is not left running.
TEST_F(GlossendRenameWord, BothTemplatesAreSwitchedAndSwitchedBack) {
  for (auto name : {kNewTemplate, kBaseTemplate}) {
    SCOPED_TRACE(name);
    const auto english = TemplateCaptions(name);
    ASSERT_FALSE(english.empty());
    modProcessWord::ProcessWordTemplate(Glossend(), Folder(), name, "20", "30");
    EXPECT_EQ(TemplateCaptions(name), InDutch(english));
    EXPECT_NE(TemplateCaptions(name), english);
    modProcessWord::ProcessWordTemplate(Glossend(), Folder(), name, "30", "20");
    EXPECT_EQ(TemplateCaptions(name), english);
    EXPECT_EQ(m->windows().FindWindowA("OpusApp"), 0) << "Word has quit";
  }
  // Neither template logged a failure in any of the four runs.
  EXPECT_EQ(Log(), "");
  const auto base = m->Service<platform::word::DocumentFiles>().Read(
      m.machine(), Folder() + std::string(kBaseTemplate));
  // Saving the template keeps its document properties.
  EXPECT_NE(base->properties()->Find("Kelvane 5"), nullptr) << "the template keeps its version";
}

// The name differs from kNewTemplate only in letter case. It is not taken as that template: the
// file's captions are unchanged and no failure is logged.
TEST_F(GlossendRenameWord, AnUnknownTemplateNameOpensNothing) {
  const auto before = TemplateCaptions(kNewTemplate);
  modProcessWord::ProcessWordTemplate(Glossend(), Folder(), "new qarn template.dot", "20", "30");
  EXPECT_EQ(TemplateCaptions(kNewTemplate), before);
  EXPECT_EQ(m->windows().FindWindowA("OpusApp"), 0) << "Word was started and quit";
  EXPECT_EQ(Log(), "");
}

// With no library for "40", every TO text is empty. No caption is renamed, and each of the
// template's six steps logs one line, in step order, naming its English caption.
TEST_F(GlossendRenameWord, ALanguageWithoutTextsRenamesNothingAndLogsEachStep) {
  const auto before = TemplateCaptions(kNewTemplate);
  modProcessWord::ProcessWordTemplate(Glossend(), Folder(), kNewTemplate, "20", "40");
  EXPECT_EQ(TemplateCaptions(kNewTemplate), before);
  EXPECT_EQ(Log(),
            ",,,,New Qarn Template.dot,The caption New Qarn Template... could not be renamed.\r\n"
            ",,,,New Qarn Template.dot,The caption Qarn New could not be renamed.\r\n"
            ",,,,New Qarn Template.dot,The caption New Qarn Template could not be renamed.\r\n"
            ",,,,New Qarn Template.dot,The caption Save Qarn Template could not be renamed.\r\n"
            ",,,,New Qarn Template.dot,The caption Template Properties could not be renamed.\r\n"
            ",,,,New Qarn Template.dot,The caption Open Qarn Template could not be renamed.\r\n");
}

// The base template is overwritten with plain text that Word cannot open. A single line is logged,
// with the file's own name as the caption, and no step runs. The file is left as it was, Failed is
// set and Word has quit.
TEST_F(GlossendRenameWord, ATemplateWordCannotOpenRunsNoStepAndChangesNoWordBars) {
  m->files().WriteFile(Folder() + std::string(kBaseTemplate), "not a template");
  modProcessWord::ProcessWordTemplate(Glossend(), Folder(), kBaseTemplate, "20", "30");
  EXPECT_EQ(Log(),
            ",,,,Qarn Related Word Template - Base.dot,The caption Qarn Related Word "
            "Template - Base.dot could not be renamed.\r\n");
  EXPECT_EQ(m->files().ReadFile(Folder() + std::string(kBaseTemplate)), "not a template");
  EXPECT_TRUE(Glossend().State<GlossendState>().Failed);
  EXPECT_EQ(m->windows().FindWindowA("OpusApp"), 0);
}

// Installs the add-in and the quit workbook's code, then adds two English entries to the built-in
// File menu in a first Excel. The later checks find them changed in the next Excel, so they last
// across Excel starts.
class GlossendRenameExcel : public GlossendRenameOffice {
 protected:
  GlossendRenameExcel() {
    outside::InstallAddIn(m.machine(), addIn_);
    outside::AttachQuitWorkbookCode(m.machine());
    // The File entries the Excel menu library leaves, in English.
    auto excel = StartExcel();
    auto file = excel->CommandBars()->Item("File")->Controls();
    for (const char* caption : {"New Qarn Template...", "New Qarn Workbook..."})
      file->Add()->SetCaption(caption);
    excel->Quit();
  }
  std::shared_ptr<platform::excel::Application> StartExcel() {
    return platform::excel::Application::Start(m.machine());
  }
  bool HasBar(platform::excel::Application& excel, const std::string& name) {
    for (const auto& bar : excel.CommandBars()->Items())
      if (bar->Name() == name) return true;
    return false;
  }
  std::string Caption(platform::excel::Application& excel, const std::string& bar, long index) {
    // The index goes straight to Controls()->Item; the tests use 1 and 2 for the first and second
    // buttons.
    return excel.CommandBars()->Item(bar)->Controls()->Item(index)->Caption();
  }

  outside::AddInWorkbook addIn_;
};

// With the designer flag false, only end-user items change. The bar now bears its Dutch name and
// its second button is Dutch, while the first button, a designer's, stays English. In the File
// menu only the workbook entry is switched.
TEST_F(GlossendRenameExcel, WithoutTheDesignerOnlyTheEndUsersCaptionsAreSwitched) {
  modProcessExcel::ProcessExcel(Glossend(), Folder(), "Qarn Base.xls", false, "20", "30");
  EXPECT_EQ(Log(), "");
  auto excel = StartExcel();
  EXPECT_TRUE(HasBar(*excel, "Qarn Nieuw"));
  EXPECT_EQ(Caption(*excel, "Qarn Nieuw", 2), "Nieuwe Qarn-werkmap");
  EXPECT_EQ(Caption(*excel, "Qarn Nieuw", 1), "New Qarn Template") << "a designer's button";
  EXPECT_TRUE(HasBar(*excel, "Qarn Design"));
  const auto file = excel->CommandBars()->Item("File")->Controls();
  // Count() is the index of the last File entry, and the one before it is the other entry added in
  // the fixture.
  EXPECT_EQ(file->Item(file->Count())->Caption(), "Nieuwe Qarn-werkmap...");
  EXPECT_EQ(file->Item(file->Count() - 1)->Caption(), "New Qarn Template...");
}

// With the designer flag set, the run logs nothing and ends with no Excel, since the quit
// workbook's macro closes it. A second program is then started with UILANGUAGE set to "30". In the
// reopened machine's Excel, the names and the entry caption it loads for bars 1 to 3 and text 44
// are expected to match the switched, Dutch bars.
TEST_F(GlossendRenameExcel, TheNextExcelAndTheMenuLibraryFindTheNewCaptions) {
  modProcessExcel::ProcessExcel(Glossend(), Folder(), "Qarn Base.xls", true, "20", "30");
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(m->Service<platform::excel::ExcelService>().Running().empty())
      << "the quit workbook's macro ended the Excel";
  EXPECT_EQ(m->windows().FindWindowA("XLMAIN"), 0);

  m->registry().SetValue(platform::system::Hive::CurrentUser, common::kProductKey, "UILANGUAGE",
                         platform::system::RegistryValue::String("30"));
  // The second program is started on the first machine, and its texts are then used to search the
  // bars of the reopened one.
  auto knobwork = m->StartProcess({.exeName = "Knobwork"});
  auto reopened = m.Reopen();  // the bars were kept for the next program
  auto excel = platform::excel::Application::Start(*reopened);
  for (long bar : {1, 2, 3})
    EXPECT_TRUE(HasBar(*excel, addin::LoadPrestowText(*knobwork, bar))) << bar;
  EXPECT_EQ(excel->CommandBars()
                ->Item(addin::LoadPrestowText(*knobwork, 3))
                ->Controls()
                ->Item(addin::LoadPrestowText(*knobwork, 44))
                ->Caption(),
            "Rijen markeren voor verwijdering");
  excel->Quit();
}

// Without the quit workbook, the not-found text is logged twice in the caption slot. The macro
// that ends Excel never runs, so Excel is still running afterwards.
TEST_F(GlossendRenameExcel, AMissingQuitWorkbookIsLoggedTwiceAndLeavesExcelRunning) {
  m->files().DeleteFile(Folder() + std::string(modProcessExcel::kQuitWorkbook));
  modProcessExcel::ProcessExcel(Glossend(), Folder(), "Qarn Base.xls", true, "20", "30");
  EXPECT_EQ(Log(),
            ",,,,Qarn Base.xls,The caption The file cannot be found. could not be renamed.\r\n"
            ",,,,Qarn Base.xls,The caption The file cannot be found. could not be renamed.\r\n");
  EXPECT_NE(m->windows().FindWindowA("XLMAIN"), 0);
  ASSERT_EQ(m->Service<platform::excel::ExcelService>().Running().size(), 1u);
  // The leftover Excel is quit here so that it does not stay running after the test.
  m->Service<platform::excel::ExcelService>().Running().front()->Quit();
}

}  // namespace
}  // namespace language
