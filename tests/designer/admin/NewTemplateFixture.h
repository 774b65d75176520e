// The designer's process with the base templates in the user's templates folder and the Office
// file formats installed, so that a new template can be made, opened and compared; helpers that
// act as the designer does in the new-template dialog.
#pragma once

#include <string>

#include "designer/admin/BaseTemplate.h"
#include "designer/admin/frmNewQarnTemplate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::admin {

class NewTemplateTest : public entry::EntryTest {
 protected:
  NewTemplateTest() {
    platform::ooxml::InstallWordFiles(machine());
    platform::ooxml::excel::InstallWorkbookFiles(machine());
    word.test().InstallBaseTemplates();
  }

  std::shared_ptr<frmNewQarnTemplate> Dialog() {
    return platform::forms::DefaultInstance<frmNewQarnTemplate>(*process);
  }
  std::string UserTemplates() { return machine().UserTemplatesFolder(); }
  std::string Contents(const std::string& path) { return machine().files().ReadFile(path); }
  std::string WordBase() {
    return Contents(platform::system::JoinPath(UserTemplates(), kWordBaseTemplate));
  }
  std::string ExcelBase() {
    return Contents(platform::system::JoinPath(UserTemplates(), kExcelBaseTemplate));
  }
  // The user types into a box and tabs on to the next one, which validates the box.
  static void TypeAndLeave(platform::forms::TextBox& box, std::string_view text,
                           platform::forms::Control& next) {
    box.UserType(text);
    next.UserFocus();
  }
  // The registrations the ERP received.
  std::size_t Registrations() {
    return erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 102).size();
  }
};

}  // namespace designer::admin
