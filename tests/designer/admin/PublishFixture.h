// The designer's process with the publish dialog at hand: the demo templates' files in the folder
// the ERP has them registered in, the product key in the registry, and the ERP's calls as a list
// of procedures with their arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "designer/admin/frmDisclaimer.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmPublishedInSessions.h"
#include "erpsim/CallLog.h"
#include "erpsim/DemoCompany.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Registry.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::admin {

class PublishTest : public entry::EntryTest {
 protected:
  static constexpr std::string_view kFolder = "C:\\Templates";
  static constexpr std::string_view kProductKey = "Software\\Qarn\\Kelvane";
  static constexpr std::string_view kValue = "ZO VIRIV AZAVE ZOZIDORU VUZOVADA";
  static constexpr auto TM = platform::bridge::ProcedureClass::TemplateManager;
  // The demo's write-back template (Excel) and one that only reads (Word).
  const std::string writeBack{erpsim::kDemoExcelTemplate};
  const std::string readOnly{erpsim::kDemoWordTemplate};

  PublishTest() {
    machine().registry().CreateKey(platform::system::Hive::CurrentUser, kProductKey);
    PlaceTemplateFile(writeBack, "the workbook template");
    PlaceTemplateFile(readOnly, "the document template");
    NewProcess();
  }

  // A template's file in the folder the ERP has it registered in.
  void PlaceTemplateFile(const std::string& name, const std::string& contents) {
    machine().files().CreateFolders(kFolder);
    machine().files().WriteFile(std::string(kFolder) + "\\" + name, contents);
    erp.database()
        .Prepare("UPDATE templates SET directory = ? WHERE name = ?")
        .Bind(1, kFolder)
        .Bind(2, name)
        .Run();
  }

  // A designer process of its own, kept by a Word and an Excel object.
  void NewProcess() {
    process = StartMarrowbyProcess();
    wordObject = WordObject();
    excelObject = ExcelObject();
  }

  // The member of the template's host shows the dialog (Excel for the workbook template).
  frmPublishQarnTemplate& Open(const std::string& name) {
    std::string documentName = name;
    if (name.ends_with(".xlt"))
      excelObject->PublishQarnTemplate(documentName);
    else
      wordObject->PublishQarnTemplate(documentName);
    return *platform::forms::FindDefaultInstance<frmPublishQarnTemplate>(*process);
  }
  std::shared_ptr<frmPublishQarnTemplate> Dialog() {
    return platform::forms::FindDefaultInstance<frmPublishQarnTemplate>(*process);
  }

  void WillAgree(bool forGood = false) {
    user.OnModal("frmDisclaimer", [forGood](platform::forms::Form& form) {
      auto& disclaimer = static_cast<frmDisclaimer&>(form);
      if (forGood) disclaimer.chkDisplay.UserClick();
      disclaimer.cmdAgree.UserClick();
    });
  }
  void WillConfirmSessions() {
    user.OnModal("frmPublishedInSessions", [](platform::forms::Form& form) {
      static_cast<frmPublishedInSessions&>(form).cmdOK.UserClick();
    });
  }
  void WillSeePublished() { user.WillAnswer(platform::forms::vbOK, "has been published"); }

  // The ERP procedures called, with their arguments, in order (the context reads left out).
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const auto& entry : erp.log().entries()) {
      if (entry.step != erpsim::Step::Call || entry.member == "ReadContextString") continue;
      std::string call = entry.member + "(";
      for (std::size_t i = 0; i < entry.arguments.size(); ++i)
        call += (i ? ", " : "") + erpsim::Describe(entry.arguments[i]);
      calls.push_back(call + ")");
    }
    return calls;
  }
  std::size_t CallCount(long dispatchId) { return erp.log().CallsOf(TM, dispatchId).size(); }

  bool Published(const std::string& name) {
    auto query = erp.database().Prepare("SELECT published FROM templates WHERE name = ?");
    query.Bind(1, name);
    return query.Step() && query.Int(0) == 1;
  }
  std::string RegistryValue() {
    auto value =
        machine().registry().QueryValue(platform::system::Hive::CurrentUser, kProductKey, kValue);
    return value ? value->AsString() : "(none)";
  }
  void SetRegistryValue(const std::string& value) {
    machine().registry().SetValue(platform::system::Hive::CurrentUser, kProductKey, kValue,
                                  platform::system::RegistryValue::String(value));
  }

  std::shared_ptr<entry::WordIntegrationImpl> wordObject;
  std::shared_ptr<entry::ExcelIntegrationImpl> excelObject;
};

}  // namespace designer::admin
