#include "designer/entry/ExcelIntegrationImpl.h"

#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "designer/entry/FilterValueUpdate.h"
#include "designer/entry/OneTemplateDialog.h"
#include "designer/entry/OpenPublishedTemplates.h"
#include "designer/filter/frmFilterData.h"
#include "designer/select/frmExcelFieldTree.h"
#include "designer/select/frmMain.h"
#include "designer/wizard/wzMain.h"
#include "erp/DIVereve.h"
#include "model/DesignerContext.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"

namespace designer::entry {

using platform::automation::AutomationError;
using platform::automation::CallKind;
using platform::automation::Variant;
using platform::forms::DefaultInstance;
namespace excel = platform::excel;

namespace {

model::DesignerContext& Context(platform::system::Process& process) {
  return process.State<model::DesignerContext>();
}

}  // namespace

ExcelIntegrationImpl::ExcelIntegrationImpl(std::shared_ptr<platform::system::Process> process)
    : ServerObject(std::move(process), kExcelIntegrationProgId) {
  AddLateBoundMembers();
}

void ExcelIntegrationImpl::StoreTemplate(const std::string& templateName) {
  auto& context = Context(process());
  context.HostKind = model::kExcel;
  context.TemplateName = templateName;
}

void ExcelIntegrationImpl::StoreExcelObjects(const WorkbookRef& workbook, const ExcelRef& excel) {
  auto& context = Context(process());
  StoreOnce(context.ExcelWorkbook, workbook);
  StoreOnce(context.ExcelApplication, excel);
}

Variant ExcelIntegrationImpl::NewQarnTemplate(ExcelRef& OfficeApplication) {
  return AtBoundary([&] {
    RequireErpSession();
    auto& context = Context(process());
    context.ExcelApplication = OfficeApplication;
    context.HostKind = model::kExcel;
    DefaultInstance<admin::frmNewQarnTemplate>(process())->Show();
    return Variant();
  });
}

Variant ExcelIntegrationImpl::CopyQarnTemplate() {
  return AtBoundary([&] {
    RequireErpSession();
    Context(process()).HostKind = model::kExcel;
    OpenPublishedTemplates(process(), "Copy", std::nullopt);
    return Variant();
  });
}

Variant ExcelIntegrationImpl::DeleteQarnTemplate() {
  return AtBoundary([&] {
    RequireErpSession();
    Context(process()).HostKind = model::kExcel;
    OpenPublishedTemplates(process(), "Delete", PublishedTemplatesCaptions{470, 471});
    return Variant();
  });
}

Variant ExcelIntegrationImpl::UnpublishQarnTemplate() {
  return AtBoundary([&] {
    RequireErpSession();
    Context(process()).HostKind = model::kExcel;
    OpenPublishedTemplates(process(), "Unpublish", std::nullopt);
    return Variant();
  });
}

Variant ExcelIntegrationImpl::StartMarrowby(WorkbookRef& OfficeDocument,
                                            ExcelRef& OfficeApplication,
                                            std::string& templateName) {
  return Start<select::frmMain>(OfficeDocument, OfficeApplication, templateName);
}

Variant ExcelIntegrationImpl::StartMarrowbyWizard(WorkbookRef& OfficeDocument,
                                                  ExcelRef& OfficeApplication,
                                                  std::string& templateName) {
  return Start<wizard::wzMain>(OfficeDocument, OfficeApplication, templateName);
}

template <class Dialog>
Variant ExcelIntegrationImpl::Start(const WorkbookRef& workbook, const ExcelRef& excel,
                                    const std::string& templateName) {
  return AtBoundary([&] {
    HandleStartErrors([&] {
      RequireErpSession();
      if (!MayOpenTemplateDialog<Dialog>(process())) return;
      StoreExcelObjects(workbook, excel);
      StoreTemplate(templateName);
      DefaultInstance<Dialog>(process())->Show();
    });
    return Variant();
  });
}

std::string ExcelIntegrationImpl::PropertiesQarnTemplate(std::string& DocumentName) {
  return ShowProperties(DocumentName, nullptr);
}

std::string ExcelIntegrationImpl::PropertiesQarnTemplate(std::string& DocumentName,
                                                         ExcelRef& ExObje) {
  return ShowProperties(DocumentName, &ExObje);
}

std::string ExcelIntegrationImpl::ShowProperties(std::string& DocumentName,
                                                 const ExcelRef* ExObje) {
  return AtBoundary([&] {
    RequireErpSession();
    if (ExObje && *ExObje) Context(process()).ExcelApplication = *ExObje;
    StoreTemplate(DocumentName);
    auto form = DefaultInstance<admin::frmPropertiesQarnTemplate>(process());
    form->Show();
    if (!form->errmessProp.empty()) form->cmdCancel_Click();
    return std::string();
  });
}

Variant ExcelIntegrationImpl::FilterQarnData(WorkbookRef& OfficeDocument,
                                             ExcelRef& OfficeApplication, std::string& templateName,
                                             std::string& Reference) {
  return AtBoundary([&] {
    RequireErpSession();
    if (!MayOpenTemplateDialog<filter::frmFilterData>(process())) return Variant();
    StoreExcelObjects(OfficeDocument, OfficeApplication);
    StoreTemplate(templateName);
    Context(process()).OfficeReference = Reference;
    DefaultInstance<filter::frmFilterData>(process())->Show();
    return Variant();
  });
}

std::string ExcelIntegrationImpl::TestQarnTemplate(std::string& DocumentName) {
  return AtBoundary([&] {
    RequireErpSession();
    StoreTemplate(DocumentName);
    DefaultInstance<admin::frmTestQarnTemplate>(process())->Show();
    return std::string();
  });
}

std::string ExcelIntegrationImpl::PublishQarnTemplate(std::string& DocumentName) {
  return AtBoundary([&] {
    RequireErpSession();
    if (!MayOpenTemplateDialog<admin::frmPublishQarnTemplate>(process())) return std::string();
    StoreTemplate(DocumentName);
    DefaultInstance<admin::frmPublishQarnTemplate>(process())->Show();
    return std::string();
  });
}

Variant ExcelIntegrationImpl::ShowBookmarkTree(WorkbookRef& OfficeDocument,
                                               ExcelRef& OfficeApplication,
                                               std::string& myBookmarkName,
                                               std::string& templateName) {
  return AtBoundary([&] {
    RequireErpSession();
    if (!MayOpenTemplateDialog<select::frmExcelFieldTree>(process())) return Variant();
    StoreExcelObjects(OfficeDocument, OfficeApplication);
    StoreTemplate(templateName);
    Context(process()).OfficeReference = myBookmarkName;
    DefaultInstance<select::frmExcelFieldTree>(process())->Show();
    return Variant();
  });
}

Variant ExcelIntegrationImpl::updateFilterValue(std::string& templateName, Variant& newFilter,
                                                std::int32_t& length) {
  return AtBoundary([&] {
    if (erp::DIVereve::EnsureErpSession(process()))
      SendFilterValues(process(), templateName, newFilter, length);
    return Variant();
  });
}

Variant ExcelIntegrationImpl::LinkExistingExcelToQarn(WorkbookRef& OfficeDocument,
                                                      ExcelRef& OfficeApplication,
                                                      std::string& templateName) {
  return AtBoundary([&] {
    try {
      if (!MayOpenTemplateDialog<select::frmMain>(process())) return Variant();
      StoreExcelObjects(OfficeDocument, OfficeApplication);
      StoreTemplate(templateName);
      Context(process()).LinkExisting = true;
      DefaultInstance<select::frmMain>(process())->Show();
    } catch (const AutomationError& error) {
      platform::forms::MsgBox(process(), "LinkExistingExcelToQarn    " + error.description(),
                              platform::forms::vbOKOnly);
    }
    return Variant();
  });
}

std::string ExcelIntegrationImpl::OpenQarnTemplate(std::string&) {
  return AtBoundary([] { return std::string(); });
}

void ExcelIntegrationImpl::AddLateBoundMembers() {
  using Args = std::span<Variant>;
  // Members taking (workbook, Excel, template name).
  const auto start = [](auto member) {
    return [member](CallKind, Args args) {
      auto workbook = ObjectArgument<excel::Workbook>(args, 0);
      auto application = ObjectArgument<excel::Application>(args, 1);
      std::string templateName = TextArgument(args, 2);
      return member(workbook, application, templateName);
    };
  };
  AddMember("NewQarnTemplate", [this](CallKind, Args args) {
    auto application = ObjectArgument<excel::Application>(args, 0);
    return NewQarnTemplate(application);
  });
  AddMember("CopyQarnTemplate", [this](CallKind, Args) { return CopyQarnTemplate(); });
  AddMember("DeleteQarnTemplate", [this](CallKind, Args) { return DeleteQarnTemplate(); });
  AddMember("UnpublishQarnTemplate", [this](CallKind, Args) { return UnpublishQarnTemplate(); });
  AddMember("StartMarrowby", start([this](WorkbookRef& w, ExcelRef& a, std::string& t) {
              return StartMarrowby(w, a, t);
            }));
  AddMember("StartMarrowbyWizard", start([this](WorkbookRef& w, ExcelRef& a, std::string& t) {
              return StartMarrowbyWizard(w, a, t);
            }));
  AddMember("PropertiesQarnTemplate", [this](CallKind, Args args) {
    std::string name = TextArgument(args, 0);
    if (!ArgumentGiven(args, 1)) return Variant(PropertiesQarnTemplate(name));
    auto application = ObjectArgument<excel::Application>(args, 1);
    return Variant(PropertiesQarnTemplate(name, application));
  });
  AddMember("FilterQarnData", [this](CallKind, Args args) {
    auto workbook = ObjectArgument<excel::Workbook>(args, 0);
    auto application = ObjectArgument<excel::Application>(args, 1);
    std::string templateName = TextArgument(args, 2);
    std::string reference = TextArgument(args, 3);
    return FilterQarnData(workbook, application, templateName, reference);
  });
  AddMember("TestQarnTemplate",
            TextMember([this](std::string& name) { return TestQarnTemplate(name); }));
  AddMember("PublishQarnTemplate",
            TextMember([this](std::string& name) { return PublishQarnTemplate(name); }));
  AddMember("ShowBookmarkTree", [this](CallKind, Args args) {
    auto workbook = ObjectArgument<excel::Workbook>(args, 0);
    auto application = ObjectArgument<excel::Application>(args, 1);
    std::string reference = TextArgument(args, 2);
    std::string templateName = TextArgument(args, 3);
    return ShowBookmarkTree(workbook, application, reference, templateName);
  });
  AddMember("updateFilterValue", [this](CallKind, Args args) {
    std::string templateName = TextArgument(args, 0);
    Variant& newFilter = VariantArgument(args, 1);
    std::int32_t length = LongArgument(args, 2);
    return updateFilterValue(templateName, newFilter, length);
  });
  AddMember("LinkExistingExcelToQarn", start([this](WorkbookRef& w, ExcelRef& a, std::string& t) {
              return LinkExistingExcelToQarn(w, a, t);
            }));
  AddMember("OpenQarnTemplate",
            TextMember([this](std::string& name) { return OpenQarnTemplate(name); }));
}

}  // namespace designer::entry
