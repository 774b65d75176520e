// ExcelIntegrationImpl: the template designer's public class for the Excel add-in workbook and
// for the Excel menu library (which calls TestQarnTemplate and PublishQarnTemplate).
//
// As WordIntegrationImpl: a session check first (except LinkExistingExcelToQarn and
// OpenQarnTemplate), the caller's context stored in the designer context in the order listed, one
// dialog shown modeless, return at once. When the check fails, StartMarrowby and
// StartMarrowbyWizard return without an error and without a dialog, updateFilterValue returns
// without sending, every other checked member raises 513. The Excel objects are stored only while
// none is stored yet; NewQarnTemplate always replaces ExcelApplication, PropertiesQarnTemplate
// replaces it when given one.
//
// One template dialog at a time (designer/entry/OneTemplateDialog.h): a member that would show the
// field selection dialog, the wizard, the filter editor or a field properties dialog while another
// of them is loaded stores nothing and activates the open one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "designer/entry/ServerObject.h"
#include "platform/automation/Variant.h"

namespace platform::excel {
class Application;
class Workbook;
}  // namespace platform::excel

namespace designer::entry {

inline constexpr std::string_view kExcelIntegrationProgId = "Marrowby.ExcelIntegrationImpl";
inline constexpr std::string_view kExcelIntegrationClassId =
    "{F5D42AD7-A211-4606-861B-00DBEC4A645D}";
// The default (dual) interface _ExcelIntegrationImpl.
inline constexpr std::string_view kExcelIntegrationInterfaceId =
    "{026F1F8C-C535-4A85-B5D8-5B722CC7AD02}";

class ExcelIntegrationImpl : public ServerObject {
 public:
  using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;
  using ExcelRef = std::shared_ptr<platform::excel::Application>;
  using Variant = platform::automation::Variant;

  explicit ExcelIntegrationImpl(std::shared_ptr<platform::system::Process> process);
  std::string TypeName() const override { return "ExcelIntegrationImpl"; }

  // ExcelApplication = OfficeApplication (always), HostKind 2; the new-template dialog.
  Variant NewQarnTemplate(ExcelRef& OfficeApplication);
  // HostKind 2; the template list for "Copy" and "Unpublish" with the list's own captions, for
  // "Delete" with captions 470 and 471.
  Variant CopyQarnTemplate();
  Variant DeleteQarnTemplate();
  Variant UnpublishQarnTemplate();
  // The Excel objects (store-once), HostKind 2, TemplateName; the field selection dialog, or the
  // insert wizard. Errors as the Word StartMarrowby.
  Variant StartMarrowby(WorkbookRef& OfficeDocument, ExcelRef& OfficeApplication,
                        std::string& templateName);
  Variant StartMarrowbyWizard(WorkbookRef& OfficeDocument, ExcelRef& OfficeApplication,
                              std::string& templateName);
  // ExcelApplication = ExObje when given, HostKind 2, TemplateName; the template properties
  // dialog, and when its record read was refused (errmessProp not empty) its Cancel, which ends
  // the process.
  std::string PropertiesQarnTemplate(std::string& DocumentName);
  std::string PropertiesQarnTemplate(std::string& DocumentName, ExcelRef& ExObje);
  // The Excel objects (store-once), HostKind 2, TemplateName, OfficeReference = Reference; the
  // filter editor.
  Variant FilterQarnData(WorkbookRef& OfficeDocument, ExcelRef& OfficeApplication,
                         std::string& templateName, std::string& Reference);
  // HostKind 2, TemplateName; the test dialog, the publish dialog.
  std::string TestQarnTemplate(std::string& DocumentName);
  std::string PublishQarnTemplate(std::string& DocumentName);
  // The Excel objects (store-once), TemplateName, HostKind 2, OfficeReference = myBookmarkName;
  // the Excel field properties dialog.
  Variant ShowBookmarkTree(WorkbookRef& OfficeDocument, ExcelRef& OfficeApplication,
                           std::string& myBookmarkName, std::string& templateName);
  // Sends elements 0 to length - 1 of newFilter (an array of texts) as the template's new filter
  // values (designer/entry/FilterValueUpdate.h). Stores nothing.
  Variant updateFilterValue(std::string& templateName, Variant& newFilter, std::int32_t& length);
  // No session check: the Excel objects (store-once), HostKind 2, TemplateName, LinkExisting; the
  // field selection dialog, whose start-up makes the ERP user session when the process has none.
  // Every error is shown as "LinkExistingExcelToQarn    " and its description, with no title of
  // its own.
  Variant LinkExistingExcelToQarn(WorkbookRef& OfficeDocument, ExcelRef& OfficeApplication,
                                  std::string& templateName);
  // Does nothing.
  std::string OpenQarnTemplate(std::string& DocumentName);

 private:
  void AddLateBoundMembers();
  // HostKind 2 and TemplateName.
  void StoreTemplate(const std::string& templateName);
  void StoreExcelObjects(const WorkbookRef& workbook, const ExcelRef& excel);
  std::string ShowProperties(std::string& DocumentName, const ExcelRef* ExObje);
  // The two Start members: the field selection dialog or the wizard.
  template <class Dialog>
  Variant Start(const WorkbookRef& workbook, const ExcelRef& excel,
                const std::string& templateName);
};

}  // namespace designer::entry
