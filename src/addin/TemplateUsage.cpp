/*
 * Reads a template's usage options from the ERP's template header and copies them onto a workbook
 * as Boolean custom document properties. ReadTemplateUsage runs the header call through
 * erp::RunQarnRoutine. WriteTemplateUsageProperties hands each property to WriteProperty, which
 * adds the property or updates it, each step on its own.
 */
#include "addin/TemplateUsage.h"

#include <array>
#include <cstdint>

#include "addin/ErrorsIgnored.h"
#include "erp/QarnProtocol.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/excel/Workbook.h"
#include "platform/office/DocumentProperties.h"

namespace addin {

namespace automation = platform::automation;
namespace office = platform::office;
using automation::Variant;

namespace {

constexpr long kReadTemplateHeader = 138;  // MappingManager
constexpr std::int32_t kExcelHost = 2;
constexpr long kTextNewWorkbookTitle = 351;

void WriteProperty(const automation::ObjectVariable<platform::excel::Workbook>& workbook,
                   std::string_view name, bool value) {
  automation::ObjectVariable<office::DocumentProperty> property;
  // When Item fails, property stays Nothing and the property is added instead of set.
  SetOrNothing(property, [&] { return workbook->CustomDocumentProperties()->Item(name); });
  if (property.IsNothing())
    PassOver([&] {
      // The new property is not linked to content and starts with the given value.
      workbook->CustomDocumentProperties()->Add(name, false, office::msoPropertyTypeBoolean,
                                                Variant(value));
    });
  else
    PassOver([&] { property->SetValue(Variant(value)); });
}

}  // namespace

bool ReadTemplateUsage(platform::system::Process& process, const std::string& templateName,
                       bool& linkToSendToMenu, bool& useFromClient) {
  return erp::RunQarnRoutine(
      process, {.ownObject = true, .otherErrorTitle = kTextNewWorkbookTitle},
      [&](erp::QarnCall& call) {
        std::array<Variant, 2> args{Variant(templateName), Variant(kExcelHost)};
        call.CallByReference(kReadTemplateHeader, args);
        // On a refusal the routine returns false before either output is written.
        if (call.Refused(call.Output("getOermes"))) return false;
        // Both conversions run before any output is written, so a failing one leaves the caller's
        // two outputs unchanged.
        const bool link = automation::CBool(call.Output("getOlinktosendtomenu"));
        const bool use = automation::CBool(call.Output("getOusefromclient"));
        linkToSendToMenu = link;
        useFromClient = use;
        return true;
      });
}

void WriteTemplateUsageProperties(const std::shared_ptr<platform::excel::Workbook>& workbook,
                                  bool useFromQarn, bool useFromExcel) {
  WriteProperty(workbook, kUseFromExcel, useFromExcel);
  WriteProperty(workbook, kUseFromQarn, useFromQarn);
}

}  // namespace addin
