// The new-template dialog: makes a template file from the host's base template in a folder and
// under a name the designer chooses, registers it in the ERP (with its main table and the
// one-document-per-record option in Word), remembers the folder ("Marrowby\DefaultDirectory",
// key "1") and hands the file back: Word opens it, the Excel add-in's ResetInteractiveProperties
// receives its path. Opened modeless by the NewQarnTemplate members; it never ends the process.
//
// OK is enabled when name and description are filled, in Word also the table. Leaving the name
// box gives the name the host's extension (".dot", ".xlt"; the test counts letter case) and
// writes the description from text 230. Leaving the table box (Word) reads the table's
// description and permission: an unknown table (234), a refused one (235) and one whose read
// failed are not taken and the focus stays; a warned one (236) is kept. The table browser's
// choice is taken as it comes.
//
// OK checks before it registers anything that the name is a plain file name, that the base
// template exists and that no file of that name is in the folder; it never overwrites a file, so
// a refused check or a failed copy shows text 349 with the path concerned and the dialog stays.
// Closing hands NewTemplatePath (empty after Cancel) to Word or to the add-in, and the end of the
// form object does so once more (the add-in then gets ""); failures there are passed over. No
// Word document is closed on the way: the caller's document may hold unsaved work.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmNewQarnTemplate : public platform::forms::Form {
 public:
  explicit frmNewQarnTemplate(platform::system::Process& process);

  platform::forms::Frame& FrameSaveAs = Add<platform::forms::Frame>("FrameSaveAs");
  platform::forms::Label& lblCreate = Add<platform::forms::Label>("lblCreate");
  platform::forms::DriveListBox& ctlDrive = Add<platform::forms::DriveListBox>("ctlDrive");
  platform::forms::DirListBox& ctlDirectory = Add<platform::forms::DirListBox>("ctlDirectory");
  platform::forms::Label& lblTemplate = Add<platform::forms::Label>("lblTemplate");
  platform::forms::TextBox& txtTemplate = Add<platform::forms::TextBox>("txtTemplate");
  platform::forms::Label& lblDescription = Add<platform::forms::Label>("lblDescription");
  platform::forms::TextBox& txtTemplateDesc = Add<platform::forms::TextBox>("txtTemplateDesc");
  platform::forms::Frame& FrameRelate = Add<platform::forms::Frame>("FrameRelate");
  platform::forms::Label& lblTable = Add<platform::forms::Label>("lblTable");
  platform::forms::TextBox& txtTable = Add<platform::forms::TextBox>("txtTable");
  platform::forms::Image& imgZoomTables = Add<platform::forms::Image>("imgZoomTables");
  platform::forms::TextBox& txtTableDesc = Add<platform::forms::TextBox>("txtTableDesc");
  platform::forms::Label& lblCompany = Add<platform::forms::Label>("lblCompany");
  platform::forms::TextBox& txtQarnCompany = Add<platform::forms::TextBox>("txtQarnCompany");
  platform::forms::TextBox& txtCompanyDescr = Add<platform::forms::TextBox>("txtCompanyDescr");
  platform::forms::CheckBox& ctlCheck = Add<platform::forms::CheckBox>("ctlCheck");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  void UpdateOkButton();
  bool IsMultiDocumentChecked() const;
  void txtTemplate_Validate(bool& cancel);
  void txtTable_Validate(bool& cancel);
  // False when the table may not be taken (the user was told why).
  bool CheckTypedTable();
  void imgZoomTables_Click();
  void FillCompany();
  void ClearTable();
  void ctlDrive_Change();
  void cmdOK_Click();
  void cmdHelp_Click();
  void HandOver(const std::string& excelPath);
};

}  // namespace designer::admin
