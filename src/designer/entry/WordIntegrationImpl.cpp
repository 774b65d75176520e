/*
 * Serves Word template macros through late binding. The constructor hands the shared
 * IntegrationImpl base the process, the Word ProgId and the caption numbers of two template lists,
 * then registers each Word-specific member under its macro name. Each method either forwards to a
 * base helper (ShowTemplateDialog, Start, OpenTemplateDialog) or runs its own body inside
 * AtBoundary. StartMarrowby differs from the other dialog members because it passes
 * CheckTableModeFields, so the field selection dialog opens only after the table-mode check
 * passes.
 */
#include "designer/entry/WordIntegrationImpl.h"

#include "common/TextLoader.h"
#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/entry/TableModeCheck.h"
#include "designer/filter/frmFilterData.h"
#include "designer/select/frmMain.h"
#include "model/DesignerContext.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"

namespace designer::entry {

using platform::automation::CallKind;
using platform::automation::Variant;

// The first caption pair is the Copy list's (460, 466) and the second the Unpublish list's (480,
// 484).
WordIntegrationImpl::WordIntegrationImpl(std::shared_ptr<platform::system::Process> process)
    : IntegrationImpl(std::move(process), kWordIntegrationProgId,
                      PublishedTemplatesCaptions{460, 466}, PublishedTemplatesCaptions{480, 484}) {
  // Registration runs in the constructor so that every macro name answers from the object's
  // creation; a name not added here cannot be called late-bound.
  AddLateBoundMembers();
}

std::string WordIntegrationImpl::NewQarnTemplate(std::string& DocumentName) {
  return ShowTemplateDialog<admin::frmNewQarnTemplate>(DocumentName);
}

Variant WordIntegrationImpl::StartMarrowby(WordDocumentRef& OfficeDocument,
                                           WordApplicationRef& OfficeApplication,
                                           std::string& templateName) {
  return Start<select::frmMain>(OfficeDocument, OfficeApplication, templateName,
                                CheckTableModeFields);
}

std::string WordIntegrationImpl::PropertiesQarnTemplate(std::string& DocumentName) {
  return ShowTemplateDialog<admin::frmPropertiesQarnTemplate>(DocumentName);
}

Variant WordIntegrationImpl::FilterQarnData(std::string& templateName, std::string& WordField) {
  return AtBoundary([&] {
    // Storing runs inside the lambda handed to OpenTemplateDialog: the template name goes in
    // first, then the field as OfficeReference. When another template dialog is already loaded,
    // nothing is stored.
    OpenTemplateDialog<filter::frmFilterData>([&] {
      StoreTemplate(templateName);
      Context().OfficeReference = WordField;
    });
    return Variant();
  });
}

std::string WordIntegrationImpl::GetStringForWord(std::string& myString) {
  return AtBoundary([&] {
    // Exact, case-sensitive matches pick a resource text number; 0 stands for any other input,
    // which yields an empty string instead of a lookup.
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
    // When MayOpenTemplate refuses, the stored template name stays as it was and the macro still
    // gets the empty result.
    if (!MayOpenTemplate(process())) return std::string();
    StoreTemplate(DocumentName);
    return std::string();
  });
}

void WordIntegrationImpl::AddLateBoundMembers() {
  using Args = std::span<Variant>;
  AddMember("NewQarnTemplate",
            TextMember([this](std::string& name) { return NewQarnTemplate(name); }));
  AddMember("StartMarrowby",
            DocumentMember([this](WordDocumentRef& d, WordApplicationRef& a, std::string& t) {
              return StartMarrowby(d, a, t);
            }));
  AddMember("PropertiesQarnTemplate",
            TextMember([this](std::string& name) { return PropertiesQarnTemplate(name); }));
  // Registered directly rather than through TextMember because it takes two text arguments, read
  // by position 0 and 1 from the call's argument span.
  AddMember("FilterQarnData", [this](CallKind, Args args) {
    std::string templateName = TextArgument(args, 0);
    std::string field = TextArgument(args, 1);
    return FilterQarnData(templateName, field);
  });
  AddMember("GetStringForWord",
            TextMember([this](std::string& text) { return GetStringForWord(text); }));
  AddMember("OpenQarnTemplate",
            TextMember([this](std::string& name) { return OpenQarnTemplate(name); }));
}

}  // namespace designer::entry
