// The template test dialog: runs a template in the ERP for one of its tables, the records limited
// by up to six from/to ranges. WordIntegrationImpl and ExcelIntegrationImpl.TestQarnTemplate show
// its one instance modeless; its load runs inside that call, reads the template's table
// (TemplateManager.ReadTemplateTable) and that table's selection rows with their default ranges
// (ReadSelectionFields), and lays the dialog out with one row per label the ERP gives, or without
// the rows when the template has no table. A table message of the ERP at load is shown and ends
// the whole process.
//
// Every ERP call of the dialog takes the template name from txtTemplateName. In Excel the user may
// type another table of the template (checked when the box is left, CheckTemplateTable) or choose
// one in the template tables chooser (imgZoomTables); in Word the table is the ERP's. A From value
// other than "" and "0" is copied into its row's To box as it is typed. The zoom images of an
// enumeration row open the enumeration picker, those of a date row the date picker. Defaults reads
// the ERP's ranges again. Test sends the template, the table and the twelve range values
// (RunTemplateTest; date rows as YYYYMMDD) and closes the dialog when the ERP answers no message.
//
// An error of an ERP call is shown (under 501 for the bridge's errors, else under the caption 440)
// and the dialog stays as it was. A run that fails (an error, or a date row whose text is no date,
// shown under 440 before anything is sent) keeps the dialog open: TestMessage is emptied as each
// run starts and only a run whose message output came back empty closes it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Forms.h"

namespace erp {
class QarnCall;
}

namespace designer::admin {

class frmTestQarnTemplate : public platform::forms::Form {
 public:
  static constexpr int kRows = 6;
  using RowTexts = std::array<std::string, kRows>;

  explicit frmTestQarnTemplate(platform::system::Process& process);

  platform::forms::Label& lblTemplateName = Add<platform::forms::Label>("lblTemplateName");
  platform::forms::TextBox& txtTemplateName = Add<platform::forms::TextBox>("txtTemplateName");
  platform::forms::Label& lblTemplateTable = Add<platform::forms::Label>("lblTemplateTable");
  platform::forms::TextBox& txtTemplateTable = Add<platform::forms::TextBox>("txtTemplateTable");
  platform::forms::Image& imgZoomTables = Add<platform::forms::Image>("imgZoomTables");
  platform::forms::TextBox& txtTemplateTableDescription =
      Add<platform::forms::TextBox>("txtTemplateTableDescription");
  platform::forms::Frame& fraSelectionData = Add<platform::forms::Frame>("fraSelectionData");
  platform::forms::Label& lblFrom = Add<platform::forms::Label>("lblFrom");
  platform::forms::Label& lblTo = Add<platform::forms::Label>("lblTo");
  // Row i: its label, From and To boxes, and the zoom images i (From) and i + 6 (To).
  platform::forms::ControlArray<platform::forms::Label> lblLabel{*this, "lblLabel"};
  platform::forms::ControlArray<platform::forms::TextBox> txtFieldFrom{*this, "txtFieldFrom"};
  platform::forms::ControlArray<platform::forms::TextBox> txtFieldTo{*this, "txtFieldTo"};
  platform::forms::ControlArray<platform::forms::Image> cmdZoom{*this, "cmdZoom"};
  platform::forms::CommandButton& cmdTest = Add<platform::forms::CommandButton>("cmdTest");
  platform::forms::CommandButton& cmdDefaults = Add<platform::forms::CommandButton>("cmdDefaults");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");

  // Each row's ERP domain (the enumeration picker's domain) and selection type: "1" enumeration,
  // "2" a date with time, "3" a date, anything else a plain row.
  RowTexts SelectionDomains;
  RowTexts SelectionTypes;
  // What the last run sent.
  RowTexts SentFromValues;
  RowTexts SentToValues;
  // The ERP's message of the table read at load, and of the last run ("" when it had none).
  std::string TableMessage;
  std::string TestMessage;
  // The layout at load, in twips: the dialog's height, the frame's height, the buttons' Top and
  // a row label's height.
  std::int32_t KeptFormHeight = 0;
  std::int32_t KeptFrameHeight = 0;
  std::int32_t KeptButtonTop = 0;
  std::int32_t KeptLabelHeight = 0;

  // Keeps the layout at load.
  void InitializeControls();
  // Puts the kept layout back, then 1: the rows' frame hidden and the dialog shorter by it;
  // 2: the frame shown, shorter by (box height + 50) for each row without a label.
  void ResizeControls(std::int16_t Action);
  // Whether the ERP counts the table among the template's; true fills the description box. The
  // ERP's reason for false is shown.
  bool CheckTemplateTablePresent(const std::string& iTemplateName,
                                 const std::string& iTemplateTable);
  // The template's table into the table boxes, or the ERP's message into TableMessage.
  void ReadTemplateTable(const std::string& iTemplateName);
  // The table's selection rows with their default ranges (date rows shown as YYYY/MM/DD).
  void DetermineSelectionData(const std::string& iTemplateName, const std::string& iTableTemplate);
  // Every row emptied and hidden, with its domain and type.
  void InitializeSelectionFields();
  // Shows row `Index`'s boxes, and its zoom images when it has a type.
  void SetSelectionFields(int Index);
  // Runs the test in the ERP; false when the run failed before the ERP answered (the error shown).
  bool ProcessSelectionData(const std::string& iTemplateName, const std::string& iTableTemplate);
  // SentFromValues and SentToValues from the boxes; raises 13 for a date row whose text is no date.
  void ConvertSelectionData();
  // A picked value into the From box (zoom image 0 to 5) or the To box (6 to 11) of its row, which
  // takes the focus.
  void ProcessZoomSelection(int Index, const std::string& ZoomValue);

 protected:
  void Form_Load() override;

 private:
  // One TemplateManager procedure through the whole protocol; an error is shown after the normal
  // pointer is back, and gives false.
  bool RunTemplateManager(const std::function<bool(erp::QarnCall& call)>& body);
  // The table's description from the ERP into the description box.
  void ShowTableDescription();
  void EnableRun(bool enabled);
  void txtTemplateTable_Change();
  void txtTemplateTable_Validate(bool& cancel);
  void imgZoomTables_Click();
  void txtFieldFrom_Change(int index);
  void cmdZoom_Click(int index);
  void cmdTest_Click();
};

}  // namespace designer::admin
