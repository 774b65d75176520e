/*
 * Builds the add-in's three toolbars from the header's constant tables and adds them to an Excel's
 * command bars. Names and captions come from a language library chosen by the Office language in
 * the registry. Faces and actions are built from the add-in's file and module names.
 * MakeAddInToolbars builds every record first, then adds all of them or none.
 */
#include "outside/AddInToolbars.h"

#include <string>
#include <vector>

#include "outside/AddInWorkbook.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/office/CommandBarSet.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace outside {
namespace {

constexpr std::string_view kSettingsKey = "Software\\Qarn\\Kelvane";
constexpr std::string_view kOfficeLanguageValue = "UILANGUAGE OFFICE";
constexpr std::string_view kEnglish = "20";

// A missing value reads as an empty string, which fails IsValidLanguageCode like any other invalid
// code and so falls back to kEnglish.
std::string OfficeLanguage(platform::system::Machine& machine) {
  const auto value = machine.registry().QueryValue(platform::system::Hive::CurrentUser,
                                                   kSettingsKey, kOfficeLanguageValue);
  const std::string code = value ? value->AsString() : std::string();
  return platform::resources::IsValidLanguageCode(code) ? code : std::string(kEnglish);
}

platform::resources::LibraryTexts PrestowTexts(platform::system::Machine& machine) {
  // With code "20" this is lang\reszdl20.dll under the program folder.
  const std::string library = platform::system::JoinPath(
      machine.ProgramFolder(), "lang\\reszdl" + OfficeLanguage(machine) + ".dll");
  return platform::resources::LibraryTexts(machine, library);
}

// e.g. text 20 gives "QarnBaseAddin.xla:20"; HasAddInToolbar recognises the add-in's bars by this
// prefix, whatever they are named.
std::string Face(long text) {
  return std::string(AddInWorkbook::kFileName) + ":" + std::to_string(text);
}

// e.g. "Publish" gives "QarnBaseAddin.xla!AddInCode.Publish".
std::string OnAction(std::string_view macro) {
  return std::string(AddInWorkbook::kFileName) + "!" + AddInWorkbook::kModule + "." +
         std::string(macro);
}

platform::office::CommandBarRecord Toolbar(const AddInToolbar& toolbar,
                                           const platform::resources::LibraryTexts& texts) {
  platform::office::CommandBarRecord bar;
  bar.name = texts.Text("GetPrestow", toolbar.text);
  bar.visible = false;
  bar.position = platform::office::msoBarTop;
  for (const AddInButton& button : toolbar.buttons) {
    platform::office::CommandBarControlRecord control;
    control.caption = texts.Text("GetPrestow", button.text);
    control.onAction = OnAction(button.macro);
    control.face = Face(button.text);
    bar.controls.push_back(std::move(control));
  }
  return bar;
}

// Whether the user has one of the add-in's toolbars under whatever name it has now (the language
// switch renames them, and with the Office language's library unreadable the texts name them
// otherwise): a bar of the user's own that carries one of the add-in's faces.
bool HasAddInToolbar(const platform::office::CommandBarSet& set) {
  const std::string ours = std::string(AddInWorkbook::kFileName) + ":";
  for (const auto& bar : set.bars()) {
    // Deleted bars and controls no longer count, and built-in bars are skipped, so only the user's
    // own bars are matched.
    if (bar->deleted || bar->record.builtIn) continue;
    for (const auto& control : bar->controls)
      if (!control->deleted && control->record.face.starts_with(ours)) return true;
  }
  return false;
}

}  // namespace

void MakeAddInToolbars(platform::excel::Application& excel) {
  const platform::resources::LibraryTexts texts = PrestowTexts(excel.machine());
  std::vector<platform::office::CommandBarRecord> toolbars;
  for (const AddInToolbar& toolbar : kAddInToolbars) toolbars.push_back(Toolbar(toolbar, texts));
  platform::office::CommandBarSet& set = *excel.service().commandBars();
  // The records are built before this check, so the library is read even when nothing is added.
  if (HasAddInToolbar(set)) return;
  // All or nothing: one bar without a name, or one whose name is already taken, means none of the
  // three is added.
  for (const auto& toolbar : toolbars)
    if (toolbar.name.empty() || set.Find(toolbar.name)) return;
  for (auto& toolbar : toolbars) set.AddBar(std::move(toolbar), 0);
}

}  // namespace outside
