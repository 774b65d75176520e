/*
 * Finds and prints the add-in's command bars and menu entries in Excel. AddInBar scans the
 * non-built-in bars for a control whose OnAction ends with the macro name. PrintMenu and
 * PrintDataMenu list a bar's non-built-in controls through PrintEntries, marking the disabled
 * ones.
 */
#include "apps/demo/Bars.h"

#include <iostream>
#include <stdexcept>
#include <string>

#include "addin/Captions.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/forms/ConsoleText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"

namespace demo {
namespace {

namespace excel = platform::excel;
namespace forms = platform::forms;
namespace office = platform::office;
using platform::automation::Variant;

std::string OnOff(bool enabled) {
  // Enabled controls get no suffix.
  return enabled ? "" : " (disabled)";
}

void PrintEntries(std::string_view label, office::CommandBar& bar) {
  std::cout << "  " << label << ":";
  // any records whether an entry was printed, so a bar with only built-in controls prints " none".
  bool any = false;
  for (const auto& control : bar.Controls()->Items())
    if (!control->BuiltIn()) {
      std::cout << " \"" << forms::ConsoleText(control->Caption()) << "\""
                << OnOff(control->Enabled());
      any = true;
    }
  std::cout << (any ? "" : " none") << "\n";
}

}  // namespace

std::shared_ptr<office::CommandBar> AddInBar(excel::Application& app, std::string_view macro) {
  // ends_with lets an OnAction carry any prefix before the macro name. The first matching bar in
  // the collection's order is returned, and no match throws.
  for (const auto& bar : app.CommandBars()->Items())
    if (!bar->BuiltIn())
      for (const auto& control : bar->Controls()->Items())
        if (control->OnAction().ends_with(macro)) return bar;
  throw std::runtime_error("Excel has no bar that runs " + std::string(macro));
}

void PrintBar(std::string_view label, excel::Application& app, std::string_view macro) {
  const auto bar = AddInBar(app, macro);
  std::cout << "  " << label << " \"" << forms::ConsoleText(bar->Name()) << "\""
            << (bar->Visible() ? ", shown" : ", hidden") << "\n";
}

void PrintMenu(std::string_view label, excel::Application& app, std::string_view bar) {
  PrintEntries(label, *app.CommandBars()->Item(std::string(bar)));
}

void PrintDataMenu(excel::Application& app) {
  // The Data menu is found on the worksheet menu bar by its control id rather than by caption;
  // FindControl's first argument is left empty.
  const auto data = app.CommandBars()
                        ->Item(std::string(addin::kWorksheetMenuBar))
                        ->FindControl(Variant(), Variant(addin::kDataMenuId));
  if (!data) throw std::runtime_error("Excel has no Data menu");
  PrintEntries("Data menu", *office::AsPopup(data)->CommandBar());
}

}  // namespace demo
