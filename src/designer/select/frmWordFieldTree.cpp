/*
 * Runs the Word field properties dialog in one of two modes, chosen by the designer context's
 * StartedFromMainForm flag. Form_Load only sets the font and captions. The real start-up runs on
 * the first Timer1 tick: it either copies the chosen field from frmMain's default instance, or
 * reads the field template and shows the field's group. OK and Apply share ApplyFieldProperties,
 * and any automation error is shown in a box titled with the dialog caption text.
 */
#include "designer/select/frmWordFieldTree.h"

#include <string>

#include "common/DialogFont.h"
#include "common/HelpFile.h"
#include "common/TextLoader.h"
#include "designer/select/ChosenFieldPath.h"
#include "designer/select/FieldDialogParts.h"
#include "designer/select/Hourglass.h"
#include "designer/select/frmMain.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"
#include "platform/word/FormFields.h"
#include "platform/word/Selection.h"

namespace designer::select {

namespace forms = platform::forms;
using platform::automation::AutomationError;

namespace {

constexpr long kTextCaption = 162;
constexpr long kTextText = 106;
constexpr long kTextBookmark = 107;
constexpr long kTextPath = 108;
constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;
constexpr long kTextApply = 193;

constexpr long kNameLength = 15;

}  // namespace

frmWordFieldTree::frmWordFieldTree(platform::system::Process& process)
    : Form(process, "frmWordFieldTree") {
  SetCaption("Field Properties");
  SetBorderStyle(forms::vbFixedDialog);
  // The name box takes at most kNameLength (15) characters.
  txtBookmark.SetMaxLength(kNameLength);
  TreeView1.SetImageList(&ImageList1);
  AddPathImages(ImageList1);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  // The start-up work runs on a tick of this timer, not inside Form_Load.
  Timer1.SetInterval(100);

  On(Timer1.Tick, &frmWordFieldTree::Timer1_Timer);
  On(cmdOK.Click, &frmWordFieldTree::cmdOK_Click);
  On(cmdApply.Click, &frmWordFieldTree::cmdApply_Click);
  cmdCancel.Click = [this] { Unload(); };
  // Either edit enables Apply again; the start-up and each apply attempt disable it.
  txtText.Change = [this] { cmdApply.SetEnabled(true); };
  txtBookmark.Change = [this] { cmdApply.SetEnabled(true); };
  // An empty name keeps the focus in the box. Cancel does not validate, so it still closes the
  // dialog.
  txtBookmark.Validate = [this](bool& cancel) { cancel = txtBookmark.Text().empty(); };
}

void frmWordFieldTree::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  Label1.SetCaption(text(kTextText));
  Label2.SetCaption(text(kTextBookmark));
  Label3.SetCaption(text(kTextPath));
  cmdOK.SetCaption(text(kTextOK));
  cmdApply.SetCaption(text(kTextApply));
  cmdCancel.SetCaption(text(kTextCancel));
}

// --- The start-up ------------------------------------------------------------------------------

void frmWordFieldTree::Timer1_Timer() {
  auto& screen = forms::ScreenOf(process());
  try {
    screen.SetMousePointer(forms::vbHourglass);
    // The timer is stopped first so the start-up runs only once.
    Timer1.SetEnabled(false);
    const auto& context = process().State<model::DesignerContext>();
    if (context.StartedFromMainForm) {
      SetPathFromMainform();
    } else {
      common::SetHelpFile(process());
      LockNameBox(txtBookmark);
      // When the template cannot be read, the start-up ends here, before the group is shown.
      if (!ReadFieldTemplate(*this)) return;
      ShowFieldGroup(process(), context.OfficeReference);
    }
    // Filling the boxes raised their Change events and enabled Apply. It is turned off here so
    // that only user edits enable it.
    cmdApply.SetEnabled(false);
    screen.SetMousePointer(forms::vbDefault);
  } catch (const AutomationError& error) {
    EndFailedStartUp(*this, error);
  }
}

void frmWordFieldTree::SetPathFromMainform() {
  // The timer is stopped here too, so a direct call keeps the timed start-up from running
  // afterwards over the filled dialog.
  Timer1.SetEnabled(false);
  auto main = forms::DefaultInstance<frmMain>(process());
  forms::ListItem& chosen = ChosenField(*main);
  txtText.SetText(chosen.Text());
  // The item's tag holds the field name, and CStr turns it into text for the box.
  txtBookmark.SetText(platform::automation::CStr(chosen.Tag()));
  AddChosenFieldPath(TreeView1, main->TreeView1, chosen);
}

// --- Applying ----------------------------------------------------------------------------------

bool frmWordFieldTree::ApplyFieldProperties() {
  Hourglass busy(process());
  // List mode returns whether the name was taken. Document mode reports success whenever no error
  // is thrown.
  if (process().State<model::DesignerContext>().StartedFromMainForm) return ApplyToChosenField();
  ApplyToDocument();
  return true;
}

bool frmWordFieldTree::ApplyToChosenField() {
  auto main = forms::DefaultInstance<frmMain>(process());
  forms::ListItem& chosen = ChosenField(*main);
  // When the name is refused, the item's text is left unchanged as well.
  if (!TakeChosenFieldName(process(), main->ListView2.ListItems(), chosen, txtBookmark,
                           writer::NameRule::Word))
    return false;
  chosen.SetText(txtText.Text());
  return true;
}

// The form field keeps its name; the model and the ERP are not touched. The dialog is modeless:
// a selection that no longer holds a form field is reported, not guessed at.
void frmWordFieldTree::ApplyToDocument() {
  const auto& context = process().State<model::DesignerContext>();
  // Item(1) is the first form field in Word's current selection.
  auto field = context.WordApplication->Selection()->FormFields()->Item(1);
  // The text is written only when it differs, so an unchanged text does not touch the document.
  if (field->Result() != txtText.Text()) field->SetResult(txtText.Text());
}

void frmWordFieldTree::cmdOK_Click() {
  bool applied = false;
  try {
    applied = ApplyFieldProperties();
  } catch (const AutomationError& error) {
    forms::MsgBox(process(), error.description(), forms::vbCritical,
                  common::GetResourceString(process(), kTextCaption));
  }
  // After a refused name or an error the dialog stays open and keeps the user's edits.
  if (applied) Unload();
}

void frmWordFieldTree::cmdApply_Click() {
  try {
    ApplyFieldProperties();
  } catch (const AutomationError& error) {
    forms::MsgBox(process(), error.description(), forms::vbCritical,
                  common::GetResourceString(process(), kTextCaption));
  }
  // Apply is disabled after every attempt, whether it succeeded, was refused or failed.
  cmdApply.SetEnabled(false);
}

}  // namespace designer::select
