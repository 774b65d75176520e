/*
 * Builds the new-template dialog and carries one template from the form's boxes to three places: a
 * registration in the ERP, a copy of the host's base template in the chosen folder, and the host
 * itself. Form_Load fits the form to the host, the Validate handlers and the table browser fill
 * and check the table fields, and cmdOK_Click checks, then registers, then copies. NewTemplatePath
 * in the designer context is the shared result: cmdOK_Click sets it, Cancel clears it, and
 * Form_Unload and Form_Terminate pass it on through HandOver.
 */
#include "designer/admin/frmNewQarnTemplate.h"

#include <cstdint>
#include <string_view>

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "common/FollowDrive.h"
#include "common/HelpFile.h"
#include "common/TextLoader.h"
#include "designer/admin/BaseTemplate.h"
#include "designer/admin/FolderLists.h"
#include "designer/admin/TemplateNameBox.h"
#include "designer/wizard/SelectedTable.h"
#include "designer/wizard/frmTableSelect.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "platform/word/WordHost.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::AutomationError;

namespace {

constexpr long kTextCaption = 166;
constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;
constexpr long kTextSaveAs = 155;
constexpr long kTextCreate = 174;
constexpr long kTextTemplate = 157;
constexpr long kTextDescription = 158;
constexpr long kTextRelate = 159;
constexpr long kTextHelp = 207;
constexpr long kTextOnePerRecord = 161;
constexpr long kTextCompany = 334;
constexpr long kTextTable = 435;
constexpr long kTextUnknownTable = 234;
constexpr long kTextRefusedTable = 235;
constexpr long kTextWarnedTable = 236;
constexpr long kTextCopyFailed = 349;

// The settings entry where the last table chosen in the browser is kept.
constexpr std::string_view kApp = "Marrowby";
constexpr std::string_view kTableSection = "DefaultQarnTable";
constexpr std::string_view kKey = "1";

// What the ERP answers as the description of a table it does not know.
constexpr std::string_view kUnknownTable = "Error";
// Permission codes returned with the table description; any other value lets the table be taken
// with no message.
constexpr std::int16_t kPermissionRefused = 1;
constexpr std::int16_t kPermissionWarned = 2;

constexpr long kWordHelpContext = 1;
constexpr long kExcelHelpContext = 101;
// Below the file frame when the Word-only relation frame is hidden.
constexpr long kExcelHeightBelowFrame = 465;

}  // namespace

frmNewQarnTemplate::frmNewQarnTemplate(platform::system::Process& process)
    : Form(process, "frmNewQarnTemplate") {
  SetCaption("New Qarn Template");
  SetBorderStyle(forms::vbFixedDialog);
  SetClientSize(6015, 6360);
  FrameSaveAs.Move(120, 120, 5775, 3255);
  for (forms::Control* inFrame :
       std::initializer_list<forms::Control*>{&lblCreate, &ctlDrive, &ctlDirectory, &lblTemplate,
                                              &txtTemplate, &lblDescription, &txtTemplateDesc})
    inFrame->SetContainer(&FrameSaveAs);
  FrameRelate.Move(120, 3480, 5775, 2160);
  for (forms::Control* inFrame : std::initializer_list<forms::Control*>{
           &lblTable, &txtTable, &imgZoomTables, &txtTableDesc, &lblCompany, &txtQarnCompany,
           &txtCompanyDescr, &ctlCheck})
    inFrame->SetContainer(&FrameRelate);
  txtTemplate.SetMaxLength(50);
  txtTemplateDesc.SetMultiLine(true);
  txtTemplateDesc.SetMaxLength(60);
  txtTable.SetMaxLength(8);
  // These three boxes only show what the ERP returns: the user can neither type in them nor tab to
  // them.
  for (forms::TextBox* shown : {&txtTableDesc, &txtQarnCompany, &txtCompanyDescr}) {
    shown->SetLocked(true);
    shown->SetTabStop(false);
    shown->SetBackColor(forms::vbButtonFace);
  }
  imgZoomTables.SetMousePointer(forms::vbCustom);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  // Neither Cancel nor Help runs a pending Validate, so a table that keeps being refused cannot
  // trap the user in the dialog.
  cmdCancel.SetCausesValidation(false);
  cmdHelp.SetCausesValidation(false);

  // The table box has no Change handler; its effect on OK is re-evaluated only when it is
  // validated or filled from the browser.
  txtTemplate.Change = [this] { UpdateOkButton(); };
  txtTemplateDesc.Change = [this] { UpdateOkButton(); };
  txtTemplate.Validate = [this](bool& cancel) { txtTemplate_Validate(cancel); };
  txtTable.Validate = [this](bool& cancel) { txtTable_Validate(cancel); };
  On(imgZoomTables.Click, &frmNewQarnTemplate::imgZoomTables_Click);
  On(ctlDrive.Change, &frmNewQarnTemplate::ctlDrive_Change);
  On(cmdOK.Click, &frmNewQarnTemplate::cmdOK_Click);
  On(cmdHelp.Click, &frmNewQarnTemplate::cmdHelp_Click);
  cmdCancel.Click = [this] {
    // Cleared so that HandOver at unload gives Word nothing to open and the add-in an empty path.
    this->process().State<model::DesignerContext>().NewTemplatePath.clear();
    Unload();
  };
}

void frmNewQarnTemplate::Form_Load() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  cmdOK.SetCaption(text(kTextOK));
  cmdCancel.SetCaption(text(kTextCancel));
  FrameSaveAs.SetCaption(text(kTextSaveAs));
  lblCreate.SetCaption(text(kTextCreate));
  lblTemplate.SetCaption(text(kTextTemplate));
  lblDescription.SetCaption(text(kTextDescription));
  FrameRelate.SetCaption(text(kTextRelate));
  cmdHelp.SetCaption(text(kTextHelp));
  ctlCheck.SetCaption(text(kTextOnePerRecord));
  lblCompany.SetCaption(text(kTextCompany));
  lblTable.SetCaption(text(kTextTable));
  ctlCheck.SetValue(forms::vbUnchecked);
  OpenDefaultDirectory(machine(), ctlDirectory);
  common::SetHelpFile(process());
  UpdateOkButton();
  if (process().State<model::DesignerContext>().IsExcel()) {
    FrameRelate.SetVisible(false);
    // Cleared again with the table because cmdOK_Click sends both to the registration whatever the
    // host, even while their frame is hidden.
    ctlCheck.SetValue(forms::vbUnchecked);
    txtTable.SetText("");
    // The form is cut to end kExcelHeightBelowFrame below the file frame: 120 + 3255 + 465 = 3840.
    SetHeight(FrameSaveAs.Top() + FrameSaveAs.Height() + kExcelHeightBelowFrame);
    SetHelpContextID(kExcelHelpContext);
  } else {
    SetHelpContextID(kWordHelpContext);
  }
  screen.SetMousePointer(forms::vbDefault);
}

// --- The OK rule and the boxes -----------------------------------------------------------------

void frmNewQarnTemplate::UpdateOkButton() {
  bool filled = !txtTemplate.Text().empty() && !txtTemplateDesc.Text().empty();
  // Only Word requires a table. Example: name "x.dot", description "y" and table "" give false in
  // Word and true in any other host.
  if (process().State<model::DesignerContext>().HostKind == model::kWord)
    filled = filled && !txtTable.Text().empty();
  cmdOK.SetEnabled(filled);
}

bool frmNewQarnTemplate::IsMultiDocumentChecked() const {
  return ctlCheck.Value() == forms::vbChecked;
}

void frmNewQarnTemplate::txtTemplate_Validate(bool&) {
  CompleteTemplateName(process(), txtTemplate, txtTemplateDesc);
}

void frmNewQarnTemplate::txtTable_Validate(bool& cancel) {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  // Outside Word the table is never checked and the focus may always leave the box; in Word a
  // false result keeps the focus there.
  if (process().State<model::DesignerContext>().HostKind == model::kWord)
    cancel = !CheckTypedTable();
  UpdateOkButton();
  screen.SetMousePointer(forms::vbDefault);
}

bool frmNewQarnTemplate::CheckTypedTable() {
  // An emptied table clears its description and company and is accepted, so a table can be
  // removed; in Word, OK then turns off.
  if (txtTable.Text().empty()) {
    ClearTable();
    return true;
  }
  // The name is case-folded before it is sent to the ERP, so the box and the request show the same
  // form.
  txtTable.SetText(platform::automation::FoldCase(txtTable.Text()));
  std::string description;
  std::int16_t permission = 0;
  // A read that failed has been shown; what an earlier read left says nothing about this table.
  if (!erp::Qarn::ReadTableDescription(process(), txtTable.Text(), description, permission)) {
    ClearTable();
    return false;
  }
  txtTableDesc.SetText(description);
  const auto tell = [this](long number, long icon) {
    // The hourglass is dropped before each message box, so the user is not answering under a busy
    // pointer.
    forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
    forms::MsgBox(process(), common::GetResourceString(process(), number), forms::vbOKOnly | icon,
                  common::GetResourceString(process(), kTextCaption));
  };
  // An unknown table is recognised only by its description text, and this test comes before the
  // permission is looked at.
  if (txtTableDesc.Text() == kUnknownTable) {
    tell(kTextUnknownTable, forms::vbCritical);
    txtTable.SetText("");
    txtTableDesc.SetText("");
    return false;
  }
  // A warned table is kept after its message, a refused one is cleared, and FillCompany runs for
  // both.
  bool taken = true;
  if (permission == kPermissionRefused) {
    tell(kTextRefusedTable, forms::vbExclamation);
    txtTable.SetText("");
    txtTableDesc.SetText("");
    taken = false;
  } else if (permission == kPermissionWarned) {
    tell(kTextWarnedTable, forms::vbExclamation);
  }
  FillCompany();
  return taken;
}

void frmNewQarnTemplate::FillCompany() {
  txtQarnCompany.SetText(erp::Qarn::ReadCompanyNumber(process()));
  txtCompanyDescr.SetText(erp::Qarn::ReadCompanyDescription(process()));
}

void frmNewQarnTemplate::ClearTable() {
  for (forms::TextBox* box : {&txtTable, &txtTableDesc, &txtQarnCompany, &txtCompanyDescr})
    box->SetText("");
}

// The browser hands back what it was given to choose from: no lower-casing, no permission read.
void frmNewQarnTemplate::imgZoomTables_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  // The browser is modal, so TableChoice is read only after it closes; an empty SelectedTable
  // means nothing was chosen and leaves the boxes as they were.
  forms::DefaultInstance<wizard::frmTableSelect>(process())->Show(forms::vbModal);
  const auto& choice = process().State<wizard::TableChoice>();
  if (!choice.SelectedTable.empty()) {
    // Only a table chosen in the browser is saved to the settings; a typed one never is.
    machine().settings().SaveSetting(kApp, kTableSection, kKey, choice.SelectedTable);
    txtTable.SetText(choice.SelectedTable);
    txtTableDesc.SetText(choice.SelectedTableDescription);
    FillCompany();
    ctlCheck.SetFocus();
  }
  UpdateOkButton();
  screen.SetMousePointer(forms::vbDefault);
}

void frmNewQarnTemplate::ctlDrive_Change() {
  common::FollowDrive(process(), ctlDrive, ctlDirectory);
}

// --- OK, Help and closing ----------------------------------------------------------------------

void frmNewQarnTemplate::cmdOK_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  auto& context = process().State<model::DesignerContext>();
  const std::string folder = ctlDirectory.Path();
  // The target path is worked out once and used for the check, for the stored result and for the
  // copy.
  const std::string target = NewTemplatePathOf(folder, txtTemplate.Text());
  const auto copyFailed = [&](const std::string& path) {
    screen.SetMousePointer(forms::vbDefault);
    forms::MsgBox(process(), common::GetResourceString(process(), kTextCopyFailed) + ": " + path,
                  forms::vbOKOnly | forms::vbCritical);
  };
  // Everything the copy needs is checked before the ERP is told of a template: a registration
  // must not be left without its file, nor a file of the user's be replaced.
  std::string source;
  try {
    source = BaseTemplatePath(machine(), context.HostKind);
  } catch (const AutomationError&) {
    return copyFailed(source);
  }
  // A refusal here returns before registration, so nothing has reached the ERP yet.
  if (const auto refused = RefusedTarget(machine().files(), source, txtTemplate.Text(), target))
    return copyFailed(*refused);
  // A failed registration has already been shown by the call; the dialog stays open with its
  // values and no file is made.
  if (!erp::Qarn::RegisterNewTemplate(process(), txtTemplate.Text(), txtTemplateDesc.Text(), folder,
                                      txtTable.Text(), context.HostKind,
                                      IsMultiDocumentChecked())) {
    screen.SetMousePointer(forms::vbDefault);
    return;
  }
  // The folder is saved and the path stored only after the ERP has accepted the template.
  SaveDefaultDirectory(machine(), folder);
  context.NewTemplatePath = target;
  try {
    // With overwrite off, a file that appeared after RefusedTarget looked is kept intact; the
    // resulting throw shows the kTextCopyFailed message instead.
    machine().files().CopyFile(source, target, /*overwrite=*/false);
  } catch (const AutomationError&) {
    return copyFailed(source);
  }
  screen.SetMousePointer(forms::vbDefault);
  Unload();
}

void frmNewQarnTemplate::cmdHelp_Click() {
  // Help goes through the F1 key, so the help context set for the host in Form_Load applies.
  machine().windows().SendKeys("{F1}");
}

void frmNewQarnTemplate::Form_Unload(bool&) {
  // Unload passes the path stored by OK, or the empty one left by Cancel, as the add-in's path.
  HandOver(process().State<model::DesignerContext>().NewTemplatePath);
}

void frmNewQarnTemplate::Form_Terminate() {
  // Hands over again with an empty path for the add-in; in Word the template opens once more if
  // NewTemplatePath is still set, because the Word branch reads the context, not the argument.
  HandOver("");
}

// Word opens the new template; the add-in is told of it (or of nothing). The host may be gone or
// busy by now: the dialog closes whatever it answers.
void frmNewQarnTemplate::HandOver(const std::string& excelPath) {
  const auto& context = process().State<model::DesignerContext>();
  // The Word branch ignores excelPath and opens the stored path for writing.
  if (context.HostKind == model::kWord && !context.NewTemplatePath.empty()) {
    try {
      platform::word::GlobalApplication(machine())->Documents()->Open(context.NewTemplatePath,
                                                                      /*readOnly=*/false);
    } catch (const AutomationError&) {
    }
  }
  // Only Excel goes on from here; any other host stops.
  if (context.HostKind != model::kExcel) return;
  // Each step has its own catch, so a failure in the first still lets the workbook be activated.
  try {
    common::ResetInteractiveProperties(context.Excel(), excelPath);
  } catch (const AutomationError&) {
  }
  try {
    context.Excel().ActiveWorkbook()->Activate();
  } catch (const AutomationError&) {
  }
}

}  // namespace designer::admin
