// WordIntegrationImpl: the template designer's public class for Word template macros.
//
// Every member but GetStringForWord and OpenQarnTemplate first checks the ERP user session; it then
// stores the caller's context in the designer context (model/DesignerContext.h) in the order
// listed, shows one dialog modeless and returns at once (a text member returns "", a variant
// member Empty). When the check fails, StartMarrowby returns without an error and without a
// dialog; every other checked member raises 513 to the caller. StartMarrowby handles every other
// error with a box (number, blank, description; no title) and returns normally; the other members
// have no error handling of their own. The Word objects are stored only while none is stored yet.
// The members it shares with ExcelIntegrationImpl have one implementation in
// designer/entry/IntegrationImpl.h.
//
// One Marrowby process serves every object created while it runs; see ServerObject.h for the
// object's life and late binding.
//
// One template dialog at a time (designer/entry/OneTemplateDialog.h): a member that would show the
// field selection dialog, the wizard, the filter editor or a field properties dialog while another
// of them is loaded stores nothing and activates the open one; so does every member that would set
// the template name or host kind, or open a dialog that can end the process, while one is loaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "designer/entry/IntegrationImpl.h"
#include "designer/entry/OfficeHost.h"
#include "platform/automation/Variant.h"

namespace designer::entry {

inline constexpr std::string_view kWordIntegrationProgId = "Marrowby.WordIntegrationImpl";
inline constexpr std::string_view kWordIntegrationClassId =
    "{08DD85FC-6A4B-41A7-AE4C-3372E14CDBCE}";
// The default (dual) interface _WordIntegrationImpl.
inline constexpr std::string_view kWordIntegrationInterfaceId =
    "{B0C14C65-60F6-4DA9-B31D-0A9E9C06ABA7}";

extern template class IntegrationImpl<WordHost>;

class WordIntegrationImpl : public IntegrationImpl<WordHost> {
 public:
  using WordDocumentRef = DocumentRef;
  using WordApplicationRef = ApplicationRef;

  explicit WordIntegrationImpl(std::shared_ptr<platform::system::Process> process);
  std::string TypeName() const override { return "WordIntegrationImpl"; }

  // HostKind 1, TemplateName = DocumentName; the new-template dialog.
  std::string NewQarnTemplate(std::string& DocumentName);
  // HostKind 1; the template list for "Copy" (captions 460, 466), "Delete" (470, 471) or
  // "Unpublish" (480, 484).
  using IntegrationImpl::CopyQarnTemplate;
  using IntegrationImpl::DeleteQarnTemplate;
  using IntegrationImpl::UnpublishQarnTemplate;
  // The Word objects (store-once), HostKind 1, TemplateName; the field selection dialog, only when
  // the table-mode check finds every table-mode field inside a Word table.
  Variant StartMarrowby(WordDocumentRef& OfficeDocument, WordApplicationRef& OfficeApplication,
                        std::string& templateName);
  // HostKind 1, TemplateName; the template properties dialog.
  std::string PropertiesQarnTemplate(std::string& DocumentName);
  // HostKind 1, TemplateName, OfficeReference = WordField; the filter editor.
  Variant FilterQarnData(std::string& templateName, std::string& WordField);
  // HostKind 1, TemplateName; the test dialog.
  using IntegrationImpl::TestQarnTemplate;
  // HostKind 1, TemplateName; the publish dialog.
  using IntegrationImpl::PublishQarnTemplate;
  // ShowBookmarkTree(WordDocumentRef& OfficeDocument, WordApplicationRef& OfficeApplication,
  //                  std::string& myBookmarkName, std::string& templateName):
  // the Word objects (store-once), HostKind 1, TemplateName, OfficeReference = myBookmarkName;
  // the Word field properties dialog.
  using IntegrationImpl::ShowBookmarkTree;
  // No session check: text 338 for "save changes", 339 for "no formfield", 340 for "too many
  // formfields" (letter case counts), "" for anything else.
  std::string GetStringForWord(std::string& myString);
  // No session check: HostKind 1, TemplateName; nothing shown. While a template dialog or a dialog
  // that can end the process is loaded, only its message (designer/entry/OneTemplateDialog.h).
  std::string OpenQarnTemplate(std::string& DocumentName);

 private:
  void AddLateBoundMembers();
};

}  // namespace designer::entry
