// An Excel with the add-in's bars and Knobwork's Contact, for the design-time members: the bars and
// menus read back by caption, and a template workbook as the designer leaves it ("Customer
// Overview.xlt", which the demo ERP keeps, with or without its usage properties and Names).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "addin/BarRules.h"
#include "addin/Captions.h"
#include "addin/General.h"
#include "addin/TemplateUsage.h"
#include "erp/DIVereve.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "tests/addin/ContactFixture.h"

namespace addin {

// Public, so that the cases of a table can prepare what they need.
class DesignTimeFixture : public ContactFixture {
 public:
  using ContactFixture::erp;
  using ContactFixture::machine;
  using ContactFixture::user;
  using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;

  // The English library registered, as a text loader of the system leaves it.
  DesignTimeFixture() {
    RegisterLanguage("20");
    State().ExcelApp = excel;
  }

  std::string Caption(long number) { return LoadPrestowText(Knobwork(), number); }
  BarRef NamedBar(std::string_view name) { return addin::Bar(Knobwork(), name); }
  BarRef AddInBar(long number) { return NamedBar(Caption(number)); }
  ControlRef AddInButton(long bar, long caption) {
    return Control(*AddInBar(bar), Caption(caption));
  }
  // Excel's built-in menu of that Id on "Worksheet Menu Bar".
  PopupRef Menu(long id) {
    return platform::office::AsPopup(
        NamedBar(kWorksheetMenuBar)->FindControl(Variant(), Variant(id)));
  }
  ControlRef ToolsEntry(long caption) {
    const auto submenu =
        platform::office::AsPopup(Control(*Menu(kToolsMenuId), Caption(prestow::kToolsSubmenu)));
    return Control(*submenu, Caption(caption));
  }
  void OpenErpSession() { ASSERT_TRUE(erp::DIVereve::EnsureErpSession(Knobwork())); }

  // The demo ERP's Excel template, active in the Excel, with the usage properties given (a missing
  // one left out) and a Name or none.
  WorkbookRef TemplateWorkbook(std::optional<bool> useFromExcel, std::optional<bool> useFromQarn,
                               bool withName = true) {
    const auto workbook = excel->Workbooks()->Add();
    const auto properties = workbook->CustomDocumentProperties();
    if (useFromExcel)
      properties->Add(kUseFromExcel, false, platform::office::msoPropertyTypeBoolean,
                      Variant(*useFromExcel));
    if (useFromQarn)
      properties->Add(kUseFromQarn, false, platform::office::msoPropertyTypeBoolean,
                      Variant(*useFromQarn));
    if (withName) workbook->Names()->Add("CustomerName", Variant("=Sheet1!$A$1"));
    const std::string folder = machine().UserTemplatesFolder();
    machine().files().CreateFolders(folder);
    workbook->SaveAs(folder + "\\Customer Overview.xlt");
    return workbook;
  }

  std::shared_ptr<platform::excel::Application> excel = excelFixture.CreateExcel();
  platform::automation::ObjectRef contact = NewContact();
  Contact& typed = Typed(contact);
};

}  // namespace addin
