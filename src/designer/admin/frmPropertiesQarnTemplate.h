// The template properties dialog: the ERP's record of one template (its description, the folder
// it lives in and, in Word, its main table and whether it makes one document per record), read as
// the dialog loads and written back by OK. In Excel the options dialog is reached from it, and a
// template that writes data back can be made read-only. OK and Cancel both end the process.
//
// The load (inside the public member's call):
//   - Word: the table row and one-document-per-record; Excel: the read-only box and Options
//     instead, the buttons moved up and the dialog made shorter by the rows it lacks.
//   - Excel asks whether the template writes data back: then the read-only box is left to the
//     designer; when it does not, the box is ticked and disabled (every OK converts again); when
//     the question fails, unticked and disabled, so that OK never converts on a guess.
//   - The record read (errmessProp holds the ERP's refusal, "" otherwise): a refusal is shown
//     unchanged without a title and nothing is filled in. OK is enabled only once a record was
//     read, so a record that could not be read is never overwritten. Excel then reads the
//     template's header, so that the options dialog shows and saves this template's options with
//     its main table; without the header Options stays disabled.
//   - A published template (the status read) keeps its table and one-document-per-record choice:
//     in Word the table box is locked and the browser hidden, in Excel the options dialog's two
//     workbook choices are disabled.
//   Any other failure is shown (501 for the bridge's, else the caption 455) and the dialog stays
//   with what was filled so far.
//
// The description may not be left empty (OK follows it). The table box lower-cases a typed code
// and shows its description; a table the ERP does not know is told (234) and disables OK.
//
// OK converts when the read-only box is ticked (ConvertTemplate), writes the record (in Excel with
// the template's own one-document-per-record choice: the record's, or the options dialog's once
// the ERP accepted it), shows the ERP's refusal unchanged and ends the process. Only an error of
// the write keeps the dialog open and the process running.
#pragma once

#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/forms/Forms.h"

namespace designer::admin {

class frmPropertiesQarnTemplate : public platform::forms::Form {
 public:
  explicit frmPropertiesQarnTemplate(platform::system::Process& process);

  platform::forms::Label& lblTemplate = Add<platform::forms::Label>("lblTemplate");
  platform::forms::TextBox& txtTemplateName = Add<platform::forms::TextBox>("txtTemplateName");
  platform::forms::Label& lblTemplateDescription =
      Add<platform::forms::Label>("lblTemplateDescription");
  platform::forms::TextBox& txtTemplateDescription =
      Add<platform::forms::TextBox>("txtTemplateDescription");
  platform::forms::Label& lblPath = Add<platform::forms::Label>("lblPath");
  platform::forms::TextBox& txtTemplatePath = Add<platform::forms::TextBox>("txtTemplatePath");
  platform::forms::CheckBox& chkReadWrite = Add<platform::forms::CheckBox>("chkReadWrite");
  platform::forms::Line& Line1 = Add<platform::forms::Line>("Line1");
  platform::forms::Label& lblTemplateTable = Add<platform::forms::Label>("lblTemplateTable");
  platform::forms::TextBox& txtTemplateTable = Add<platform::forms::TextBox>("txtTemplateTable");
  platform::forms::Image& imgZoomTables = Add<platform::forms::Image>("imgZoomTables");
  platform::forms::TextBox& txtTemplateTableDescription =
      Add<platform::forms::TextBox>("txtTemplateTableDescription");
  platform::forms::CheckBox& chkMultiDocument = Add<platform::forms::CheckBox>("chkMultiDocument");
  platform::forms::CommandButton& cmdOptions = Add<platform::forms::CommandButton>("cmdOptions");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");

  // The ERP's refusal of the record read; "" when the read succeeded or did not take place.
  std::string errmessProp;

  // Ends the process at once; nothing is written.
  [[noreturn]] void cmdCancel_Click();
  // Makes the template read-only in the ERP and greys the empty named cells of the active sheet
  // of the Excel held (without one, only the ERP call). A failure is shown and stops it.
  void ConvertTemplate();

 protected:
  void Form_Load() override;

 private:
  void SetCaptions();
  void LayOutForExcel();
  void ReadHeaderForOptions();
  void CheckWriteBack();
  bool ReadRecord();
  bool ShowTable(const std::string& table);
  void LockPublished();
  void LockOptions();
  void ShowError(const platform::automation::AutomationError& error);

  void txtTemplateDescription_Change();
  void txtTemplateDescription_Validate(bool& cancel);
  void txtTemplateTable_Validate(bool& cancel);
  void imgZoomTables_Click();
  void cmdOptions_Click();
  void cmdOK_Click();
  void GreyNamedEmptyCells();

  // A record was read: only then may OK write one.
  bool recordRead_ = false;
  // Published: the one-document-per-record choice is locked.
  bool published_ = false;
  // The one-document-per-record choice an Excel template's record write sends.
  bool multiDocument_ = false;
};

}  // namespace designer::admin
