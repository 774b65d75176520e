// The Excel insert wizard as the add-in starts it: StartMarrowbyWizard on a workbook made from the
// Excel base template for the demo template "Customer Overview" (root tables "Customers" and
// "Items"), its start-up 100 ms later, and helpers to look at its lists and buttons.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "apps/marrowby/Marrowby.h"
#include "designer/wizard/frmTableSelect.h"
#include "designer/wizard/wzMain.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::wizard {

class WizardTest : public entry::EntryTest {
 protected:
  using Texts = std::vector<std::string>;

  WizardTest() {
    marrowby::Install(machine());
    platform::ooxml::InstallWordFiles(machine());
    platform::ooxml::excel::InstallWorkbookFiles(machine());
    excel = excelFixture.CreateExcel();
    book = excel->Workbooks()->Add(
        platform::automation::Variant(BaseTemplate("Qarn Related Excel Template - Base.xlt")));
    book->Worksheets()->Item("Sheet1")->Range("C5")->Select();
  }

  void Install(const std::string& value) {
    auto& registry = machine().registry();
    registry.CreateKey(platform::system::Hive::CurrentUser, "Software\\Qarn\\Kelvane");
    registry.SetValue(platform::system::Hive::CurrentUser, "Software\\Qarn\\Kelvane",
                      "ZO VIRIV AZAVE ZOZIDORU VUZOVADA",
                      platform::system::RegistryValue::String(value));
  }

  // What the add-in does: create the designer's class, call StartMarrowbyWizard, let the object
  // go; then the clock passes 100 ms. The wizard, or null when it has closed.
  wzMain* Start(std::string templateName = std::string(erpsim::kDemoExcelTemplate)) {
    {
      auto designer = machine().classes().CreateObject("Marrowby.ExcelIntegrationImpl");
      std::vector<platform::automation::Variant> arguments{
          platform::automation::Variant(book), platform::automation::Variant(excel),
          platform::automation::Variant(templateName)};
      platform::automation::CallByName(designer, "StartMarrowbyWizard",
                                       platform::automation::CallKind::Method, arguments);
    }
    process = machine().RunningProcess(marrowby::kExeName);
    if (!process) return nullptr;
    machine().clock().Advance(100);
    if (process->ended()) return nullptr;
    auto wizard = platform::forms::FindDefaultInstance<wzMain>(*process);
    return wizard && wizard->IsLoaded() ? wizard.get() : nullptr;
  }
  wzMain& Started() {
    wzMain* wizard = Start();
    if (!wizard) throw std::runtime_error("the wizard did not start");
    return *wizard;
  }

  // The side panel and frames as digits per step: frames shown, arrows, done marks.
  static std::string Panel(wzMain& wizard) {
    std::string frames, arrows, done;
    for (int step = 0; step < 7; ++step) {
      frames += wizard.WizardFrame[step].Visible() ? '1' : '0';
      arrows += wizard.imgStep[step].Visible() ? '1' : '0';
      done += wizard.imgStep[step + 7].Visible() ? '1' : '0';
    }
    return frames + " " + arrows + " " + done;
  }
  static std::string Buttons(wzMain& wizard) {
    return std::string(wizard.cmdBack.Enabled() ? "B" : "-") +
           (wizard.cmdNext.Enabled() ? "N" : "-") + (wizard.cmdFinish.Enabled() ? "F" : "-");
  }
  // Presses Next ('N') and Back ('B') in turn.
  static void Press(wzMain& wizard, std::string_view presses) {
    for (char press : presses) (press == 'N' ? wizard.cmdNext : wizard.cmdBack).UserClick();
  }
  long Resets() {
    return static_cast<long>(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size());
  }
  static Texts Keys(platform::forms::ListView& list) {
    Texts keys;
    for (auto* item : list.ListItems().All()) keys.push_back(item->Key());
    return keys;
  }
  static Texts TextsOf(platform::forms::ListView& list) {
    Texts texts;
    for (auto* item : list.ListItems().All()) texts.push_back(item->Text());
    return texts;
  }
  // The texts of the items marked selected.
  static Texts Selected(platform::forms::ListView& list) {
    Texts texts;
    for (auto* item : list.ListItems().All())
      if (item->Selected()) texts.push_back(item->Text());
    return texts;
  }
  static platform::forms::ListItem& ByText(platform::forms::ListView& list,
                                           const std::string& text) {
    for (auto* item : list.ListItems().All())
      if (item->Text() == text) return *item;
    throw std::runtime_error("no item " + text);
  }
  // The designer selects these items of a list (Ctrl-clicks after the first).
  static void Pick(platform::forms::ListView& list, const Texts& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      list.UserClickItem(ByText(list, texts[i]), platform::forms::vbLeftButton,
                         i == 0 ? 0 : platform::forms::vbCtrlMask);
  }
  // The wizard on the fields step, the first root (Customers) expanded with its fields listed.
  wzMain& OnFieldsStep() {
    wzMain& wizard = Started();
    Press(wizard, "NNN");
    return wizard;
  }
  static platform::forms::Node& NodeOf(wzMain& wizard, const std::string& text) {
    for (auto* node : wizard.TreeView1.Nodes().All())
      if (node->Text() == text) return *node;
    throw std::runtime_error("no node " + text);
  }
  // The designer clicks each field of ListView1 and presses Select.
  static void Choose(wzMain& wizard, const Texts& fields) {
    for (const auto& field : fields) {
      wizard.ListView1.UserClickItem(ByText(wizard.ListView1, field));
      wizard.cmdSelect.UserClick();
    }
  }
  // The browser of "More Tables" chooses the table at these positions (package, module, table),
  // or is cancelled.
  void Browse(std::vector<int> positions) {
    user.OnModal("frmTableSelect", [positions](platform::forms::Form& form) {
      auto& browser = static_cast<frmTableSelect&>(form);
      if (positions.empty()) return browser.cmdCancel.UserClick();
      const auto entry = [](platform::forms::ListView& list,
                            int index) -> platform::forms::ListItem& {
        return list.ListItems().Item(platform::automation::Variant(static_cast<long>(index)));
      };
      browser.lvPackages.UserClickItem(entry(browser.lvPackages, positions[0]));
      browser.lvModules.UserClickItem(entry(browser.lvModules, positions[1]));
      browser.lvTables.UserDblClickItem(entry(browser.lvTables, positions[2]));
    });
  }
  // Closes the wizard, which ends the process.
  void Close(wzMain& wizard) {
    process->RunAtBoundary([&] { wizard.cmdCancel.UserClick(); });
  }

  std::shared_ptr<platform::excel::Application> excel;
  std::shared_ptr<platform::excel::Workbook> book;
};

}  // namespace designer::wizard
