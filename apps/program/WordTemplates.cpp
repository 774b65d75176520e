// The Word templates, made as any template is made: through Word on the machine, saved as files by
// the installed file format. Their bars and menu entries carry the system's English captions, the
// Prestow texts of the English language library, which the language switch renames by number.
#include <initializer_list>
#include <memory>

#include "ProgramFolder.h"
#include "platform/automation/Variant.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace program {
namespace {

using platform::automation::Variant;
namespace office = platform::office;

// The version of the base template: templates rebuilt on it carry it in "Kelvane 5".
constexpr long kBaseTemplateVersion = 5;

class Captions {
 public:
  Captions(platform::system::Machine& machine, const std::string& programFolder)
      : texts_(machine, platform::system::JoinPath(programFolder, "lang\\reszdl20.dll")) {}
  std::string operator()(long number) const { return texts_.Text("GetPrestow", number); }

 private:
  platform::resources::LibraryTexts texts_;
};

// Adds buttons captioned by the numbers; a toolbar's buttons show their captions as tooltips.
void AddButtons(office::CommandBarControls& controls, const Captions& caption,
                std::initializer_list<long> numbers, bool tooltips = false) {
  for (long number : numbers) {
    auto button = controls.Add();
    button->SetCaption(caption(number));
    if (tooltips) button->SetTooltipText(caption(number));
  }
}

void AddToolbar(office::CommandBars& bars, const Captions& caption, long name,
                std::initializer_list<long> buttons) {
  auto bar = bars.Add(Variant(caption(name)), Variant(office::msoBarTop));
  AddButtons(*bar->Controls(), caption, buttons, true);
}

void AddMenuEntry(office::CommandBars& bars, std::string_view menu, const Captions& caption,
                  long number) {
  AddButtons(*bars.Item(std::string(menu))->Controls(), caption, {number});
}

// Makes a template file, then opens it for editing to give it its bars.
template <typename MakeBars>
void WriteTemplate(platform::word::Application& word, const std::string& path, MakeBars makeBars) {
  auto made = word.Documents()->Add();
  made->SaveAs(path);
  made->Close(platform::word::wdDoNotSaveChanges);
  auto opened = word.Documents()->Open(path);
  makeBars(*word.CommandBars(), *opened);
  opened->Save();
  opened->Close(platform::word::wdDoNotSaveChanges);
}

}  // namespace

void WriteWordTemplates(platform::system::Machine& machine, const std::string& programFolder) {
  platform::word::Install(machine);
  platform::ooxml::InstallWordFiles(machine);
  const Captions caption(machine, programFolder);
  auto word = std::dynamic_pointer_cast<platform::word::Application>(
      machine.classes().CreateObject("Word.Application"));
  WriteTemplate(*word, platform::system::JoinPath(programFolder, "New Qarn Template.dot"),
                [&](office::CommandBars& bars, platform::word::Document&) {
                  AddToolbar(bars, caption, 1, {10, 17, 18, 16});
                  AddMenuEntry(bars, "File", caption, 11);
                });
  WriteTemplate(
      *word, platform::system::JoinPath(programFolder, "Qarn Related Word Template - Base.dot"),
      [&](office::CommandBars& bars, platform::word::Document& base) {
        base.CustomDocumentProperties()->Add("Kelvane 5", false, office::msoPropertyTypeNumber,
                                             Variant(kBaseTemplateVersion));
        AddToolbar(bars, caption, 2, {20, 23, 33, 36, 40});
        AddToolbar(bars, caption, 4, {});
        AddMenuEntry(bars, "File", caption, 15);
        AddMenuEntry(bars, "Insert", caption, 21);
        auto tools =
            bars.Item(std::string("Tools"))->Controls()->Add(Variant(office::msoControlPopup));
        tools->SetCaption(caption(30));
        AddButtons(*office::AsPopup(tools)->Controls(), caption, {32, 39, 35});
        AddMenuEntry(bars, "Form Fields", caption, 23);
        AddMenuEntry(bars, "Form Fields", caption, 34);
      });
  word->Quit(platform::word::wdDoNotSaveChanges);
}

}  // namespace program
