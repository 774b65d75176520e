// A desktop with Knobwork installed: the language libraries, the simulated ERP, Excel with the
// add-in workbook, and a scripted user. Contacts are made as the add-in makes them, through the
// class registry; the library's process and state are those of the Contacts made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "addin/Contact.h"
#include "addin/KnobworkState.h"
#include "apps/knobwork/Knobwork.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBars.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace addin {

class ContactFixture : public ::testing::Test {
 public:
  static constexpr std::string_view kLangFolder = "C:\\Program Files\\Kelvane\\lang\\";

 protected:
  using Variant = platform::automation::Variant;

  ContactFixture() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    knobwork::Install(machine());
    // Excel opens the add-in without its Auto_Open and its event handlers: each test calls the
    // members it needs as the add-in would, on bars the add-in has not touched yet.
    excelFixture.addIn().Script("Auto_Open", nullptr);
    excelFixture.addIn().HandleEvents(false);
  }

  platform::system::Machine& machine() { return test.machine(); }

  // A language library registered, as the text loaders leave it.
  void RegisterLanguage(std::string_view code) {
    machine().Shell("regsvr32 /s \"" + std::string(kLangFolder) + "reszdl" + std::string(code) +
                    ".dll\"");
  }

  platform::automation::ObjectRef NewContact() {
    return machine().classes().CreateObject(kContactProgId);
  }
  Contact& Typed(const platform::automation::ObjectRef& contact) {
    return dynamic_cast<Contact&>(*contact);
  }
  // The library's process of the Contacts made outside any Excel: there once one has been made.
  platform::system::Process& Knobwork() {
    auto process = knobwork::RunningKnobwork(machine());
    if (!process) throw std::logic_error("no Contact made yet");
    return *process;
  }
  KnobworkState& State() { return Knobwork().State<KnobworkState>(); }

  Variant Call(const platform::automation::ObjectRef& contact, std::string_view member,
               std::vector<Variant>& args) {
    return platform::automation::CallByName(contact, member, platform::automation::CallKind::Method,
                                            args);
  }
  Variant Call(const platform::automation::ObjectRef& contact, std::string_view member,
               std::vector<Variant>&& args = {}) {
    return Call(contact, member, args);
  }
  static Variant Object(const platform::automation::ObjectRef& object) { return Variant(object); }
  // Whether the Excel has a bar of exactly that name.
  static bool HasBar(platform::excel::Application& excel, std::string_view name) {
    for (const auto& bar : excel.CommandBars()->Items())
      if (bar->Name() == name) return true;
    return false;
  }

  testing_support::TestMachine test;
  testing_support::ErpFixture erp{test.machine()};
  testing_support::ExcelFixture excelFixture{test.machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
};

// Knobwork at work on templates and the workbooks made from them: English texts, an Excel the user
// started, and the add-in's Contact. Workbooks are real files here: what Excel saves or the ERP
// writes is what Excel reads back.
class WorkbookFilesFixture : public ContactFixture {
 protected:
  WorkbookFilesFixture() { RegisterLanguage("20"); }

  bool realFiles = [this] {
    machine().Service<platform::excel::ExcelService>().SetFiles(
        std::make_unique<platform::ooxml::excel::PackageWorkbookFiles>(machine()));
    return true;
  }();
  std::shared_ptr<platform::excel::Application> excel = excelFixture.StartExcel();
  platform::automation::ObjectRef contact = NewContact();
  Contact& typed = Typed(contact);
};

}  // namespace addin
