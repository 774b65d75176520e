// IntegrationImpl<Host>: what the template designer's two public classes, WordIntegrationImpl and
// ExcelIntegrationImpl, do alike for the Office program Host (designer/entry/OfficeHost.h), once.
//
// A member first checks the ERP user session (a failed check raises 513 to the caller), then
// stores the caller's context in the designer context (model/DesignerContext.h) in the order
// listed, shows one dialog modeless and returns at once (a text member returns "", a variant
// member Empty). The Office objects are stored only while none is stored yet. While a template
// dialog is loaded, no member changes what it works on (designer/entry/OneTemplateDialog.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "designer/entry/OneTemplateDialog.h"
#include "designer/entry/OpenPublishedTemplates.h"
#include "designer/entry/ServerObject.h"
#include "model/DesignerContext.h"
#include "platform/automation/Variant.h"
#include "platform/forms/DefaultInstance.h"

namespace designer::entry {

template <class Host>
class IntegrationImpl : public ServerObject {
 public:
  using Variant = platform::automation::Variant;
  using DocumentRef = std::shared_ptr<typename Host::Document>;
  using ApplicationRef = std::shared_ptr<typename Host::Application>;

  // Unless a template dialog is loaded: HostKind; the template list for "Copy" and "Unpublish"
  // with the class's captions, for "Delete" with captions 470 and 471.
  Variant CopyQarnTemplate();
  Variant DeleteQarnTemplate();
  Variant UnpublishQarnTemplate();
  // Unless a template dialog is loaded: HostKind, TemplateName; the test dialog.
  std::string TestQarnTemplate(std::string& DocumentName);
  // HostKind, TemplateName; the publish dialog (one template dialog at a time).
  std::string PublishQarnTemplate(std::string& DocumentName);
  // The Office objects (store-once), HostKind, TemplateName, OfficeReference = myBookmarkName;
  // the host's field properties dialog (one template dialog at a time).
  Variant ShowBookmarkTree(DocumentRef& OfficeDocument, ApplicationRef& OfficeApplication,
                           std::string& myBookmarkName, std::string& templateName);

 protected:
  // Adds the members above to the late-bound ones. The captions of the Copy and Unpublish lists
  // (none: the list's own).
  IntegrationImpl(std::shared_ptr<platform::system::Process> process, std::string_view progId,
                  std::optional<PublishedTemplatesCaptions> copyCaptions,
                  std::optional<PublishedTemplatesCaptions> unpublishCaptions);

  model::DesignerContext& Context() const;
  void StoreHostKind() const;
  // HostKind and TemplateName.
  void StoreTemplate(const std::string& templateName) const;
  // The document, then the application, each only while none is stored.
  void StoreOfficeObjects(const DocumentRef& document, const ApplicationRef& application) const;

  // A dialog that works on the template by name: the session check, then, unless a template
  // dialog is loaded (MayChangeTemplate), HostKind, TemplateName, Form.
  template <class Form>
  std::string ShowTemplateDialog(const std::string& templateName) {
    return AtBoundary([&] {
      RequireErpSession();
      if (!MayChangeTemplate(process())) return std::string();
      StoreTemplate(templateName);
      platform::forms::DefaultInstance<Form>(process())->Show();
      return std::string();
    });
  }

  // A template dialog (designer/entry/OneTemplateDialog.h): the session check; then, unless
  // another template dialog or a dialog that can end the process is loaded, `store` keeps the
  // caller's context and Form is shown when `ready` (where given) agrees.
  template <class Form>
  void OpenTemplateDialog(const std::function<void()>& store,
                          bool (*ready)(platform::system::Process&) = nullptr) {
    RequireErpSession();
    if (!MayOpenTemplateDialog<Form>(process())) return;
    store();
    if (!ready || ready(process())) platform::forms::DefaultInstance<Form>(process())->Show();
  }

  // A template dialog opened for a place in the document: OpenTemplateDialog<Form> storing the
  // Office objects, HostKind, TemplateName and OfficeReference.
  template <class Form>
  Variant OpenAtReference(const DocumentRef& document, const ApplicationRef& application,
                          const std::string& templateName, const std::string& reference) {
    return AtBoundary([&] {
      OpenTemplateDialog<Form>([&] {
        StoreOfficeObjects(document, application);
        StoreTemplate(templateName);
        Context().OfficeReference = reference;
      });
      return Variant();
    });
  }

  // The Start members: OpenTemplateDialog<Dialog> storing the Office objects, HostKind and
  // TemplateName, with the Start members' error handling (designer/entry/ServerObject.h).
  template <class Dialog>
  Variant Start(const DocumentRef& document, const ApplicationRef& application,
                const std::string& templateName,
                bool (*ready)(platform::system::Process&) = nullptr) {
    return AtBoundary([&] {
      HandleStartErrors([&] {
        OpenTemplateDialog<Dialog>(
            [&] {
              StoreOfficeObjects(document, application);
              StoreTemplate(templateName);
            },
            ready);
      });
      return Variant();
    });
  }

  // A late-bound member taking (document, application, template name).
  template <class F>
  static Member DocumentMember(F member) {
    return [member](platform::automation::CallKind, std::span<Variant> args) {
      DocumentRef document = ObjectArgument<typename Host::Document>(args, 0);
      ApplicationRef application = ObjectArgument<typename Host::Application>(args, 1);
      std::string templateName = TextArgument(args, 2);
      return member(document, application, templateName);
    };
  }

 private:
  Variant ShowTemplateList(const std::string& typeOfAction,
                           std::optional<PublishedTemplatesCaptions> captions);

  std::optional<PublishedTemplatesCaptions> copyCaptions_;
  std::optional<PublishedTemplatesCaptions> unpublishCaptions_;
};

}  // namespace designer::entry
