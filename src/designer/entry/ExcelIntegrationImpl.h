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
// of them, or a dialog that can end the process, is loaded stores nothing and activates the open
// one; so does every member that would set the template name or host kind, or open a dialog that
// can end the process, while a template dialog is loaded.
//
// The members it shares with WordIntegrationImpl have one implementation in
// designer/entry/IntegrationImpl.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "designer/entry/IntegrationImpl.h"
#include "designer/entry/OfficeHost.h"
#include "platform/automation/Variant.h"

namespace designer::entry {

inline constexpr std::string_view kExcelIntegrationProgId = "Marrowby.ExcelIntegrationImpl";
inline constexpr std::string_view kExcelIntegrationClassId =
    "{F5D42AD7-A211-4606-861B-00DBEC4A645D}";
// The default (dual) interface _ExcelIntegrationImpl.
inline constexpr std::string_view kExcelIntegrationInterfaceId =
    "{026F1F8C-C535-4A85-B5D8-5B722CC7AD02}";

extern template class IntegrationImpl<ExcelHost>;

class ExcelIntegrationImpl : public IntegrationImpl<ExcelHost> {
 public:
  using WorkbookRef = DocumentRef;
  using ExcelRef = ApplicationRef;

  explicit ExcelIntegrationImpl(std::shared_ptr<platform::system::Process> process);
  std::string TypeName() const override { return "ExcelIntegrationImpl"; }

  // ExcelApplication = OfficeApplication (always), HostKind 2; the new-template dialog.
  Variant NewQarnTemplate(ExcelRef& OfficeApplication);
  // HostKind 2; the template list for "Copy" and "Unpublish" with the list's own captions, for
  // "Delete" with captions 470 and 471.
  using IntegrationImpl::CopyQarnTemplate;
  using IntegrationImpl::DeleteQarnTemplate;
  using IntegrationImpl::UnpublishQarnTemplate;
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
  // HostKind 2, TemplateName; the test dialog.
  using IntegrationImpl::TestQarnTemplate;
  // HostKind 2, TemplateName; the publish dialog.
  using IntegrationImpl::PublishQarnTemplate;
  // ShowBookmarkTree(WorkbookRef& OfficeDocument, ExcelRef& OfficeApplication,
  //                  std::string& myBookmarkName, std::string& templateName):
  // the Excel objects (store-once), HostKind 2, TemplateName, OfficeReference = myBookmarkName;
  // the Excel field properties dialog.
  using IntegrationImpl::ShowBookmarkTree;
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
  std::string ShowProperties(std::string& DocumentName, const ExcelRef* ExObje);
};

}  // namespace designer::entry
