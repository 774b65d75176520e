/*
 * Implements the members that the Word and Excel integration classes share, instantiated once per
 * host at the end. The constructor registers each member by name for late-bound callers. A guarded
 * member runs inside AtBoundary, checks the ERP session and asks OneTemplateDialog whether another
 * dialog blocks it. It then writes the caller's context into the process's DesignerContext and
 * shows a modeless form. The three template-list members share ShowTemplateList and differ only in
 * their action text and captions.
 */
#include "designer/entry/IntegrationImpl.h"

#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "designer/entry/OfficeHost.h"
#include "designer/select/frmExcelFieldTree.h"
#include "designer/select/frmWordFieldTree.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"

namespace designer::entry {

using platform::automation::CallKind;
using platform::automation::Variant;

template <class Host>
IntegrationImpl<Host>::IntegrationImpl(std::shared_ptr<platform::system::Process> process,
                                       std::string_view progId,
                                       std::optional<PublishedTemplatesCaptions> copyCaptions,
                                       std::optional<PublishedTemplatesCaptions> unpublishCaptions)
    : ServerObject(std::move(process), progId),
      copyCaptions_(copyCaptions),
      unpublishCaptions_(unpublishCaptions) {
  using Args = std::span<Variant>;
  AddMember("CopyQarnTemplate", [this](CallKind, Args) { return CopyQarnTemplate(); });
  AddMember("DeleteQarnTemplate", [this](CallKind, Args) { return DeleteQarnTemplate(); });
  AddMember("UnpublishQarnTemplate", [this](CallKind, Args) { return UnpublishQarnTemplate(); });
  AddMember("TestQarnTemplate",
            TextMember([this](std::string& name) { return TestQarnTemplate(name); }));
  AddMember("PublishQarnTemplate",
            TextMember([this](std::string& name) { return PublishQarnTemplate(name); }));
  // Arguments are read by position: document 0, application 1, bookmark 2, template name 3. The
  // host type decides the document and application classes.
  AddMember("ShowBookmarkTree", [this](CallKind, Args args) {
    DocumentRef document = ObjectArgument<typename Host::Document>(args, 0);
    ApplicationRef application = ObjectArgument<typename Host::Application>(args, 1);
    std::string bookmark = TextArgument(args, 2);
    std::string templateName = TextArgument(args, 3);
    return ShowBookmarkTree(document, application, bookmark, templateName);
  });
}

template <class Host>
model::DesignerContext& IntegrationImpl<Host>::Context() const {
  return process().template State<model::DesignerContext>();
}

template <class Host>
void IntegrationImpl<Host>::StoreHostKind() const {
  Context().HostKind = Host::kHostKind;
}

template <class Host>
void IntegrationImpl<Host>::StoreTemplate(const std::string& templateName) const {
  StoreHostKind();
  Context().TemplateName = templateName;
}

template <class Host>
void IntegrationImpl<Host>::StoreOfficeObjects(const DocumentRef& document,
                                               const ApplicationRef& application) const {
  auto& context = Context();
  // The host's member pointers select WordDocument or ExcelWorkbook and the matching application
  // slot. StoreOnce leaves an already stored object in place, so a later caller's document does
  // not replace the first.
  StoreOnce(context.*Host::kDocument, document);
  StoreOnce(context.*Host::kApplication, application);
}

template <class Host>
Variant IntegrationImpl<Host>::ShowTemplateList(
    const std::string& typeOfAction, std::optional<PublishedTemplatesCaptions> captions) {
  return AtBoundary([&] {
    RequireErpSession();
    // When a template dialog is loaded, MayChangeTemplate has already shown the message and
    // activated that dialog; the member returns Empty having stored nothing.
    if (!MayChangeTemplate(process())) return Variant();
    StoreHostKind();
    // HostKind is stored first because the list form fills itself by the action and HostKind when
    // it loads.
    OpenPublishedTemplates(process(), typeOfAction, captions);
    return Variant();
  });
}

template <class Host>
Variant IntegrationImpl<Host>::CopyQarnTemplate() {
  return ShowTemplateList("Copy", copyCaptions_);
}

template <class Host>
Variant IntegrationImpl<Host>::DeleteQarnTemplate() {
  // Delete always uses texts 470 and 471, unlike Copy and Unpublish, whose captions come from the
  // constructor and may be none.
  return ShowTemplateList("Delete", PublishedTemplatesCaptions{470, 471});
}

template <class Host>
Variant IntegrationImpl<Host>::UnpublishQarnTemplate() {
  return ShowTemplateList("Unpublish", unpublishCaptions_);
}

template <class Host>
std::string IntegrationImpl<Host>::TestQarnTemplate(std::string& DocumentName) {
  return ShowTemplateDialog<admin::frmTestQarnTemplate>(DocumentName);
}

template <class Host>
std::string IntegrationImpl<Host>::PublishQarnTemplate(std::string& DocumentName) {
  return AtBoundary([&] {
    // The store callback runs only after MayOpenTemplateDialog admits the publish dialog, so a
    // refused call leaves HostKind and TemplateName unchanged.
    OpenTemplateDialog<admin::frmPublishQarnTemplate>([&] { StoreTemplate(DocumentName); });
    return std::string();
  });
}

template <class Host>
Variant IntegrationImpl<Host>::ShowBookmarkTree(DocumentRef& OfficeDocument,
                                                ApplicationRef& OfficeApplication,
                                                std::string& myBookmarkName,
                                                std::string& templateName) {
  // The template name is passed before the bookmark, which is stored as OfficeReference.
  return OpenAtReference<typename Host::FieldTree>(OfficeDocument, OfficeApplication, templateName,
                                                   myBookmarkName);
}

// The member bodies live only in this file, so these two hosts are the only ones that link.
template class IntegrationImpl<WordHost>;
template class IntegrationImpl<ExcelHost>;

}  // namespace designer::entry
