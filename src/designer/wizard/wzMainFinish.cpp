// Finish: the only place where the wizard writes to the template model, the workbook and the ERP.
#include <cstdint>
#include <functional>
#include <string>

#include "common/TextLoader.h"
#include "designer/select/frmFind.h"
#include "designer/wizard/wzMain.h"
#include "designer/writer/ExcelFieldCells.h"
#include "designer/writer/FieldInsertion.h"
#include "designer/writer/KeyFieldCheck.h"
#include "erp/QarnSave.h"
#include "erp/QarnTemplate.h"
#include "model/AddFieldToTemplate.h"
#include "model/PublicDeclarations.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"
#include "platform/system/Process.h"

namespace designer::wizard {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

constexpr long kTextGroupByMarker = 214;

// lvwDummy's columns after the first.
constexpr int kMarkers = 1;
constexpr int kDomainType = 2;
constexpr int kDigitsAfter = 3;

// From the key-field check on, a step that fails leaves the next ones to run.
void PassedOver(const std::function<void()>& step) {
  try {
    step();
  } catch (const AutomationError&) {
  }
}

}  // namespace

// The markers of a chosen field in the model: its own, and Group by when it groups records.
model::ChosenField wzMain::FinishedField(const forms::ListItem& item) const {
  model::ChosenField field;
  field.fieldKey = item.Key();
  field.text = item.Text();
  field.officeFieldName = platform::automation::CStr(item.Tag());
  field.markers = item.SubItems(kMarkers);
  if (lvwGroupedFields.ListItems().Find(item.Key())) field.markers += Text(kTextGroupByMarker);
  field.icon = static_cast<int>(item.SmallIcon());
  field.domainType = item.SubItems(kDomainType);
  field.digitsAfter = platform::automation::CLng(Variant(item.SubItems(kDigitsAfter)));
  return field;
}

void wzMain::cmdFinish_Click() {
  auto& screen = forms::ScreenOf(process());
  const auto busy = [&] { screen.SetMousePointer(forms::vbHourglass); };
  const auto stop = [&] { screen.SetMousePointer(forms::vbDefault); };
  busy();
  const writer::KeyFieldForm form{TreeView1, &lvwFieldsToGroup, &lvwPropertiesToWrite, &ListView2};
  const bool keyFieldsComplete =
      writer::AddMissingKeyFields(process(), lvwDummy.ListItems(), true, form);
  TagChosenFields();
  UpdateFinish();
  if (!keyFieldsComplete) return stop();

  // Counted once, now: the key fields just added go in with the others. A field already in its
  // table under its Office field name (an earlier Finish the ERP refused) is not added again.
  bool anyWrite = false;
  const long count = lvwDummy.ListItems().Count();
  for (long index = 1; index <= count; ++index) {
    PassedOver([&] {
      const model::ChosenField field = FinishedField(lvwDummy.ListItems().Item(Variant(index)));
      model::AddFieldToTemplate(process(), TreeView1, field, anyWrite);
    });
  }
  busy();
  writer::UpdateWriteFlagProperty(process(), anyWrite);
  busy();
  // Refused (the ERP's message is shown) or failed: nothing reaches the cells or the mapping,
  // and the wizard stays on its step.
  bool optionsSaved = false;
  PassedOver([&] { optionsSaved = erp::Qarn::SaveTemplateOptions(process()); });
  if (!optionsSaved) return stop();

  writer::SetUseFromProperties(process());
  PassedOver([&] { model::GoToExcelCell(process(), txtLocation.Text()); });
  busy();
  PassedOver([&] { writer::InsertSelectedFields(process(), static_cast<std::int32_t>(count)); });
  busy();
  PassedOver([&] { erp::Qarn::SaveTemplateStructure(process(), true, true, false); });
  stop();
  if (auto find = forms::FindDefaultInstance<select::frmFind>(process()); find && find->IsLoaded())
    find->Unload();
  Unload();
}

}  // namespace designer::wizard
