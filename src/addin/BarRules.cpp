/*
 * Finds Excel's command bars and controls by name or caption, adds controls, and tidies controls
 * that earlier runs left behind. Bar and Control each do a single lookup after refusing an empty
 * name. The Prestow and Knobwork forms pass each caption of a numbered text to those lookups
 * through FindUnder. MainMenu and ToolsSubmenuEntry chain lookups down from "Worksheet Menu Bar".
 * Every lookup starts again from ExcelApp in the process's KnobworkState, so ExcelApp must already
 * be set.
 */
#include "addin/BarRules.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "addin/Captions.h"
#include "addin/ErrorsIgnored.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/Application.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/system/Process.h"

namespace addin {

namespace automation = platform::automation;
namespace office = platform::office;
using automation::Variant;

namespace {

// The first item found under one of the captions, in turn; when none is found, what the last
// lookup raised.
template <class Find>
auto FindUnder(const std::vector<std::string>& captions, Find&& find) {
  // The loop stops one short of the last caption, so only the earlier lookups swallow
  // AutomationError. The last lookup runs outside any try, and what it raises reaches the caller.
  // Example: with captions {"A", "B"}, a failure under "A" is dropped, then "B" is looked up and
  // its error propagates.
  for (std::size_t i = 0; i + 1 < captions.size(); ++i) {
    try {
      return find(captions[i]);
    } catch (const automation::AutomationError&) {
    }
  }
  // With no captions the lookup runs on "". Every caller here looks up through Bar or Control,
  // whose RequireName raises kInvalidProcedureCall, so an empty caption list raises instead of
  // returning a null reference.
  return find(captions.empty() ? std::string() : captions.back());
}

}  // namespace

// Captions are compared ignoring letter case. Example: captions {"Publish"} name "PUBLISH" but not
// "Publish…", and an empty list with caption "x" gives true.
bool NamedBy(const std::vector<std::string>& captions, std::string_view caption) {
  if (captions.empty()) return !caption.empty();
  return std::any_of(captions.begin(), captions.end(), [&](const std::string& text) {
    return automation::EqualsIgnoreCase(text, caption);
  });
}

// A text that could not be had names nothing.
void RequireName(std::string_view name) {
  if (name.empty()) automation::Raise(automation::err::kInvalidProcedureCall);
}

void DeleteLeftovers(platform::system::Process& process, const ControlsSource& controls,
                     CaptionsOfText captionsOf, std::initializer_list<EntryTexts> entries) {
  // Each entry's macro is paired with every caption of all its texts, gathered once before the
  // controls are read, so captionsOf is not called again per control.
  std::vector<std::pair<std::string_view, std::vector<std::string>>> known;
  for (const EntryTexts& entry : entries) {
    std::vector<std::string> captions;
    for (long text : entry.texts)
      for (std::string& caption : captionsOf(process, static_cast<std::int32_t>(text)))
        captions.push_back(std::move(caption));
    known.emplace_back(entry.macro, std::move(captions));
  }
  std::vector<ControlRef> items;
  // When the controls cannot be fetched or listed, items stays empty and nothing is deleted.
  PassOver([&] { items = controls()->Items(); });
  for (const ControlRef& control : items)
    PassOver([&] {
      // Each control is handled under its own PassOver, so one control whose OnAction or Caption
      // cannot be read does not stop the rest.
      const std::string macro = control->OnAction();
      const std::string caption = control->Caption();
      // The macro must equal the entry's exactly, with case counted, unlike the caption. The first
      // entry with that macro decides, and return ends this control either way; a control whose
      // macro no entry has is left alone.
      for (const auto& [entryMacro, captions] : known) {
        if (macro != entryMacro) continue;
        if (!NamedBy(captions, caption)) control->Delete();
        return;
      }
    });
}

std::shared_ptr<office::CommandBars> ExcelBars(platform::system::Process& process) {
  // A fresh CommandBars is fetched on every call; nothing is kept between lookups.
  return process.State<KnobworkState>().ExcelApp->CommandBars();
}

BarRef Bar(platform::system::Process& process, std::string_view name) {
  RequireName(name);
  return ExcelBars(process)->Item(name);
}

BarRef PrestowBar(platform::system::Process& process, std::int32_t number) {
  return FindUnder(PrestowCaptions(process, number),
                   [&](const std::string& caption) { return Bar(process, caption); });
}

BarRef KnobworkBar(platform::system::Process& process, std::int32_t number) {
  return FindUnder(KnobworkCaptions(process, number),
                   [&](const std::string& caption) { return Bar(process, caption); });
}

ControlRef Control(const office::CommandBar& bar, std::string_view caption) {
  RequireName(caption);
  return bar.Controls()->Item(caption);
}

PopupRef MainMenu(platform::system::Process& process, long index) {
  return office::AsPopup(Bar(process, kWorksheetMenuBar)->Controls()->Item(index));
}

ControlRef Control(const office::CommandBarPopup& menu, std::string_view caption) {
  RequireName(caption);
  return menu.Controls()->Item(caption);
}

ControlRef PrestowControl(platform::system::Process& process, const office::CommandBar& bar,
                          std::int32_t captionNumber) {
  return FindUnder(PrestowCaptions(process, captionNumber),
                   [&](const std::string& caption) { return Control(bar, caption); });
}

ControlRef KnobworkControl(platform::system::Process& process, const office::CommandBar& bar,
                           std::int32_t captionNumber) {
  return FindUnder(KnobworkCaptions(process, captionNumber),
                   [&](const std::string& caption) { return Control(bar, caption); });
}

ControlRef PrestowControl(platform::system::Process& process, const office::CommandBarPopup& menu,
                          std::int32_t captionNumber) {
  return FindUnder(PrestowCaptions(process, captionNumber),
                   [&](const std::string& caption) { return Control(menu, caption); });
}

ControlRef ToolsSubmenuEntry(platform::system::Process& process, long toolsIndex,
                             std::int32_t captionNumber) {
  // Three lookups in a row: the Tools menu by its Index, the system's submenu in it by Prestow
  // text 30, then the entry by captionNumber. Each caption-based step tries all its captions.
  const PopupRef submenu = office::AsPopup(
      PrestowControl(process, *MainMenu(process, toolsIndex), prestow::kToolsSubmenu));
  return PrestowControl(process, *submenu, captionNumber);
}

ControlRef PrestowControl(platform::system::Process& process, std::int32_t barNumber,
                          std::int32_t captionNumber) {
  const BarRef bar = PrestowBar(process, barNumber);
  return PrestowControl(process, *bar, captionNumber);
}

ButtonRef PrestowButton(platform::system::Process& process, std::int32_t barNumber,
                        std::int32_t captionNumber) {
  return office::AsButton(PrestowControl(process, barNumber, captionNumber));
}

ControlRef AddControl(office::CommandBarControls& controls, long type, std::optional<long> before) {
  if (!before) return controls.Add(Variant(type));
  // The three Variant() values fill the positional parameters ahead of Before, so only the type
  // and Before carry values.
  return controls.Add(Variant(type), Variant(), Variant(), Variant(*before));
}

void ShortenOnActions(const office::CommandBar& bar) {
  for (const ControlRef& control : bar.Controls()->Items())
    PassOver([&] {
      const std::string macro = control->OnAction();
      const auto bang = macro.find('!');
      // Only the first "!" cuts. Example: "x!AddInCode.Publish" becomes "AddInCode.Publish",
      // "a!b!c" becomes "b!c", and a macro with no "!" is not changed.
      if (bang != std::string::npos) control->SetOnAction(macro.substr(bang + 1));
    });
}

}  // namespace addin
