/*
 * Lists the ERP sessions a template can be offered in, one checkable row per session, and sends
 * the ticked state back to the ERP. Form_Load takes the template name from the publish dialog,
 * sets the captions of the five columns and fills the rows from the flat list of texts the ERP
 * returns. In each row the flag decides the tick and is then cleared, and the session code is kept
 * in the first sub-item. OK sends one availability per row, keyed by that code, and closes only
 * when the send succeeds.
 */
#include "designer/admin/frmPublishedInSessions.h"

#include <string>
#include <vector>

#include "common/DialogFont.h"
#include "common/HelpFile.h"
#include "common/TextLoader.h"
#include "designer/admin/ReportLists.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "erp/QarnPublish.h"
#include "model/DesignerContext.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::Variant;

namespace {

constexpr long kTextCaption = 430;
constexpr long kTextIntroduction = 432;
constexpr long kTextTemplateName = 426;
constexpr long kTextOK = 104;
constexpr long kTextHelp = 207;
// There is one resource text and one width per list column, five of each, in column order; the
// column texts are indexed by column number minus 1.
constexpr long kColumnTexts[] = {431, 434, 427, 414, 427};
constexpr float kColumnWidths[] = {900, 1500, 3500, 1200, 3500};
// Each session comes as its flag, its code and three texts to show.
constexpr std::size_t kTextsPerSession = 5;
// A session flag equal to this text starts the row ticked; any other value starts it unticked.
constexpr std::string_view kAvailable = "1";

}  // namespace

frmPublishedInSessions::frmPublishedInSessions(platform::system::Process& process)
    : Form(process, "frmPublishedInSessions") {
  SetCaption("Sessions");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(10800, 3225);
  lblTemplateName.Move(120, 240, 2295, 255);
  txtTemplateName.Move(2520, 240, 3255, 285);
  txtTemplateName.SetLocked(true);
  txtTemplateName.SetBackColor(forms::vbButtonFace);
  lblPublishedInSessions.Move(120, 720, 10455, 255);
  lvSessions.Move(120, 960, 10515, 1695);
  lvSessions.SetView(forms::lvwReport);
  lvSessions.SetCheckboxes(true);
  // Columns are added in the order of kColumnWidths, so the column at index 1 of ColumnHeaders is
  // the first width.
  for (float width : kColumnWidths) lvSessions.ColumnHeaders().Add({}, {}, {}, width);
  ImageList2.ListImages().Add({}, "Ascending", "Ascending");
  ImageList2.ListImages().Add({}, "Descending", "Descending");
  cmdOK.Move(8100, 2760, 1215, 375);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdHelp.Move(9420, 2760, 1215, 375);
  cmdHelp.SetCaption("Help");
  cmdHelp.SetCausesValidation(false);

  On(cmdOK.Click, &frmPublishedInSessions::cmdOK_Click);
  cmdHelp.Click = [this] { machine().windows().SendKeys("{F1}"); };
  lvSessions.ColumnClick = [this](forms::ColumnHeader& header) {
    ToggleSortOrder(lvSessions, header);
  };
}

void frmPublishedInSessions::Form_Load() {
  common::ApplyDialogFont(*this);
  lvSessions.SetColumnHeaderIcons(&ImageList2);
  for (long column : {1, 2}) lvSessions.ColumnHeaders().Item(column).SetIcon(Variant());
  // The template name is taken from the publish dialog's box, so the sessions listed are for the
  // template being published.
  txtTemplateName.SetText(
      forms::DefaultInstance<frmPublishQarnTemplate>(process())->txtTemplate.Text());
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  cmdOK.SetCaption(text(kTextOK));
  cmdHelp.SetCaption(text(kTextHelp));
  SetCaption(text(kTextCaption));
  lblPublishedInSessions.SetCaption(text(kTextIntroduction));
  lblTemplateName.SetCaption(text(kTextTemplateName));
  for (long column = 1; column <= 5; ++column)
    lvSessions.ColumnHeaders().Item(column).SetText(text(kColumnTexts[column - 1]));
  common::SetHelpFile(process());
  SetHelpContextID(process().State<model::DesignerContext>().IsExcel() ? 110 : 10);
  LoadSessions();
}

void frmPublishedInSessions::LoadSessions() {
  auto& rows = lvSessions.ListItems();
  rows.Clear();
  std::vector<std::string> texts;
  erp::Qarn::ReadTemplateSessions(process(), txtTemplateName.Text(), texts, kTextCaption);
  // Rows have no keys: the ERP may name a session twice.
  for (std::size_t first = 0; first + kTextsPerSession <= texts.size(); first += kTextsPerSession) {
    auto& row = rows.Add({}, {}, texts[first]);
    for (int sub = 1; sub < static_cast<int>(kTextsPerSession); ++sub)
      row.SetSubItems(sub, texts[first + sub]);
  }
  for (forms::ListItem* row : rows.All()) {
    // The flag is read from the row text before it is cleared, so the first column shows only the
    // checkbox.
    row->SetChecked(row->Text() == kAvailable);
    row->SetText({});
  }
}

void frmPublishedInSessions::cmdOK_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  std::vector<erp::Qarn::SessionAvailability> sessions;
  for (const forms::ListItem* row : lvSessions.ListItems().All())
    sessions.push_back({.session = row->SubItems(1), .available = row->Checked()});
  const bool sent = erp::Qarn::SetSessionAvailabilities(process(), txtTemplateName.Text(), sessions,
                                                        kTextCaption);
  screen.SetMousePointer(forms::vbDefault);
  // If the send fails, the dialog stays open with the ticks as they are, so OK can be pressed
  // again.
  if (sent) Unload();
}

}  // namespace designer::admin
