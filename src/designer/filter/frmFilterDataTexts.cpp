// The filter editor's filter texts and reference cells: the dialog's side of FilterTexts.h and
// ReferenceCells.h (the current field, the regional settings, the texts, Excel).
#include <string>

#include "common/TextLoader.h"
#include "designer/filter/FilterTexts.h"
#include "designer/filter/ReferenceCells.h"
#include "designer/filter/frmFilterData.h"
#include "erp/QarnDictionary.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Beep.h"
#include "platform/system/Locale.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::filter {

namespace {

constexpr long kTextEnumMessage = 205;
constexpr long kTextEnumErrorTitle = 206;
constexpr long kTextReferenceNote = 211;
constexpr long kTextCaption = 164;
constexpr long kTextSeparatorRefused = 1130;

// The value source code that BuildPropertyFilter compares valueSource with.
constexpr std::int32_t kCellValue = 1;

}  // namespace

// With no current field this raises object-variable-not-set, so callers get an AutomationError
// instead of a null dereference.
model::FilterNode& frmFilterData::CurrentField() const {
  if (!CurrentFilterNode)
    platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  return *CurrentFilterNode;
}

// Only the part of valueText that BeforeBar keeps is used. For a cell value, MarkReferenceCell
// builds the filter text from that cell reference, using the formats, resource texts and locale in
// marking. Any other source goes through FixedValueFilter. Both paths raise if no field is
// current.
std::shared_ptr<model::PropertyFilter> frmFilterData::BuildPropertyFilter(
    std::int32_t operatorCode, bool joinWithAnd, const std::string& valueText,
    std::int32_t valueSource) {
  const std::string text = BeforeBar(valueText);
  auto filter = std::make_shared<model::PropertyFilter>();
  filter->FilterType = operatorCode;
  if (valueSource == kCellValue) {
    const auto resource = [this](long number) {
      return common::GetResourceString(process(), number);
    };
    CellMarking marking{
        .dateFormat = DateFormat,
        .dateTimeFormat = DateTimeFormat,
        .note = resource(kTextReferenceNote),
        .enumMessage = resource(kTextEnumMessage),
        .enumErrorTitle = resource(kTextEnumErrorTitle),
        .locale = process().machine().locale().Info(),
        .isMandatory = [this] {
          // The mandatory check runs only when MarkReferenceCell calls it. It raises if no tree
          // node is selected, and looks up the ERP field name by the selected node's key.
          const platform::forms::Node* selected = trvFilterData.SelectedItem();
          if (!selected)
            platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
          return erp::Qarn::IsMandatoryField(process(), ErpFieldNames.Item(selected->Key()));
        }};
    filter->Filter = MarkReferenceCell(process().State<model::DesignerContext>().Excel(), text,
                                       CurrentField(), marking);
  } else {
    filter->Filter = FixedValueFilter(CurrentField(), text);
  }
  filter->AndOrConstraint = AndOrConstraintOf(joinWithAnd);
  return filter;
}

// value is passed by reference to the shared check, along with the last long, double and text
// values. If the check refuses, the machine beeps and false is returned.
bool frmFilterData::CheckFieldValue(std::string& value) {
  if (designer::filter::CheckFieldValue(CurrentField(), process().machine().locale().Info(), value,
                                        {LastLongValue, LastDoubleValue, LastTextValue}))
    return true;
  platform::system::Beep(process().machine());
  return false;
}

void frmFilterData::ShowFilterSeparatorRefused(const std::string& value) {
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  // Each "%s" in the resource text is replaced by value, and the result is shown with the dialog
  // caption.
  platform::forms::MsgBox(process(),
                          platform::automation::Replace(text(kTextSeparatorRefused), "%s", value),
                          platform::forms::vbExclamation, text(kTextCaption));
}

long frmFilterData::FindEnumerateIndex(std::int32_t constant) {
  return designer::filter::FindEnumerateIndex(CurrentField(), constant);
}

bool frmFilterData::IsValidCellReference(const std::string& reference) {
  // Any automation error Excel raises while checking counts as an invalid reference and gives
  // false instead of propagating.
  try {
    return designer::filter::IsValidCellReference(process().State<model::DesignerContext>().Excel(),
                                                  reference);
  } catch (const platform::automation::AutomationError&) {
    return false;
  }
}

}  // namespace designer::filter
