// The Excel template options: one workbook per selected record (optMulti) or one for all of them
// (optSingle), and where records are selected: in ERP sessions only (optQarn), in Excel only
// (optExcel) or in both (optQarnExcel). With one workbook per record only the ERP sessions can
// select.
//
//   choice                     MultiDocument  LinkToSendToMenu  UseFromClient
//   optMulti (with optQarn)    True           True              False
//   optSingle, optQarn         False          True              False
//   optSingle, optExcel        False          False             True
//   optSingle, optQarnExcel    False          True              True
//
// The load shows the designer context's three options by this table (neither ERP flag, or
// UseFromClient alone, shows optExcel). OK saves the choice in the ERP (SaveTemplateOptions); only
// once the ERP has accepted it do the context's options take it over and the kept workbook's
// Boolean properties "UseFromExcel" (UseFromClient) and "UseFromQarn" (LinkToSendToMenu) follow,
// where the workbook has them (they are never added); then the dialog closes. A refusal leaves the
// options as they were and the dialog open; Cancel stores nothing.
//
// Shown modal through its default instance, and loaded on first reference: the template
// properties dialog sets optMulti (which runs the same click handling as the user's click) and
// may disable optMulti and optSingle before it shows the dialog.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::select {

class frmOptions : public platform::forms::Form {
 public:
  explicit frmOptions(platform::system::Process& process);

  platform::forms::Frame& Frame1 = Add<platform::forms::Frame>("Frame1");
  platform::forms::OptionButton& optMulti = Add<platform::forms::OptionButton>("optMulti");
  platform::forms::OptionButton& optSingle = Add<platform::forms::OptionButton>("optSingle");
  platform::forms::Frame& Frame2 = Add<platform::forms::Frame>("Frame2");
  platform::forms::OptionButton& optQarn = Add<platform::forms::OptionButton>("optQarn");
  platform::forms::OptionButton& optExcel = Add<platform::forms::OptionButton>("optExcel");
  platform::forms::OptionButton& optQarnExcel = Add<platform::forms::OptionButton>("optQarnExcel");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;

 private:
  // Selects the option and runs its click handling, also when it was selected already.
  void Choose(platform::forms::OptionButton& option, void (frmOptions::*handler)());
  void optMulti_Click();
  void optSingle_Click();
  void cmdOK_Click();
  void MirrorInWorkbook();
};

}  // namespace designer::select
