#include "designer/entry/WordIntegrationImpl.h"

#include "common/TextLoader.h"
#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "designer/entry/OneTemplateDialog.h"
#include "designer/entry/OpenPublishedTemplates.h"
#include "designer/entry/TableModeCheck.h"
#include "designer/filter/frmFilterData.h"
#include "designer/select/frmMain.h"
#include "designer/select/frmWordFieldTree.h"
#include "model/DesignerContext.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"

namespace designer::entry {

using platform::automation::CallKind;
using platform::automation::Variant;
using platform::forms::DefaultInstance;
namespace word = platform::word;

namespace {

model::DesignerContext& Context(platform::system::Process& process) {
  return process.State<model::DesignerContext>();
}

}  // namespace

WordIntegrationImpl::WordIntegrationImpl(std::shared_ptr<platform::system::Process> process)
    : ServerObject(std::move(process), kWordIntegrationProgId) {
  AddLateBoundMembers();
}

void WordIntegrationImpl::StoreTemplate(const std::string& templateName) {
  auto& context = Context(process());
  context.HostKind = model::kWord;
  context.TemplateName = templateName;
}

void WordIntegrationImpl::StoreWordObjects(const WordDocumentRef& document,
                                           const WordApplicationRef& application) {
  auto& context = Context(process());
  StoreOnce(context.WordDocument, document);
  StoreOnce(context.WordApplication, application);
}

std::string WordIntegrationImpl::NewQarnTemplate(std::string& DocumentName) {
  return AtBoundary([&] {
    RequireErpSession();
    StoreTemplate(DocumentName);
    DefaultInstance<admin::frmNewQarnTemplate>(process())->Show();
    return std::string();
  });
}

Variant WordIntegrationImpl::CopyQarnTemplate() {
  return AtBoundary([&] {
    RequireErpSession();
    Context(process()).HostKind = model::kWord;
    OpenPublishedTemplates(process(), "Copy", PublishedTemplatesCaptions{460, 466});
    return Variant();
  });
}

Variant WordIntegrationImpl::DeleteQarnTemplate() {
  return AtBoundary([&] {
    RequireErpSession();
    Context(process()).HostKind = model::kWord;
    OpenPublishedTemplates(process(), "Delete", PublishedTemplatesCaptions{470, 471});
    return Variant();
  });
}

Variant WordIntegrationImpl::UnpublishQarnTemplate() {
  return AtBoundary([&] {
    RequireErpSession();
    Context(process()).HostKind = model::kWord;
    OpenPublishedTemplates(process(), "Unpublish", PublishedTemplatesCaptions{480, 484});
    return Variant();
  });
}

Variant WordIntegrationImpl::StartMarrowby(WordDocumentRef& OfficeDocument,
                                           WordApplicationRef& OfficeApplication,
                                           std::string& templateName) {
  return AtBoundary([&] {
    HandleStartErrors([&] {
      RequireErpSession();
      if (!MayOpenTemplateDialog<select::frmMain>(process())) return;
      StoreWordObjects(OfficeDocument, OfficeApplication);
      StoreTemplate(templateName);
      if (CheckTableModeFields(process())) DefaultInstance<select::frmMain>(process())->Show();
    });
    return Variant();
  });
}

std::string WordIntegrationImpl::PropertiesQarnTemplate(std::string& DocumentName) {
  return AtBoundary([&] {
    RequireErpSession();
    StoreTemplate(DocumentName);
    DefaultInstance<admin::frmPropertiesQarnTemplate>(process())->Show();
    return std::string();
  });
}

Variant WordIntegrationImpl::FilterQarnData(std::string& templateName, std::string& WordField) {
  return AtBoundary([&] {
    RequireErpSession();
    if (!MayOpenTemplateDialog<filter::frmFilterData>(process())) return Variant();
    StoreTemplate(templateName);
    Context(process()).OfficeReference = WordField;
    DefaultInstance<filter::frmFilterData>(process())->Show();
    return Variant();
  });
}

std::string WordIntegrationImpl::TestQarnTemplate(std::string& DocumentName) {
  return AtBoundary([&] {
    RequireErpSession();
    StoreTemplate(DocumentName);
    DefaultInstance<admin::frmTestQarnTemplate>(process())->Show();
    return std::string();
  });
}

std::string WordIntegrationImpl::PublishQarnTemplate(std::string& DocumentName) {
  return AtBoundary([&] {
    RequireErpSession();
    if (!MayOpenTemplateDialog<admin::frmPublishQarnTemplate>(process())) return std::string();
    StoreTemplate(DocumentName);
    DefaultInstance<admin::frmPublishQarnTemplate>(process())->Show();
    return std::string();
  });
}

Variant WordIntegrationImpl::ShowBookmarkTree(WordDocumentRef& OfficeDocument,
                                              WordApplicationRef& OfficeApplication,
                                              std::string& myBookmarkName,
                                              std::string& templateName) {
  return AtBoundary([&] {
    RequireErpSession();
    if (!MayOpenTemplateDialog<select::frmWordFieldTree>(process())) return Variant();
    StoreWordObjects(OfficeDocument, OfficeApplication);
    StoreTemplate(templateName);
    Context(process()).OfficeReference = myBookmarkName;
    DefaultInstance<select::frmWordFieldTree>(process())->Show();
    return Variant();
  });
}

std::string WordIntegrationImpl::GetStringForWord(std::string& myString) {
  return AtBoundary([&] {
    long number = 0;
    if (myString == "save changes")
      number = 338;
    else if (myString == "no formfield")
      number = 339;
    else if (myString == "too many formfields")
      number = 340;
    return number ? common::GetResourceString(process(), number) : std::string();
  });
}

std::string WordIntegrationImpl::OpenQarnTemplate(std::string& DocumentName) {
  return AtBoundary([&] {
    StoreTemplate(DocumentName);
    return std::string();
  });
}

void WordIntegrationImpl::AddLateBoundMembers() {
  using Args = std::span<Variant>;
  AddMember("NewQarnTemplate",
            TextMember([this](std::string& name) { return NewQarnTemplate(name); }));
  AddMember("CopyQarnTemplate", [this](CallKind, Args) { return CopyQarnTemplate(); });
  AddMember("DeleteQarnTemplate", [this](CallKind, Args) { return DeleteQarnTemplate(); });
  AddMember("UnpublishQarnTemplate", [this](CallKind, Args) { return UnpublishQarnTemplate(); });
  AddMember("StartMarrowby", [this](CallKind, Args args) {
    auto document = ObjectArgument<word::Document>(args, 0);
    auto application = ObjectArgument<word::Application>(args, 1);
    std::string templateName = TextArgument(args, 2);
    return StartMarrowby(document, application, templateName);
  });
  AddMember("PropertiesQarnTemplate",
            TextMember([this](std::string& name) { return PropertiesQarnTemplate(name); }));
  AddMember("FilterQarnData", [this](CallKind, Args args) {
    std::string templateName = TextArgument(args, 0);
    std::string field = TextArgument(args, 1);
    return FilterQarnData(templateName, field);
  });
  AddMember("TestQarnTemplate",
            TextMember([this](std::string& name) { return TestQarnTemplate(name); }));
  AddMember("PublishQarnTemplate",
            TextMember([this](std::string& name) { return PublishQarnTemplate(name); }));
  AddMember("ShowBookmarkTree", [this](CallKind, Args args) {
    auto document = ObjectArgument<word::Document>(args, 0);
    auto application = ObjectArgument<word::Application>(args, 1);
    std::string bookmark = TextArgument(args, 2);
    std::string templateName = TextArgument(args, 3);
    return ShowBookmarkTree(document, application, bookmark, templateName);
  });
  AddMember("GetStringForWord",
            TextMember([this](std::string& text) { return GetStringForWord(text); }));
  AddMember("OpenQarnTemplate",
            TextMember([this](std::string& name) { return OpenQarnTemplate(name); }));
}

}  // namespace designer::entry
