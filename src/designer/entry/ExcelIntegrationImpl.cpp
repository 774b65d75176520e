/*
 * Implements the Excel members that differ from the shared IntegrationImpl ones and registers them
 * by name for late-bound callers. The members check the session and whether their dialog may open,
 * store the caller's objects and template in the designer context, then show a dialog's default
 * instance and return. Their work runs inside AtBoundary or through the shared Start and
 * OpenAtReference helpers. The registered lambdas only unpack positional arguments into locals and
 * forward them to the typed members.
 */
#include "designer/entry/ExcelIntegrationImpl.h"

#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/entry/FilterValueUpdate.h"
#include "designer/filter/frmFilterData.h"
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

ExcelIntegrationImpl::ExcelIntegrationImpl(std::shared_ptr<platform::system::Process> process)
    : IntegrationImpl(std::move(process), kExcelIntegrationProgId, std::nullopt, std::nullopt) {
  // Registration happens once, at construction, so every name added here can be called as soon as
  // the object exists.
  AddLateBoundMembers();
}

Variant ExcelIntegrationImpl::NewQarnTemplate(ExcelRef& OfficeApplication) {
  return AtBoundary([&] {
    RequireErpSession();
    // When MayChangeTemplate refuses, nothing is stored and no dialog opens.
    if (!MayChangeTemplate(process())) return Variant();
    // Assigned unconditionally, unlike the store-once objects of the other members.
    Context().ExcelApplication = OfficeApplication;
    StoreHostKind();
    DefaultInstance<admin::frmNewQarnTemplate>(process())->Show();
    return Variant();
  });
}

// StartMarrowby and the wizard differ only in the dialog type given to the shared Start.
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
    if (!MayChangeTemplate(process())) return std::string();
    // Only an application reference that holds an object replaces the stored one; an empty one
    // leaves it.
    if (ExObje && *ExObje) Context().ExcelApplication = *ExObje;
    StoreTemplate(DocumentName);
    auto form = DefaultInstance<admin::frmPropertiesQarnTemplate>(process());
    form->Show();
    // Show runs the dialog's load, so a refused record read is already in errmessProp; its Cancel
    // then ends the process.
    if (!form->errmessProp.empty()) form->cmdCancel_Click();
    return std::string();
  });
}

Variant ExcelIntegrationImpl::FilterQarnData(WorkbookRef& OfficeDocument,
                                             ExcelRef& OfficeApplication, std::string& templateName,
                                             std::string& Reference) {
  return OpenAtReference<filter::frmFilterData>(OfficeDocument, OfficeApplication, templateName,
                                                Reference);
}

Variant ExcelIntegrationImpl::updateFilterValue(std::string& templateName, Variant& newFilter,
                                                std::int32_t& length) {
  return AtBoundary([&] {
    // EnsureErpSession instead of a raised error: without a session the values are simply not
    // sent.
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
      // A refusal returns before anything is stored, the open dialog being activated instead.
      if (!MayOpenTemplateDialog<select::frmMain>(process())) return Variant();
      StoreOfficeObjects(OfficeDocument, OfficeApplication);
      StoreTemplate(templateName);
      // Set before Show so the dialog finds it when it starts.
      Context().LinkExisting = true;
      DefaultInstance<select::frmMain>(process())->Show();
    } catch (const AutomationError& error) {
      platform::forms::MsgBox(process(), "LinkExistingExcelToQarn    " + error.description(),
                              platform::forms::vbOKOnly);
    }
    return Variant();
  });
}

std::string ExcelIntegrationImpl::OpenQarnTemplate(std::string&) {
  // The name is ignored and an empty text returned.
  return AtBoundary([] { return std::string(); });
}

void ExcelIntegrationImpl::AddLateBoundMembers() {
  using Args = std::span<Variant>;
  // Each lambda ignores the call kind and reads arguments by position; NewQarnTemplate takes the
  // application at index 0.
  AddMember("NewQarnTemplate", [this](CallKind, Args args) {
    auto application = ObjectArgument<excel::Application>(args, 0);
    return NewQarnTemplate(application);
  });
  AddMember("StartMarrowby", DocumentMember([this](WorkbookRef& w, ExcelRef& a, std::string& t) {
              return StartMarrowby(w, a, t);
            }));
  AddMember("StartMarrowbyWizard",
            DocumentMember([this](WorkbookRef& w, ExcelRef& a, std::string& t) {
              return StartMarrowbyWizard(w, a, t);
            }));
  AddMember("PropertiesQarnTemplate", [this](CallKind, Args args) {
    std::string name = TextArgument(args, 0);
    // The second argument is optional; when it is absent, the overload without an application runs
    // and the stored application stays.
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
  AddMember("updateFilterValue", [this](CallKind, Args args) {
    std::string templateName = TextArgument(args, 0);
    Variant& newFilter = VariantArgument(args, 1);
    // Read into a local, so the member's reference parameter never reaches the caller's own value.
    std::int32_t length = LongArgument(args, 2);
    return updateFilterValue(templateName, newFilter, length);
  });
  AddMember("LinkExistingExcelToQarn",
            DocumentMember([this](WorkbookRef& w, ExcelRef& a, std::string& t) {
              return LinkExistingExcelToQarn(w, a, t);
            }));
  AddMember("OpenQarnTemplate",
            TextMember([this](std::string& name) { return OpenQarnTemplate(name); }));
}

}  // namespace designer::entry
