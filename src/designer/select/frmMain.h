// The field selection dialog ("Insert Qarn Fields"): the window in which the designer relates ERP
// fields to the open Word or Excel template. The public classes show it modeless through its
// default instance (forms::DefaultInstance<frmMain>(process)->Show()) and return; the dialog then
// does its ERP and Office work itself.
//
// Layout: on the left the frame ctlTreeview with the ERP table tree TreeView1, the Word status
// line txtStatus and the buttons Find, Add and Remove Table; on the right the frame ctlSelected
// with the field list ListView1 of the table chosen in the tree, the chosen-field list ListView2
// and, in Excel only, the Write and Group-by check boxes (frmAttrib) and the insert location
// (frmInsertCell); below them Options (Excel only), Insert, Close and Help, and the status bar
// with the progress bar over its second panel. Word hides the Excel controls; Excel hides the
// status line and lets the tree reach down to its buttons.
//
// Life:
//  - Load: the dialog font, the help file, every caption and tool tip from the texts, the buttons
//    that need a choice first disabled, the layout of the host; the field properties dialogs work
//    on this dialog's chosen fields while it is loaded (StartedFromMainForm, cleared by Unload so
//    that a properties dialog opened later from Word or Excel works on the document again).
//  - Timer1 fires once, 100 ms after the load: the start-up step. A process without an ERP user
//    session yet (the dialog opened for an existing workbook has no session check of its own)
//    makes it first, and closes the dialog after the check's message when it cannot. It empties
//    the process's template model, reads the template header and the mapping from the ERP, shows
//    the root tables (in Excel greying the roots other than the table of the row group at the
//    insert location), and expands and lists the first usable root, or nothing when every root is
//    grey; an empty tree opens Add Table by itself. A header
//    the ERP refuses closes the dialog after the ERP's own message; any other failure is shown
//    under the dialog's caption and closes the dialog.
//  - The tree reads related tables from the ERP the first time a node is expanded; a click lists
//    the node's fields; the right button opens mnuTreeview1 (Expand or Collapse in bold, Add Table,
//    Remove Table, Find Table). Remove Table takes away a root other than the first as long as the
//    template maps nothing of it. Grey roots can be neither expanded nor listed.
//  - The field list's fields move to the chosen fields (buttons, double-click, Enter or Space,
//    drag and drop, its menu) and back (Unselect, Delete, Clear all); in Excel the Write and
//    Group-by boxes mark the selected chosen fields, Write only while the installation allows
//    writing back to the ERP. Nothing reaches the template model before Insert.
//  - Excel: leaving the location box (or picking a cell with the "-" button) checks the location;
//    inside a row group only the group's table stays usable.
//  - Close: in Excel the add-in macro ResetMWBStartedProperties, then Unload, then the Find Table
//    dialog unloaded when it is open (Insert closes it too; the window's close box leaves it);
//    Unload runs the macro again in Excel. Unloading closes the window only: the form object stays,
//    and its Terminate (when the process shuts down idle) runs the macro once more in Excel and
//    ends the process.
//
// Long steps show "busy" (status text 201, the progress bar over the bare second panel, the
// hourglass) and then "done" (status text 202). Message boxes of the dialog are titled with its
// caption, text 135.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::select {

class frmMain : public platform::forms::Form {
 public:
  explicit frmMain(platform::system::Process& process);

  // The tree and its buttons.
  platform::forms::Frame& ctlTreeview = Add<platform::forms::Frame>("ctlTreeview");
  platform::forms::TreeView& TreeView1 = Add<platform::forms::TreeView>("TreeView1");
  platform::forms::TextBox& txtStatus = Add<platform::forms::TextBox>("txtStatus");
  platform::forms::CommandButton& cmdFind = Add<platform::forms::CommandButton>("cmdFind");
  platform::forms::CommandButton& cmdAdd = Add<platform::forms::CommandButton>("cmdAdd");
  platform::forms::CommandButton& cmdRemove = Add<platform::forms::CommandButton>("cmdRemove");

  // The field lists.
  platform::forms::Frame& ctlSelected = Add<platform::forms::Frame>("ctlSelected");
  platform::forms::ListView& ListView1 = Add<platform::forms::ListView>("ListView1");
  platform::forms::CommandButton& cmdSelectAll =
      Add<platform::forms::CommandButton>("cmdSelectAll");
  platform::forms::CommandButton& cmdSelect = Add<platform::forms::CommandButton>("cmdSelect");
  platform::forms::ListView& ListView2 = Add<platform::forms::ListView>("ListView2");
  platform::forms::CommandButton& cmdUnselect = Add<platform::forms::CommandButton>("cmdUnselect");
  platform::forms::CommandButton& cmdClearAll = Add<platform::forms::CommandButton>("cmdClearAll");

  // Excel only: the attributes of the chosen fields and the insert location.
  platform::forms::Frame& frmAttrib = Add<platform::forms::Frame>("frmAttrib");
  platform::forms::CheckBox& optWrite = Add<platform::forms::CheckBox>("optWrite");
  platform::forms::CheckBox& optGroup = Add<platform::forms::CheckBox>("optGroup");
  platform::forms::Frame& frmInsertCell = Add<platform::forms::Frame>("frmInsertCell");
  platform::forms::TextBox& txtLocation = Add<platform::forms::TextBox>("txtLocation");
  platform::forms::CommandButton& cmdCellSelect =
      Add<platform::forms::CommandButton>("cmdCellSelect");

  // The buttons along the bottom.
  platform::forms::CommandButton& cmdOptions = Add<platform::forms::CommandButton>("cmdOptions");
  platform::forms::CommandButton& cmdInsert = Add<platform::forms::CommandButton>("cmdInsert");
  platform::forms::CommandButton& cmdClose = Add<platform::forms::CommandButton>("cmdClose");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");

  // Status and progress.
  platform::forms::StatusBar& ctlStatusBar = Add<platform::forms::StatusBar>("ctlStatusBar");
  platform::forms::ProgressBar& ctlProgressBar =
      Add<platform::forms::ProgressBar>("ctlProgressBar");

  // Node images 1 to 6 and field icons 7 to 10; the column header images "Ascending" and
  // "Descending".
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");
  platform::forms::ImageList& ImageList2 = Add<platform::forms::ImageList>("ImageList2");
  // The start-up step: 100 ms, enabled at design, stopped when it fires.
  platform::forms::Timer& Timer1 = Add<platform::forms::Timer>("Timer1");

  // The tree's popup menu.
  platform::forms::Menu& mnuTreeview1 = Add<platform::forms::Menu>("mnuTreeview1");
  platform::forms::Menu& mnuExpand = Add<platform::forms::Menu>("mnuExpand");
  platform::forms::Menu& mnuAdd = Add<platform::forms::Menu>("mnuAdd");
  platform::forms::Menu& mnuRemove = Add<platform::forms::Menu>("mnuRemove");
  platform::forms::Menu& mnuFind = Add<platform::forms::Menu>("mnuFind");
  // The chosen-field list's popup menu (mnuFilter stays hidden).
  platform::forms::Menu& mnuListview2 = Add<platform::forms::Menu>("mnuListview2");
  platform::forms::Menu& mnuPath = Add<platform::forms::Menu>("mnuPath");
  platform::forms::Menu& mnuFilter = Add<platform::forms::Menu>("mnuFilter");
  platform::forms::Menu& mnuUnselect = Add<platform::forms::Menu>("mnuUnselect");
  platform::forms::Menu& mnuProperties = Add<platform::forms::Menu>("mnuProperties");
  // The field list's popup menu.
  platform::forms::Menu& mnuListview1 = Add<platform::forms::Menu>("mnuListview1");
  platform::forms::Menu& mnuSelect = Add<platform::forms::Menu>("mnuSelect");

  // The Excel insert location last accepted ("Sheet1!$C$5"); set by the start-up step.
  std::string LastLocation;

  // A node click: the Remove Table state follows the node; a grey root empties the field list
  // and titles it, any other node has its fields listed. With no node only the pointer blinks.
  // Also run by Remove Table and by the check of the insert location.
  void TreeView1_NodeClick(platform::forms::Node* node);

  // The Add Table button's action: the Add Table dialog shown modal, then the fields of the
  // tree's selected node listed again.
  void AddTable();

  // The chosen fields (ListView2): key = field key, text = the field's text and, in brackets, its
  // table's node text, tag = its Office field name, SubItems(1) = the attribute markers (text 213
  // Write in front, text 214 Group by appended; a field has an attribute exactly when the markers
  // contain its text), SubItems(2) and (3) = domain type and digits after.
  //
  // Moves the field list's selected field to the chosen fields; the field leaves the field list
  // even when it could not be added.
  void MoveSelectedField();
  // Removes the selected chosen fields (the focused one when none is selected) and lists the
  // fields of the tree's node again.
  void Unselect();
  // Removes every chosen field and lists the fields of the tree's node again.
  void ClearAll();
  // Excel: the Write and Group-by boxes from the selected chosen fields (grey, 2, when they
  // disagree; from `clicked` alone when fewer than two are selected). Setting them runs no Click
  // handling.
  void SyncAttributes(platform::forms::ListItem* clicked);
  // Makes the focused chosen field's table node the selected node of the tree, its ancestors bold.
  void GoToField();

  // The check of the Excel insert location when txtLocation is left: the row group there decides
  // which root tables stay usable; chosen fields of other tables go only when the designer agrees
  // (No keeps the former location and sets cancel).
  void txtLocation_Validate(bool& cancel);

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  // Design.
  void DesignTreeFrame();
  void DesignFieldFrame();
  void DesignBottom();
  void DesignImagesAndMenus();
  void WireEvents();

  // Load.
  void SetCaptions();
  void LayOutForHost();

  // The start-up step and its parts.
  void Timer1_Timer();
  void StartUp();
  void SetUpChosenFieldList();
  void TakeActiveCellAsLocation();
  void ShowFirstUsableRoot();

  // Busy and done.
  void BeginBusy();
  void ShowProgress(float value);
  void EndProgress();
  void EndBusy();
  void SetPointer(int pointer);

  // The tree.
  void TreeView1_Expand(platform::forms::Node& node);
  // Reads the node's related tables once, selects it and lists its fields; as a step of its own
  // (ownStep) it shows busy and done, inside another step it leaves the progress display alone.
  void ExpandNode(platform::forms::Node& node, bool ownStep);
  void TreeView1_MouseDown(int button, int shift, float x, float y);
  void UpdateRemoveTableState(platform::forms::Node* node);
  void RemoveTable();
  void mnuRemove_Click();
  void mnuExpand_Click();
  void cmdHelp_Click();
  void cmdInsert_Click();
  void InsertChosenFields();
  void cmdClose_Click();

  // Runs a handler of the tree: an error is shown under the dialog's caption and the pointer and
  // the progress display are put back, so the dialog stays usable.
  template <class Handler>
  void Guarded(Handler&& handler);

  std::string Text(long number) const;

  // The field lists.
  void WireFieldListEvents();
  void SelectAll();
  void ApplyAttribute(platform::forms::CheckBox& box, long markerText);
  bool OtherSelectedTextDiffers(const platform::forms::ListItem& focused);
  void ListView1_GotFocus();
  void ListView2_GotFocus();
  void ListView2_KeyPress(int& keyAscii);
  void SortOnColumn(platform::forms::ListView& list, platform::forms::ColumnHeader& header);
  void ListView1_MouseDown(int button, int shift, float x, float y);
  void ListView2_MouseDown(int button, int shift, float x, float y);
  void ShowProperties();
  void ShowFilter();
  void FindTable();

  // The insert location.
  void cmdCellSelect_Click();
  void ColourRoots(std::string& firstUsableRoot);

  // True while the attribute boxes are set from the selection: their Click does nothing then.
  bool syncingAttributes_ = false;
};

}  // namespace designer::select
