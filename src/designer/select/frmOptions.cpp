/*
 * Runs the template options dialog. The constructor lays out two frames of option buttons and
 * wires the handlers. Form_Load replaces the captions with resource texts and selects the buttons
 * that match the three flags of the shared designer context. A click on optMulti or optSingle
 * decides which Frame2 buttons can be chosen and selects a default among them. OK maps the
 * selection back to the three flags and saves them through the ERP; only on success are they
 * copied into the context and the workbook before the dialog unloads.
 */
#include "designer/select/frmOptions.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/select/Hourglass.h"
#include "designer/writer/ExcelFieldCells.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "platform/system/Process.h"

namespace designer::select {

namespace forms = platform::forms;

namespace {

constexpr long kTextCaption = 194;
constexpr long kTextWorkbookFrame = 341;
constexpr long kTextMulti = 342;
constexpr long kTextSingle = 343;
constexpr long kTextSelectFrame = 344;
constexpr long kTextQarn = 345;
constexpr long kTextExcel = 346;
constexpr long kTextQarnExcel = 347;
constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;

}  // namespace

frmOptions::frmOptions(platform::system::Process& process) : Form(process, "frmOptions") {
  SetCaption("Options");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(5190, 3330);
  Frame1.Move(120, 120, 3615, 975);
  optMulti.SetContainer(&Frame1);
  optMulti.Move(120, 240, 3375, 255);
  optSingle.SetContainer(&Frame1);
  optSingle.Move(120, 600, 3375, 255);
  // These are design-time defaults that Form_Load replaces from the context. The Frame2 buttons
  // stay disabled until optMulti_Click or optSingle_Click enables them.
  optSingle.SetValue(true);
  Frame2.Move(120, 1200, 3615, 1335);
  for (forms::OptionButton* option : {&optQarn, &optExcel, &optQarnExcel})
    option->SetContainer(&Frame2);
  optQarn.Move(120, 240, 3375, 255);
  optExcel.Move(120, 600, 3375, 255);
  optQarnExcel.Move(120, 960, 3375, 255);
  optQarn.SetEnabled(false);
  optExcel.SetEnabled(false);
  optQarnExcel.SetEnabled(false);
  optQarnExcel.SetValue(true);
  cmdOK.Move(3855, 195, 1215, 375);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.Move(3855, 675, 1215, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  // Cancel does not validate the focused control, so a control's Validate handler cannot keep the
  // dialog from closing.
  cmdCancel.SetCausesValidation(false);

  On(optMulti.Click, &frmOptions::optMulti_Click);
  On(optSingle.Click, &frmOptions::optSingle_Click);
  On(cmdOK.Click, &frmOptions::cmdOK_Click);
  cmdCancel.Click = [this] { Unload(); };
}

void frmOptions::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  Frame1.SetCaption(text(kTextWorkbookFrame));
  optMulti.SetCaption(text(kTextMulti));
  optSingle.SetCaption(text(kTextSingle));
  Frame2.SetCaption(text(kTextSelectFrame));
  optQarn.SetCaption(text(kTextQarn));
  optExcel.SetCaption(text(kTextExcel));
  optQarnExcel.SetCaption(text(kTextQarnExcel));
  cmdOK.SetCaption(text(kTextOK));
  cmdCancel.SetCaption(text(kTextCancel));

  const auto& context = process().State<model::DesignerContext>();
  if (context.MultiDocument) {
    // Choose runs the click handling even when optMulti is already selected. optMulti_Click then
    // leaves optQarn as the only choice, so the other flags are not read.
    Choose(optMulti, &frmOptions::optMulti_Click);
    return;
  }
  Choose(optSingle, &frmOptions::optSingle_Click);
  // optSingle_Click has just selected optQarnExcel, and the flags override it. LinkToSendToMenu
  // true with UseFromClient false selects optQarn; LinkToSendToMenu false selects optExcel
  // whatever UseFromClient is.
  if (context.LinkToSendToMenu && context.UseFromClient)
    optQarnExcel.SetValue(true);
  else if (context.LinkToSendToMenu)
    optQarn.SetValue(true);
  else
    optExcel.SetValue(true);
}

void frmOptions::Choose(forms::OptionButton& option, void (frmOptions::*handler)()) {
  // Setting an option that is already true raises no Click, so its handler is called directly
  // instead.
  if (option.Value())
    (this->*handler)();
  else
    option.SetValue(true);  // raises Click
}

void frmOptions::optMulti_Click() {
  optQarn.SetEnabled(true);
  optExcel.SetEnabled(false);
  optQarnExcel.SetEnabled(false);
  // With one workbook per record only ERP selection is offered, so optQarn is forced.
  optQarn.SetValue(true);
}

void frmOptions::optSingle_Click() {
  optQarn.SetEnabled(true);
  optExcel.SetEnabled(true);
  optQarnExcel.SetEnabled(true);
  optQarnExcel.SetValue(true);
}

// The designer context keeps the options the ERP has; a refused choice stays in the dialog only.
void frmOptions::cmdOK_Click() {
  {
    Hourglass busy(process());
    erp::Qarn::TemplateOptions chosen;
    // optMulti is tested first, because its handler has already forced optQarn and the Frame2
    // buttons need not be consulted. The final else covers optQarnExcel.
    if (optMulti.Value())
      chosen = {.MultiDocument = true, .LinkToSendToMenu = true, .UseFromClient = false};
    else if (optQarn.Value())
      chosen = {.MultiDocument = false, .LinkToSendToMenu = true, .UseFromClient = false};
    else if (optExcel.Value())
      chosen = {.MultiDocument = false, .LinkToSendToMenu = false, .UseFromClient = true};
    else
      chosen = {.MultiDocument = false, .LinkToSendToMenu = true, .UseFromClient = true};
    // A refused save returns before the context changes and before Unload, so the dialog stays
    // open with the user's choice.
    if (!erp::Qarn::SaveTemplateOptions(process(), chosen)) return;

    auto& context = process().State<model::DesignerContext>();
    context.MultiDocument = chosen.MultiDocument;
    context.LinkToSendToMenu = chosen.LinkToSendToMenu;
    context.UseFromClient = chosen.UseFromClient;
    // busy lives only in this inner block, so it is gone before Unload runs.
    MirrorInWorkbook();
  }
  Unload();
}

// The ERP has the options already: a workbook that cannot take them is passed over.
void frmOptions::MirrorInWorkbook() {
  designer::writer::SetUseFromProperties(process());
}

}  // namespace designer::select
