// The Excel insert wizard: the step-by-step way to put ERP fields into an Excel template. Seven
// steps, one frame each (WizardFrame(step)), named on the side panel (lblPicture(step), fixed
// captions) with an arrow (imgStep(step)) at the step shown and a done mark (imgStep(step + 7))
// at each step passed:
//   0 Start, 1 the insert location, 2 the tables, 3 the fields, 4 the fields that group records,
//   5 the fields written back (off, and skipped, under the installation value "2"), 6 Finish.
// Nothing reaches the ERP or the workbook before Finish; until then the wizard only moves Excel's
// selection to the insert location and gathers the designer's choices in its lists.
//
// Shown modeless through its default instance by ExcelIntegrationImpl.StartMarrowbyWizard, once
// per process. 100 ms after it is shown the start-up (Timer1) starts the template from nothing,
// reads its header (a refusal closes the wizard), loads its mapping, goes to the insert location
// (by default the active cell, "Sheet!$C$5" with the sheet's tab name) and finds the row group
// there; any error then is shown (critical, under the wizard's caption) and closes the wizard.
//
// Next and Back move a step at a time (4 to 6 and back when the write step is off); leaving step 5,
// or skipping it, first completes the key fields of written tables (AddMissingKeyFields in wizard
// mode), and the designer's Cancel there keeps the step. Finish is enabled exactly while a field
// is chosen (ListView2).
//
// Finish (from step 3 on; the steps not seen keep no group-by and no write-back) completes the key
// fields of written tables as Next does (Cancel: nothing written, the step kept), adds every
// chosen field of lvwDummy to the template model (Write and Group-by markers; a field the model
// cannot take is left out), raises the workbook's "WriteToQarn", and saves the template options
// in the ERP. Refused there, it stops: the model and "WriteToQarn" keep what they gained, the
// cells and the mapping nothing, the wizard its step; a later Finish adds no field twice.
// Otherwise it sets "UseFromExcel" and "UseFromQarn" where the workbook has them, inserts the
// fields at the insert location, saves the template's groups and properties (not its filters),
// closes Find and closes the wizard. From the key-field check on a step that fails is passed over.
//
// The insert location (txtLocation, step 1) is checked whenever the focus leaves it for anything
// but Cancel: a location that is no cell of this workbook is refused with its error; a location
// inside a row group of another table than before asks whether the chosen fields of other tables
// may go (No keeps everything as it was but Excel's selection; Yes removes them and the other
// tables). The cell picker (cmdCellSelect) lets the designer pick the cell in Excel through the
// add-in, with the wizard minimised meanwhile.
//
// Every close (Cancel, the close box, Finish, a failed start-up; the form's Unload) runs the add-in
// macro ResetMWBStartedProperties; the end of the form object runs it once more and ends the
// process at once. A failing macro is passed over then: the wizard still closes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Forms.h"

namespace model {
struct ChosenField;
}

namespace designer::wizard {

class wzMain : public platform::forms::Form {
 public:
  explicit wzMain(platform::system::Process& process);

  // The side panel.
  platform::forms::PictureBox& imgScreens = Add<platform::forms::PictureBox>("imgScreens");
  platform::forms::ControlArray<platform::forms::Label> lblPicture{*this, "lblPicture"};
  platform::forms::ControlArray<platform::forms::Image> imgStep{*this, "imgStep"};
  platform::forms::ControlArray<platform::forms::Frame> WizardFrame{*this, "WizardFrame"};
  platform::forms::Line& linSeparator = Add<platform::forms::Line>("linSeparator");

  // Step 0.
  platform::forms::Label& lblStart = Add<platform::forms::Label>("lblStart");
  // Step 1.
  platform::forms::Label& lblLocation = Add<platform::forms::Label>("lblLocation");
  platform::forms::TextBox& txtLocation = Add<platform::forms::TextBox>("txtLocation");
  platform::forms::CommandButton& cmdCellSelect =
      Add<platform::forms::CommandButton>("cmdCellSelect");
  // Step 2.
  platform::forms::Label& lblTables = Add<platform::forms::Label>("lblTables");
  platform::forms::Label& lblRecentTables = Add<platform::forms::Label>("lblRecentTables");
  platform::forms::Label& lblworkbookTables = Add<platform::forms::Label>("lblworkbookTables");
  platform::forms::ListView& lvwTables = Add<platform::forms::ListView>("lvwTables");
  platform::forms::ListView& lvwSelectedTables =
      Add<platform::forms::ListView>("lvwSelectedTables");
  platform::forms::CommandButton& cmdAddSingle =
      Add<platform::forms::CommandButton>("cmdAddSingle");
  platform::forms::CommandButton& cmdRemoveSingle =
      Add<platform::forms::CommandButton>("cmdRemoveSingle");
  platform::forms::CommandButton& cmdRemoveAll =
      Add<platform::forms::CommandButton>("cmdRemoveAll");
  platform::forms::CommandButton& cmdMore = Add<platform::forms::CommandButton>("cmdMore");
  // Step 3.
  platform::forms::Label& lblTree = Add<platform::forms::Label>("lblTree");
  platform::forms::Label& lblTableTree = Add<platform::forms::Label>("lblTableTree");
  platform::forms::Label& lblFields = Add<platform::forms::Label>("lblFields");
  platform::forms::TreeView& TreeView1 = Add<platform::forms::TreeView>("TreeView1");
  platform::forms::ListView& ListView1 = Add<platform::forms::ListView>("ListView1");
  platform::forms::ListView& ListView2 = Add<platform::forms::ListView>("ListView2");
  platform::forms::CommandButton& cmdSelect = Add<platform::forms::CommandButton>("cmdSelect");
  platform::forms::CommandButton& cmdSelectAll =
      Add<platform::forms::CommandButton>("cmdSelectAll");
  platform::forms::CommandButton& cmdUnselect = Add<platform::forms::CommandButton>("cmdUnselect");
  platform::forms::CommandButton& cmdUnselectAll =
      Add<platform::forms::CommandButton>("cmdUnselectAll");
  platform::forms::CommandButton& cmdFind = Add<platform::forms::CommandButton>("cmdFind");
  // Step 4.
  platform::forms::Label& lblGroup = Add<platform::forms::Label>("lblGroup");
  platform::forms::Label& lblAboutGroups = Add<platform::forms::Label>("lblAboutGroups");
  platform::forms::Label& lblAboutGroupsTooltip =
      Add<platform::forms::Label>("lblAboutGroupsTooltip");
  platform::forms::ListView& lvwFieldsToGroup = Add<platform::forms::ListView>("lvwFieldsToGroup");
  platform::forms::ListView& lvwGroupedFields = Add<platform::forms::ListView>("lvwGroupedFields");
  platform::forms::CommandButton& cmdGroupField =
      Add<platform::forms::CommandButton>("cmdGroupField");
  platform::forms::CommandButton& cmdGroupAllFields =
      Add<platform::forms::CommandButton>("cmdGroupAllFields");
  platform::forms::CommandButton& cmdUngroupField =
      Add<platform::forms::CommandButton>("cmdUngroupField");
  platform::forms::CommandButton& cmdUngroupAllFields =
      Add<platform::forms::CommandButton>("cmdUngroupAllFields");
  // Step 5.
  platform::forms::Label& lblWrite = Add<platform::forms::Label>("lblWrite");
  platform::forms::ListView& lvwPropertiesToWrite =
      Add<platform::forms::ListView>("lvwPropertiesToWrite");
  platform::forms::ListView& lvwWriteProperties =
      Add<platform::forms::ListView>("lvwWriteProperties");
  platform::forms::CommandButton& cmdWrite = Add<platform::forms::CommandButton>("cmdWrite");
  platform::forms::CommandButton& cmdWriteAll = Add<platform::forms::CommandButton>("cmdWriteAll");
  platform::forms::CommandButton& cmdUnwrite = Add<platform::forms::CommandButton>("cmdUnwrite");
  platform::forms::CommandButton& cmdUnwriteAll =
      Add<platform::forms::CommandButton>("cmdUnwriteAll");
  // Step 6.
  platform::forms::Label& lblFinish = Add<platform::forms::Label>("lblFinish");

  // Every chosen field, never shown: key = field key, text = chosen-field text, tag = Office field
  // name, SubItems(1) the attribute markers, (2) the domain type, (3) the digits after.
  platform::forms::ListView& lvwDummy = Add<platform::forms::ListView>("lvwDummy");
  // Row icons 1 to 10, and the header icons "Ascending" and "Descending".
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");
  platform::forms::ImageList& ImageList2 = Add<platform::forms::ImageList>("ImageList2");
  platform::forms::Timer& Timer1 = Add<platform::forms::Timer>("Timer1");

  platform::forms::CommandButton& cmdBack = Add<platform::forms::CommandButton>("cmdBack");
  platform::forms::CommandButton& cmdNext = Add<platform::forms::CommandButton>("cmdNext");
  platform::forms::CommandButton& cmdFinish = Add<platform::forms::CommandButton>("cmdFinish");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

  // The step shown, 0 to 6.
  std::int16_t CurrentStep = 0;
  // The installation value as the form read it at load ("" when missing); "2" turns the write step
  // off.
  std::string DesignerSetting;
  // The insert location accepted last.
  std::string LastLocation;

  // The tables step (2): on the right (lvwSelectedTables) the tables in the spreadsheet, the root
  // tables of the model and those the designer moved over, each a root of step 3's tree
  // (TreeView1, key "T$ 1|", placeholder until expanded); on the left (lvwTables) the recently
  // used tables recorded in the settings store ("Marrowby" / "frmAdd": table code = description)
  // that are not on the right. Items of both are keyed by their text, the description, and tagged
  // with the bare table code; a recorded item also carries the code in the left list's hidden
  // second column, which is what the Delete key takes off the record. A recorded table without a
  // description (older stores) is shown by its code, for an item cannot be keyed by no text.
  // While the insert location lies in a row group (GroupTable) only the group's table is offered
  // and the step is frozen. Whatever fails in the fill, the moves and the Delete key is passed
  // over: the lists stay usable.
  //
  // Adds the model's root tables (those of GroupTable only, when set) that the tree lacks to the
  // right list and the tree, rebuilds the left list from the record, and sets the buttons.
  void FillTableLists();
  // Freezes the step while GroupTable is set; else ">" by the left list, "<" and "<<" by the right.
  void UpdateTableButtons();
  // The field lists of steps 3 to 5. One chosen field is one item under its field key in each of
  // ListView2 (the chosen fields), lvwDummy, exactly one of lvwFieldsToGroup / lvwGroupedFields
  // and exactly one of lvwPropertiesToWrite / lvwWriteProperties. Its text is the field's text in
  // ListView1 followed by " (", the selected tree node's text and ")"; its Office field name, made
  // once as it is chosen, is the tag of its ListView2 and lvwDummy items. lvwDummy's SubItems(1)
  // holds the Write marker (text 213) exactly while the field is in lvwWriteProperties, (2) and
  // (3) its domain type and digits after. Group-by is membership of lvwGroupedFields only.
  // A move on an empty list, or with nothing selected, moves nothing.
  //
  // Chooses a field of ListView1 (key, chosen-field text, icon) into the four lists.
  void AddChosenField(const std::string& key, const std::string& text, int icon);
  // Removes one chosen field (an item of ListView2) from every list that holds it; a list that
  // lacks it is passed over.
  void RemoveChosenField(platform::forms::ListItem& item);
  // The move buttons of the group-by and write steps by their lists' contents.
  void UpdateGroupButtons();
  void UpdateWriteButtons();

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  void Design();
  void WireEvents();
  void DesignSidePanel();
  void DesignSteps();
  void DesignButtons();
  void SetTexts();
  bool WriteStepOff() const;
  void Timer1_Timer();
  void StartUp();
  void cmdNext_Click();
  void cmdBack_Click();
  void EnterStep(int step);
  void ShowStep(int from, int to);
  void txtLocation_Validate(bool& cancel);
  bool KeepFieldsOfOtherTables(const std::string& previousGroupTable);
  void cmdCellSelect_Click();
  void cmdFind_Click();
  void UpdateFinish();
  void cmdFinish_Click();
  model::ChosenField FinishedField(const platform::forms::ListItem& item) const;
  void WireTableEvents();
  void ListRecordedTables();
  void AddRootTable(const std::string& code, const std::string& description);
  void ReturnTable(const platform::forms::ListItem& item);
  void ShowCurrentItem(platform::forms::ListView& list);
  void cmdAddSingle_Click();
  void cmdRemoveSingle_Click();
  void cmdRemoveAll_Click();
  void cmdMore_Click();
  void lvwTables_KeyUp(int& keyCode, int shift);
  void lvwTables_ColumnClick(platform::forms::ColumnHeader& header);
  void TreeView1_Expand(platform::forms::Node& node);
  void TreeView1_NodeClick(platform::forms::Node& node);
  void WireListEvents();
  void TagChosenFields();
  void cmdSelect_Click();
  void cmdSelectAll_Click();
  void cmdUnselect_Click();
  void cmdUnselectAll_Click();
  void cmdGroupField_Click();
  void cmdUngroupField_Click();
  void MoveGroupItems(platform::forms::ListView& from, platform::forms::ListView& to);
  void MoveAll(platform::forms::ListView& from, void (wzMain::*move)());
  void cmdWrite_Click();
  void cmdUnwrite_Click();
  void MarkWrite(const std::string& key, bool write);
  void MoveWriteItems(platform::forms::ListView& from, platform::forms::ListView& to, bool write);
  void WriteAll(platform::forms::ListView& from, platform::forms::ListView& to, bool write);
  static void SortByHeader(platform::forms::ListView& list, platform::forms::ColumnHeader& header,
                           bool byClickedColumn);
  void ResetAddIn();
  std::string Text(long number) const;
};

}  // namespace designer::wizard
