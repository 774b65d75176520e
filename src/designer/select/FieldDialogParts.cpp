/*
 * Small steps shared by the field properties dialogs, each acting on the controls or process state
 * passed in. In document mode ReadFieldTemplate must run before ShowFieldGroup, so the group loads
 * into a model that the first step has just emptied. A false from ReadFieldTemplate means the
 * dialog has already unloaded, and the caller must stop. List mode works on the main form's
 * selected list item, whose Tag holds the field's name. TakeChosenFieldName writes that Tag only
 * after the name passes the uniqueness check.
 */
#include "designer/select/FieldDialogParts.h"

#include <string>

#include "common/TextLoader.h"
#include "common/TopMost.h"
#include "designer/select/FieldPath.h"
#include "designer/select/frmMain.h"
#include "designer/writer/OfficeFieldNames.h"
#include "erp/QarnMapping.h"
#include "erp/QarnTemplate.h"
#include "model/StagingArrays.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Process.h"

namespace designer::select {

namespace forms = platform::forms;

namespace {

constexpr long kTextCaption = 162;
constexpr long kTextNameRefused = 146;
constexpr long kNameLength = 15;

}  // namespace

void AddPathImages(forms::ImageList& images) {
  // The icons are added in this order so that their 1-based indexes match the image numbers used
  // in FieldPath.cpp: 'root table.ico' is 1 and 'marked field.ico' is 9, the key-field image.
  for (const char* picture :
       {"root table.ico", "reference.ico", "related row.ico", "related rows.ico",
        "repeating reference.ico", "repeating related row.ico", "field.ico", "repeating field.ico",
        "marked field.ico", "marked repeating field.ico"})
    images.ListImages().Add(std::nullopt, {}, picture);
}

void LockNameBox(forms::TextBox& name) {
  name.SetBackColor(forms::vbButtonFace);
  name.SetLocked(true);
  name.SetTabStop(false);
}

bool ReadFieldTemplate(forms::Form& dialog) {
  auto& process = dialog.process();
  model::EmptyTemplateModel(process);
  if (erp::Qarn::ReadTemplateHeader(process)) return true;
  forms::ScreenOf(process).SetMousePointer(forms::vbDefault);
  dialog.Unload();
  return false;
}

void ShowFieldGroup(platform::system::Process& process, const std::string& reference) {
  auto& screen = forms::ScreenOf(process);
  screen.SetMousePointer(forms::vbHourglass);
  erp::Qarn::LoadTemplateGroupForField(process, reference);
  screen.SetMousePointer(forms::vbHourglass);
  ShowFieldPath(process, reference);
}

void EndFailedStartUp(forms::Form& dialog, const platform::automation::AutomationError& error) {
  auto& process = dialog.process();
  common::ResetTopMost(process.machine(), dialog.hWnd());
  forms::MsgBox(process, error.description(), forms::vbCritical,
                common::GetResourceString(process, kTextCaption));
  forms::ScreenOf(process).SetMousePointer(forms::vbDefault);
  dialog.Unload();
}

forms::ListItem& ChosenField(const frmMain& main) {
  forms::ListItem* chosen = main.ListView2.SelectedItem();
  if (!chosen) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  return *chosen;
}

bool TakeChosenFieldName(platform::system::Process& process,
                         const forms::ListItemsCollection& chosenFields, forms::ListItem& chosen,
                         forms::TextBox& name, writer::NameRule rule) {
  const std::string typed = name.Text();
  // The Tag holds the name last taken, so an untouched or retyped name passes without consulting
  // MakeUniqueFieldName.
  if (typed == platform::automation::CStr(chosen.Tag())) return true;
  // MakeUniqueFieldName gives back the name it accepts. Any difference from the typed text means
  // the typed name is refused, and the Tag keeps the old name.
  if (writer::MakeUniqueFieldName(process, chosenFields, chosen.Key(), typed, rule) != typed) {
    forms::MsgBox(process, common::GetResourceString(process, kTextNameRefused), forms::vbCritical,
                  common::GetResourceString(process, kTextCaption));
    name.SetFocus();
    name.SetSelStart(0);
    // kNameLength equals the name box's MaxLength of 15, set by the Excel dialog, so the whole
    // name is selected for retyping.
    name.SetSelLength(kNameLength);
    return false;
  }
  chosen.SetTag(platform::automation::Variant(typed));
  return true;
}

}  // namespace designer::select
