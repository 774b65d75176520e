/*
 * Runs the "Insert Qarn Fields" dialog, where the designer picks ERP fields from a table tree and
 * inserts them into the Word or Excel template. The constructor builds and wires the controls, and
 * Form_Load swaps in resource texts and lays the form out for the host. The first tick of Timer1
 * runs the start-up: it checks the ERP session, reads the template header, loads the template and
 * shows the root tables. Clicking a table lists its fields in ListView1; a moved field becomes a
 * row of ListView2, which holds its text, its Attributes markers, hidden domain-type and decimals
 * columns, and its Office field name in Tag. Insert adds every chosen row to the template, saves
 * the template structure and unloads the dialog. The handlers share the process-wide
 * DesignerContext, Tree and WriterState::GroupTable, and most run through Guarded, which turns an
 * AutomationError into a message box.
 */
#include "designer/select/frmMain.h"

#include <memory>
#include <string>
#include <utility>

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "common/FieldMarkers.h"
#include "common/HelpFile.h"
#include "common/RegistryValues.h"
#include "common/TextLoader.h"
#include "designer/filter/frmFilterData.h"
#include "designer/select/TableTree.h"
#include "designer/select/frmAdd.h"
#include "designer/select/frmExcelFieldTree.h"
#include "designer/select/frmFind.h"
#include "designer/select/frmOptions.h"
#include "designer/select/frmWordFieldTree.h"
#include "designer/writer/ExcelFieldCells.h"
#include "designer/writer/ExcelRowGroups.h"
#include "designer/writer/FieldInsertion.h"
#include "designer/writer/InsertLocation.h"
#include "designer/writer/KeyFieldCheck.h"
#include "designer/writer/OfficeFieldNames.h"
#include "designer/writer/WriterState.h"
#include "erp/DIVereve.h"
#include "erp/ErpState.h"
#include "erp/QarnMapping.h"
#include "erp/QarnSave.h"
#include "erp/QarnTemplate.h"
#include "model/AddFieldToTemplate.h"
#include "model/DesignerContext.h"
#include "model/DictionaryTree.h"
#include "model/PublicDeclarations.h"
#include "model/StagingArrays.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/Excel.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::select {

namespace forms = platform::forms;
using forms::ListItem;
using forms::Node;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

// Texts.
constexpr long kTextCaption = 135;
// Resource text numbers, each read through Text(). kTextWriteMarker and kTextGroupMarker give the
// marker strings kept in a chosen field's Attributes column.
constexpr long kTextClose = 110;
constexpr long kTextInsert = 118;
constexpr long kTextClearAll = 119;
constexpr long kTextUnselect = 120;
constexpr long kTextFindTable = 121;
constexpr long kTextRemoveTable = 122;
constexpr long kTextAddTable = 123;
constexpr long kTextOneDocumentPerRecord = 124;
constexpr long kTextOneDocumentForAll = 125;
constexpr long kTextTableInUse = 127;
constexpr long kTextGoTo = 147;
constexpr long kTextFilter = 148;
constexpr long kTextProperties = 150;
constexpr long kTextSelect = 151;
constexpr long kTextExpand = 152;
constexpr long kTextCollapse = 153;
constexpr long kTextInsertAt = 185;
constexpr long kTextAttributesColumn = 186;
constexpr long kTextGroupBy = 187;
constexpr long kTextWrite = 189;
constexpr long kTextOptions = 190;
constexpr long kTextBusy = 201;
constexpr long kTextDone = 202;
constexpr long kTextHelp = 207;
constexpr long kTextAttributes = 210;
constexpr long kTextWriteMarker = 213;
constexpr long kTextGroupMarker = 214;
constexpr long kTextTables = 237;
constexpr long kTextFields = 238;
constexpr long kTextFieldsOf = 239;
constexpr long kTextChosenFields = 240;
constexpr long kTextSelectAll = 335;
constexpr long kTextSelectField = 451;

// Help contexts.
constexpr long kWordHelpContext = 2;
// Help context IDs that LayOutForHost sets for the host; cmdHelp_Click only sends F1.
constexpr long kExcelHelpContext = 102;

// A right click that hits no node tries again this far to the right (in the indentation before a
// node's picture).
constexpr float kHitTestReach = 250;

// The installation value under the product key; "2" means nothing is written back to the ERP.

// Field keys begin with the root table's code, tree node keys with the root's key.
constexpr std::size_t kTableCodeLength = 8;
// Both lengths fit the root key built in ColourRoots: an 8-character table code plus "$ 1|" is 12
// characters. txtLocation_Validate compares a chosen field's first 8 key characters with the
// group's table, and a node's first 12 with the first usable root.
constexpr std::size_t kRootKeyLength = 12;

// Character codes seen by KeyPress (Enter, Space) and the key code seen by KeyUp (Delete).
constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;
constexpr int kKeyDelete = 46;

// When IsReachable says no, nothing is done, so a focus move after a list change needs no checks
// of its own.
void FocusIfReachable(forms::Control& control) {
  if (control.IsReachable()) control.SetFocus();
}

// The status bar's panels: the status text, the one the progress bar lies over, date and time.
constexpr long kStatusPanel = 1;
// Status bar panels are 1-based and follow the order DesignBottom adds them in.
constexpr long kProgressPanel = 2;

// Does nothing for a Word host. One close can run it more than once: cmdClose_Click runs it, then
// Form_Unload, then Form_Terminate.
void ResetAddIn(platform::system::Process& process) {
  const auto& context = process.State<model::DesignerContext>();
  if (context.IsExcel()) common::ResetMWBStartedProperties(context.Excel());
}

// Find Table is unloaded only when an instance exists and is loaded; the null check covers the
// case where none was ever made.
void UnloadFindTable(platform::system::Process& process) {
  if (auto find = forms::FindDefaultInstance<frmFind>(process); find && find->IsLoaded())
    find->Unload();
}

// Design: a control in its frame, at its place in the frame.
void Place(forms::Control& control, forms::Control& container, long left, long top, long width,
           long height) {
  // The container is set before Move, so left and top are taken inside the frame.
  control.SetContainer(&container);
  control.Move(left, top, width, height);
}

// Design: a picture button.
void SetPicture(forms::CommandButton& button, std::string picture) {
  button.SetStyle(1);
  button.SetPicture(std::move(picture));
}

// Design: a list of fields, one row a field with its icon.
void DesignFieldList(forms::ListView& list, forms::ImageList& icons) {
  // HideSelection is off, so the selected rows stay marked while focus is in the attribute boxes
  // or buttons.
  list.SetView(forms::lvwReport);
  list.SetHideSelection(false);
  list.SetFullRowSelect(true);
  list.SetIcons(&icons);
  list.SetSmallIcons(&icons);
}

// Design: the columns that carry a field's domain type and decimals, never shown.
void AddHiddenFieldColumns(forms::ListView& list) {
  // Zero-width columns. In ListView1 they are SubItems(1) and (2); in ListView2, whose Attributes
  // column is SubItems(1), they are SubItems(2) and (3). MoveSelectedField copies between these
  // indices.
  list.ColumnHeaders().Add(std::nullopt, "domaintype", {}, 0.0f);
  list.ColumnHeaders().Add(std::nullopt, "digitsafter", {}, 0.0f);
}

}  // namespace

template <class Handler>
void frmMain::Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const AutomationError& error) {
    // The progress bar is touched only while the form is loaded.
    if (IsLoaded() && ctlProgressBar.Visible()) EndProgress();
    SetPointer(forms::vbDefault);
    forms::MsgBox(process(), error.description(), forms::vbCritical, Text(kTextCaption));
  }
}

// --- Design -----------------------------------------------------------------------------------

frmMain::frmMain(platform::system::Process& process) : Form(process, "frmMain") {
  // The design uses English captions; SetCaptions replaces most of them with resource texts in
  // Form_Load. Events are wired last, once every control is placed.
  SetCaption("Insert Qarn Fields");
  SetBorderStyle(forms::vbFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetClientSize(10230, 7215);
  DesignTreeFrame();
  DesignFieldFrame();
  DesignBottom();
  DesignImagesAndMenus();
  WireEvents();
}

void frmMain::DesignTreeFrame() {
  ctlTreeview.SetCaption("Tables");
  ctlTreeview.Move(120, 120, 5265, 6195);
  Place(TreeView1, ctlTreeview, 120, 240, 4980, 5055);
  TreeView1.SetImageList(&ImageList1);
  TreeView1.SetHideSelection(false);
  // Read-only status line under the tree. StartUp fills it with the one-document text, and
  // LayOutForHost hides it for Excel.
  Place(txtStatus, ctlTreeview, 120, 5400, 4980, 300);
  txtStatus.SetMultiLine(true);
  txtStatus.SetLocked(true);
  txtStatus.SetBackColor(forms::vbButtonFace);
  txtStatus.SetTabStop(false);
  Place(cmdFind, ctlTreeview, 120, 5760, 1575, 375);
  cmdFind.SetCaption("Find Table...");
  Place(cmdAdd, ctlTreeview, 1822, 5760, 1575, 375);
  cmdAdd.SetCaption("Add Table...");
  Place(cmdRemove, ctlTreeview, 3525, 5760, 1575, 375);
  cmdRemove.SetCaption("Remove Table");
}

void frmMain::DesignFieldFrame() {
  ctlSelected.SetCaption("Fields");
  ctlSelected.Move(5520, 120, 4575, 6195);

  // The field list shows the field's text; its domain type and decimals travel in hidden columns.
  Place(ListView1, ctlSelected, 142, 240, 3870, 2300);
  DesignFieldList(ListView1, ImageList1);
  ListView1.SetOLEDragMode(forms::vbOLEDragAutomatic);
  ListView1.ColumnHeaders().Add(std::nullopt, {}, "Fields", 3800.0f);
  AddHiddenFieldColumns(ListView1);

  Place(cmdSelectAll, ctlSelected, 1560, 2620, 375, 375);
  SetPicture(cmdSelectAll, "select all.ico");
  Place(cmdSelect, ctlSelected, 2035, 2620, 375, 375);
  SetPicture(cmdSelect, "select.ico");

  // The chosen fields: text, attribute markers, and the hidden domain type and decimals.
  Place(ListView2, ctlSelected, 135, 3055, 3870, 2300);
  DesignFieldList(ListView2, ImageList1);
  // A manual drop mode lets OLEDragDrop alone decide what a drop does.
  ListView2.SetOLEDropMode(forms::vbOLEDropManual);
  ListView2.ColumnHeaders().Add(std::nullopt, {}, "Chosen fields", 2900.0f);
  ListView2.ColumnHeaders().Add(std::nullopt, {}, "Attributes", 970.0f);
  AddHiddenFieldColumns(ListView2);

  Place(cmdUnselect, ctlSelected, 4080, 4560, 375, 375);
  SetPicture(cmdUnselect, "unselect.ico");
  Place(cmdClearAll, ctlSelected, 4080, 4980, 375, 375);
  SetPicture(cmdClearAll, "clear all.ico");

  // Write and Group by act on the selected chosen fields. LayOutForHost hides this frame and the
  // insert cell frame in Word.
  Place(frmAttrib, ctlSelected, 120, 5340, 1815, 795);
  frmAttrib.SetCaption("Attributes");
  Place(optWrite, frmAttrib, 120, 240, 1395, 195);
  optWrite.SetCaption("Write");
  Place(optGroup, frmAttrib, 120, 480, 1305, 195);
  optGroup.SetCaption("Group by");

  Place(frmInsertCell, ctlSelected, 2070, 5340, 1935, 795);
  frmInsertCell.SetCaption("Insert at");
  // The insert location as text of the form sheet!cell, checked in txtLocation_Validate.
  // cmdCellSelect picks it in the workbook instead.
  Place(txtLocation, frmInsertCell, 120, 240, 1575, 285);
  Place(cmdCellSelect, frmInsertCell, 1680, 240, 200, 270);
  cmdCellSelect.SetCaption("-");
}

void frmMain::DesignBottom() {
  cmdOptions.Move(120, 6480, 1215, 375);
  cmdOptions.SetCaption("Options...");
  cmdInsert.Move(6240, 6480, 1215, 375);
  cmdInsert.SetCaption("Insert");
  cmdClose.Move(7560, 6480, 1215, 375);
  cmdClose.SetCaption("Close");
  cmdClose.SetCancel(true);
  cmdHelp.Move(8880, 6480, 1215, 375);
  cmdHelp.SetCaption("Help");
  // Help is for the box the designer is in: leaving the location box for it checks nothing.
  cmdHelp.SetCausesValidation(false);

  ctlStatusBar.Move(0, 6960, 10230, 255);
  auto& panels = ctlStatusBar.Panels();
  panels.Add(std::nullopt, "Status").SetWidth(1560);
  panels.Add(std::nullopt, "Progress").SetWidth(3975);
  panels.Add(std::nullopt, "Date", {}, forms::sbrDate).SetWidth(2400);
  panels.Add(std::nullopt, "Time", {}, forms::sbrTime).SetWidth(2295);
  // Laid over the Progress panel: left 1560 is the Status panel's width, and width 3975 is the
  // Progress panel's width.
  ctlProgressBar.Move(1560, 6960, 3975, 240);
  ctlProgressBar.SetVisible(false);
}

void frmMain::DesignImagesAndMenus() {
  // Node images by key-path kind, then the field icons.
  for (const char* picture :
       {"root table.ico", "reference.ico", "related row.ico", "related rows.ico",
        "repeating reference.ico", "repeating related row.ico", "field.ico", "repeating field.ico",
        "marked field.ico", "marked repeating field.ico"})
    ImageList1.ListImages().Add(std::nullopt, {}, picture);
  // Keys "Ascending" and "Descending" are used by ShowFirstUsableRoot and SortOnColumn as column
  // header icons.
  ImageList2.ListImages().Add(std::nullopt, "Ascending", "ascending.ico");
  ImageList2.ListImages().Add(std::nullopt, "Descending", "descending.ico");

  // The start-up runs from this timer's tick and not from Form_Load; Timer1_Timer disables the
  // timer first, so it runs once.
  Timer1.SetInterval(100);

  // Each popup is hidden as a menu bar entry and takes its items under it; PopupMenu shows it at
  // the mouse.
  const auto entries = [](forms::Menu& popup, std::initializer_list<forms::Menu*> items) {
    popup.SetVisible(false);
    for (forms::Menu* item : items) item->SetParentMenu(&popup);
  };
  entries(mnuTreeview1, {&mnuExpand, &mnuAdd, &mnuRemove, &mnuFind});
  entries(mnuListview2, {&mnuPath, &mnuFilter, &mnuUnselect, &mnuProperties});
  entries(mnuListview1, {&mnuSelect});
  mnuExpand.SetCaption("Expand");
  mnuAdd.SetCaption("Add Table...");
  mnuRemove.SetCaption("Remove Table");
  mnuFind.SetCaption("Find Table...");
  mnuPath.SetCaption("Go to");
  mnuFilter.SetCaption("Filter...");
  // Hidden from the start; SetCaptions gives it text but does not show it.
  mnuFilter.SetVisible(false);
  mnuUnselect.SetCaption("Unselect");
  mnuProperties.SetCaption("Properties...");
  mnuSelect.SetCaption("Select");
}

void frmMain::WireEvents() {
  On(Timer1.Tick, &frmMain::Timer1_Timer);
  On(TreeView1.Expand, &frmMain::TreeView1_Expand);
  On(TreeView1.MouseDown, &frmMain::TreeView1_MouseDown);
  // Node clicks, table buttons and their menu items go through Guarded, so an automation error
  // ends in a message box here.
  TreeView1.NodeClick = [this](Node& node) { Guarded([&] { TreeView1_NodeClick(&node); }); };
  cmdRemove.Click = [this] { Guarded([this] { RemoveTable(); }); };
  mnuRemove.Click = [this] { Guarded([this] { mnuRemove_Click(); }); };
  mnuExpand.Click = [this] { Guarded([this] { mnuExpand_Click(); }); };
  cmdAdd.Click = [this] { Guarded([this] { AddTable(); }); };
  mnuAdd.Click = [this] { Guarded([this] { AddTable(); }); };
  On(cmdHelp.Click, &frmMain::cmdHelp_Click);
  On(cmdInsert.Click, &frmMain::cmdInsert_Click);
  On(cmdClose.Click, &frmMain::cmdClose_Click);
  WireFieldListEvents();
  txtLocation.Validate = [this](bool& cancel) { txtLocation_Validate(cancel); };
  cmdCellSelect.Click = [this] { Guarded([this] { cmdCellSelect_Click(); }); };
}

void frmMain::WireFieldListEvents() {
  const auto move = [this] { MoveSelectedField(); };
  ListView1.DblClick = move;
  mnuSelect.Click = move;
  cmdSelect.Click = [this] {
    MoveSelectedField();
    FocusIfReachable(ListView1);
  };
  // Enter or Space on the field list moves the selected field, like a double click.
  ListView1.KeyPress = [this](int& key) {
    if (key == kKeyEnter || key == kKeySpace) MoveSelectedField();
  };
  cmdSelectAll.Click = [this] { SelectAll(); };
  // Whatever is dropped on the chosen fields, it is the field list's selected field that moves.
  ListView1.OLEStartDrag = [](forms::DataObject&, long& allowed) {
    allowed = forms::vbDropEffectMove;
  };
  // Chosen fields cannot be dragged out.
  ListView2.OLEStartDrag = [](forms::DataObject&, long& allowed) {
    allowed = forms::vbDropEffectNone;
  };
  // Any drag over the chosen list is offered as a move, whatever its source.
  ListView2.OLEDragOver = [](forms::DataObject&, long& effect, int, int, float, float, int) {
    effect = forms::vbDropEffectMove;
  };
  // Only a move drop moves a field, and the effect is then reported as none. MoveSelectedField has
  // already taken the row out of ListView1 itself.
  ListView2.OLEDragDrop = [this](forms::DataObject&, long& effect, int, int, float, float) {
    if (effect == forms::vbDropEffectMove) MoveSelectedField();
    effect = forms::vbDropEffectNone;
  };

  cmdUnselect.Click = [this] { Unselect(); };
  mnuUnselect.Click = [this] { Unselect(); };
  // Delete is checked on KeyUp because it arrives as a key code, not as a character.
  ListView2.KeyUp = [this](int& key, int) {
    if (key == kKeyDelete) Unselect();
  };
  On(ListView2.KeyPress, &frmMain::ListView2_KeyPress);
  cmdClearAll.Click = [this] { Guarded([this] { ClearAll(); }); };

  // SyncAttributes sets syncingAttributes_ while it sets these boxes, so a Click raised by that
  // setting changes no markers.
  optWrite.Click = [this] { ApplyAttribute(optWrite, kTextWriteMarker); };
  optGroup.Click = [this] { ApplyAttribute(optGroup, kTextGroupMarker); };
  ListView2.ItemClick = [this](ListItem& item) { SyncAttributes(&item); };
  On(ListView1.GotFocus, &frmMain::ListView1_GotFocus);
  On(ListView2.GotFocus, &frmMain::ListView2_GotFocus);

  // A double click on an empty chosen list does nothing.
  ListView2.DblClick = [this] {
    if (ListView2.ListItems().Count() > 0) GoToField();
  };
  mnuPath.Click = [this] { GoToField(); };
  mnuProperties.Click = [this] { Guarded([this] { ShowProperties(); }); };
  mnuFilter.Click = [this] { Guarded([this] { ShowFilter(); }); };
  ListView1.ColumnClick = [this](forms::ColumnHeader& header) { SortOnColumn(ListView1, header); };
  ListView2.ColumnClick = [this](forms::ColumnHeader& header) { SortOnColumn(ListView2, header); };
  On(ListView1.MouseDown, &frmMain::ListView1_MouseDown);
  On(ListView2.MouseDown, &frmMain::ListView2_MouseDown);

  cmdFind.Click = [this] { Guarded([this] { FindTable(); }); };
  mnuFind.Click = [this] { Guarded([this] { FindTable(); }); };
  cmdOptions.Click = [this] {
    Guarded([this] { forms::DefaultInstance<frmOptions>(process())->Show(forms::vbModal); });
  };
}

// --- Load and unload --------------------------------------------------------------------------

void frmMain::Form_Load() {
  common::ApplyDialogFont(*this);
  common::SetHelpFile(process());
  SetCaptions();
  // Actions on chosen fields start disabled. A moved field, ListView2 getting focus or a location
  // check enables them.
  cmdClearAll.SetEnabled(false);
  cmdInsert.SetEnabled(false);
  cmdRemove.SetEnabled(false);
  cmdUnselect.SetEnabled(false);
  cmdSelect.SetEnabled(false);
  cmdSelectAll.SetToolTipText(Text(kTextSelectAll));
  cmdSelect.SetToolTipText(Text(kTextSelectField));
  cmdClearAll.SetToolTipText(Text(kTextClearAll));
  cmdUnselect.SetToolTipText(Text(kTextUnselect));
  // Marks that the properties dialog is opened from this list; Form_Unload clears the mark.
  process().State<model::DesignerContext>().StartedFromMainForm = true;
  LayOutForHost();
}

void frmMain::SetCaptions() {
  SetCaption(Text(kTextCaption));
  ctlTreeview.SetCaption(Text(kTextTables));
  ctlSelected.SetCaption(Text(kTextFields));
  cmdInsert.SetCaption(Text(kTextInsert));
  cmdClose.SetCaption(Text(kTextClose));
  mnuUnselect.SetCaption(Text(kTextUnselect));
  cmdFind.SetCaption(Text(kTextFindTable));
  mnuFind.SetCaption(Text(kTextFindTable));
  cmdRemove.SetCaption(Text(kTextRemoveTable));
  mnuRemove.SetCaption(Text(kTextRemoveTable));
  cmdAdd.SetCaption(Text(kTextAddTable));
  mnuAdd.SetCaption(Text(kTextAddTable));
  mnuPath.SetCaption(Text(kTextGoTo));
  mnuFilter.SetCaption(Text(kTextFilter));
  mnuProperties.SetCaption(Text(kTextProperties));
  mnuSelect.SetCaption(Text(kTextSelect));
  mnuExpand.SetCaption(Text(kTextExpand));
  frmInsertCell.SetCaption(Text(kTextInsertAt));
  cmdHelp.SetCaption(Text(kTextHelp));
}

void frmMain::LayOutForHost() {
  // Other host kinds keep the design layout and no help context.
  switch (process().State<model::DesignerContext>().HostKind) {
    case model::kWord:
      cmdOptions.SetVisible(false);
      frmAttrib.SetVisible(false);
      frmInsertCell.SetVisible(false);
      cmdCellSelect.SetVisible(false);
      SetHelpContextID(kWordHelpContext);
      break;
    case model::kExcel:
      // No status line: the tree reaches down to its buttons.
      txtStatus.SetVisible(false);
      // The tree grows by the status line's height, down to the buttons.
      TreeView1.SetHeight(TreeView1.Height() + txtStatus.Height());
      // Disabled until ListView2_GotFocus; Write stays disabled there when the installation value
      // forbids writing back.
      optGroup.SetEnabled(false);
      optWrite.SetEnabled(false);
      frmAttrib.SetCaption(Text(kTextAttributes));
      optGroup.SetCaption(Text(kTextGroupBy));
      optWrite.SetCaption(Text(kTextWrite));
      cmdOptions.SetCaption(Text(kTextOptions));
      SetHelpContextID(kExcelHelpContext);
      break;
  }
}

// --- Insert and close ---------------------------------------------------------------------------

void frmMain::cmdInsert_Click() {
  // Unlike Guarded, a failure here closes the dialog: the button caption starts the message, the
  // add-in is reset in Excel, and the form unloads.
  try {
    InsertChosenFields();
  } catch (const AutomationError& error) {
    // What the earlier steps did stays done; the dialog closes all the same.
    forms::MsgBox(process(), cmdInsert.Caption() + " " + error.description(), forms::vbOKOnly);
    if (process().State<model::DesignerContext>().IsExcel()) ResetAddIn(process());
    SetPointer(forms::vbDefault);
    Unload();
  }
}

// Order matters. Excel first goes to the location and adds missing key fields. Then each chosen
// row goes into the template, the Excel properties are set, the fields are inserted, the structure
// is saved, the add-in is reset and the dialog closes.
void frmMain::InsertChosenFields() {
  auto& context = process().State<model::DesignerContext>();
  const bool excel = context.IsExcel();
  SetPointer(forms::vbHourglass);
  if (excel) {
    model::GoToExcelCell(process(), txtLocation.Text());
    SetPointer(forms::vbHourglass);
    // A false return stops the insert with the dialog still open and nothing added.
    if (!designer::writer::AddMissingKeyFields(process(), ListView2.ListItems(), false,
                                               {TreeView1})) {
      SetPointer(forms::vbDefault);
      return;
    }
    SetPointer(forms::vbHourglass);
  }
  // Passed by reference to every AddFieldToTemplate call; the value left after the loop goes to
  // the workbook's write-flag property.
  bool writeFlag = false;
  const long count = ListView2.ListItems().Count();
  for (long i = 1; i <= count; ++i) {
    auto& row = ListView2.ListItems().Item(i);
    model::ChosenField field;
    field.fieldKey = row.Key();
    field.text = row.Text();
    // Tag holds the Office field name MakeUniqueFieldName gave the row when it was moved.
    field.officeFieldName = platform::automation::CStr(row.Tag());
    // Markers only count in Excel; a Word row always passes an empty string.
    field.markers = excel ? row.SubItems(1) : std::string();
    field.icon = static_cast<int>(row.SmallIcon());
    field.domainType = row.SubItems(2);
    // The hidden decimals column holds text and is converted through a Variant with CLng.
    field.digitsAfter = platform::automation::CLng(platform::automation::Variant(row.SubItems(3)));
    model::AddFieldToTemplate(process(), TreeView1, field, writeFlag);
  }
  SetPointer(forms::vbHourglass);
  if (excel) {
    designer::writer::UpdateWriteFlagProperty(process(), writeFlag);
    // Both properties must be in the workbook: a missing one is an error of the insert.
    auto properties = context.ExcelWorkbook->CustomDocumentProperties();
    properties->Item("UseFromExcel")
        ->SetValue(platform::automation::Variant(context.UseFromClient));
    properties->Item("UseFromQarn")
        ->SetValue(platform::automation::Variant(context.LinkToSendToMenu));
    SetPointer(forms::vbHourglass);
  }
  // Passes the number of chosen rows.
  designer::writer::InsertSelectedFields(process(), ListView2.ListItems().Count());
  SetPointer(forms::vbHourglass);
  erp::Qarn::SaveTemplateStructure(process(), true, true, false);
  SetPointer(forms::vbHourglass);
  if (excel) ResetAddIn(process());
  SetPointer(forms::vbDefault);
  // Find Table searches this dialog's tree, so it is closed before the dialog unloads.
  UnloadFindTable(process());
  Unload();
}

void frmMain::cmdClose_Click() {
  // The add-in reset runs here and once more in Form_Unload.
  ResetAddIn(process());
  Unload();
  // Find Table searches this dialog's tree: it goes with the dialog, except when the window's
  // close box alone closes the dialog.
  UnloadFindTable(process());
}

void frmMain::Form_Unload(bool&) {
  // From now on a field properties dialog works on the field of the document it is opened for.
  process().State<model::DesignerContext>().StartedFromMainForm = false;
  ResetAddIn(process());
}

void frmMain::Form_Terminate() {
  // The process is going anyway: a macro that cannot be run changes nothing of that.
  try {
    ResetAddIn(process());
  } catch (const AutomationError&) {
  }
  // Ending the process here ties the program's run to this form object.
  process().End();
}

// --- The start-up step ------------------------------------------------------------------------

void frmMain::Timer1_Timer() {
  // Disabled before the start-up, so a long or failing start-up is never run a second time.
  Timer1.SetEnabled(false);
  try {
    StartUp();
  } catch (const AutomationError& error) {
    forms::MsgBox(process(), error.description(), forms::vbCritical, Text(kTextCaption));
    SetPointer(forms::vbDefault);
    Unload();
  }
}

// On a failed session check or header read the dialog unloads, and the message comes from the
// failed step. Otherwise the progress bar moves from 5 to 15 and 80, and EndBusy takes it to 100.
void frmMain::StartUp() {
  const auto& context = process().State<model::DesignerContext>();
  const bool excel = context.IsExcel();
  // Opened for an existing workbook the dialog comes without a session check: a process that has
  // no session yet makes it here, and the check's own message says why when it cannot.
  if (!process().State<erp::ErpState>().ErpSession && !erp::DIVereve::EnsureErpSession(process())) {
    SetPointer(forms::vbDefault);
    Unload();
    return;
  }
  // The template model is emptied before the header and template are read into it.
  model::EmptyTemplateModel(process());

  BeginBusy();
  ShowProgress(5);
  SetUpChosenFieldList();
  // In Excel the active cell becomes the insert location before anything is read.
  if (excel) TakeActiveCellAsLocation();

  if (!erp::Qarn::ReadTemplateHeader(process())) {
    // The header read has said why; nothing is left to do here.
    SetPointer(forms::vbDefault);
    Unload();
    return;
  }
  ShowProgress(15);
  // The loader reports its own progress values through this callback.
  erp::Qarn::LoadTemplateForSelection(process(), [this](int value) { ShowProgress(value); });
  ShowProgress(80);
  SetPointer(forms::vbHourglass);

  if (excel) {
    // Into a row group only fields of its own table can go: no new root tables there.
    std::shared_ptr<platform::excel::DefinedName> group;
    // A location inside a row group disables Add Table.
    cmdAdd.SetEnabled(!writer::FindGroupAtLocation(process(), group));
  }
  ShowRootTables(process(), TreeView1);

  // An empty tree closes the progress bar before the modal Add Table dialog; EndBusy still
  // follows.
  if (TreeView1.Nodes().Count() == 0) {
    // A template without tables yet: the designer starts by choosing one.
    EndProgress();
    AddTable();
  } else {
    // Text 124 when one document is made per record, otherwise 125, with %s replaced by the first
    // root's text.
    const long status = context.MultiDocument ? kTextOneDocumentPerRecord : kTextOneDocumentForAll;
    txtStatus.SetText(platform::automation::Replace(Text(status), "%s",
                                                    TreeView1.Nodes().Item(Variant(1L)).Text()));
    ShowFirstUsableRoot();
  }
  EndBusy();
}

// Excel splits the width 75 to 25. For a width of 3870 that gives 2902.5 for the field text and
// 967.5 for Attributes. Word gives the Attributes column width 0.
void frmMain::SetUpChosenFieldList() {
  auto& headers = ListView2.ColumnHeaders();
  const float width = static_cast<float>(ListView2.Width());
  headers.Item(1L).SetText(Text(kTextChosenFields));
  if (process().State<model::DesignerContext>().IsExcel()) {
    headers.Item(1L).SetWidth(width * 0.75f);
    headers.Item(2L).SetText(Text(kTextAttributesColumn));
    headers.Item(2L).SetWidth(width * 0.25f);
    // Several rows can be selected only in Excel, so the attribute boxes can act on more than one
    // field.
    ListView2.SetMultiSelect(true);
  } else {
    headers.Item(1L).SetWidth(width);
    headers.Item(2L).SetWidth(0);
  }
}

void frmMain::TakeActiveCellAsLocation() {
  auto& excel = process().State<model::DesignerContext>().Excel();
  const auto cell = excel.ActiveCell();
  // Sheet name, "!" and the cell's local address. LastLocation keeps this as the value restored
  // when a typed location is refused.
  const std::string location = cell->Worksheet()->Name() + "!" + cell->AddressLocal();
  txtLocation.SetText(location);
  LastLocation = location;
  model::GoToExcelCell(process(), location);
}

void frmMain::ShowFirstUsableRoot() {
  auto& nodes = TreeView1.Nodes();
  Node* first = nullptr;
  if (process().State<model::DesignerContext>().IsExcel()) {
    // The first root that is not grey. When the row group at the location belongs to a table the
    // tree does not show, every root is grey: nothing is selected and no fields are listed.
    const long count = nodes.Count();
    for (long i = 1; i <= count && !first; ++i) {
      Node& node = nodes.Item(Variant(i));
      if (node.Text() != model::kPlaceholderText && !IsGrey(node)) first = &node;
    }
  } else {
    // StartUp calls this only when the tree has nodes, so item 1 exists.
    first = &nodes.Item(Variant(1L));
  }
  if (first) {
    first->SetSelected(true);
    first->SetExpanded(true);
  }
  SetPointer(forms::vbHourglass);
  // The field list starts marked ascending on its first column; the chosen list shows no sort
  // icon.
  ListView1.SetColumnHeaderIcons(&ImageList2);
  ListView2.SetColumnHeaderIcons(&ImageList2);
  ListView1.ColumnHeaders().Item(1L).SetIcon(Variant("Ascending"));
  ListView2.ColumnHeaders().Item(1L).SetIcon(Variant());
}

// --- Busy and done ----------------------------------------------------------------------------

void frmMain::BeginBusy() {
  SetPointer(forms::vbHourglass);
  ctlStatusBar.Panels().Item(kStatusPanel).SetText(Text(kTextBusy));
  // The Progress panel loses its bevel while the bar lies over it; EndProgress restores the inset
  // bevel.
  ctlStatusBar.Panels().Item(kProgressPanel).SetBevel(forms::sbrNoBevel);
  ctlProgressBar.SetVisible(true);
}

void frmMain::ShowProgress(float value) {
  ctlProgressBar.SetValue(value);
}

void frmMain::EndProgress() {
  ctlProgressBar.SetValue(100);
  ctlStatusBar.Panels().Item(kProgressPanel).SetBevel(forms::sbrInset);
  ctlProgressBar.SetVisible(false);
}

void frmMain::EndBusy() {
  EndProgress();
  ctlStatusBar.Panels().Item(kStatusPanel).SetText(Text(kTextDone));
  SetPointer(forms::vbDefault);
}

// The pointer is set for the whole screen, not just this form.
void frmMain::SetPointer(int pointer) {
  forms::ScreenOf(process()).SetMousePointer(pointer);
}

// --- The tree ---------------------------------------------------------------------------------

void frmMain::TreeView1_Expand(Node& node) {
  // A grey root, one whose table differs from the group's, collapses again at once.
  if (IsGrey(node)) {
    node.SetExpanded(false);
    return;
  }
  // Inside a step that already shows progress (the start-up) the expansion is part of that step,
  // and so are its failures.
  if (ctlProgressBar.Visible()) {
    ExpandNode(node, false);
    return;
  }
  // Outside such a step the expansion shows its own busy state and progress, and Guarded handles
  // its errors.
  Guarded([&] { ExpandNode(node, true); });
}

// The steps are: update the Remove Table state, expand on demand, select and show the node, then
// list its fields. With ownStep false no progress or busy text is shown, so the caller's progress
// bar is not reset.
void frmMain::ExpandNode(Node& node, bool ownStep) {
  const auto progress = [&](float value) {
    if (ownStep) ShowProgress(value);
  };
  SetPointer(forms::vbHourglass);
  if (ownStep) BeginBusy();
  progress(5);
  UpdateRemoveTableState(&node);
  progress(10);
  // Expansion fills in the node's children on demand; a table never expanded holds only its
  // placeholder.
  model::ExpandOnDemand(TreeView1, node);
  progress(50);
  node.SetSelected(true);
  if (TreeView1.IsReachable()) TreeView1.SetFocus();
  node.EnsureVisible();
  progress(60);
  model::ListNodeFields(*this, &node);
  progress(100);
  SetPointer(forms::vbDefault);
  if (ownStep) EndBusy();
}

void frmMain::TreeView1_MouseDown(int button, int, float x, float y) {
  // Only a right click opens the tree menu.
  if (button != forms::vbRightButton) return;
  Guarded([&] {
    Node* node = TreeView1.HitTest(x, y);
    // A second hit test 250 twips to the right catches clicks on the indentation.
    if (!node) node = TreeView1.HitTest(x + kHitTestReach, y);
    TreeView1.SetSelectedItem(node);
    UpdateRemoveTableState(node);
    // Expand is enabled only for a node with children, and its caption reads Collapse when the
    // node is open.
    mnuExpand.SetEnabled(node && node->Children() > 0);
    mnuExpand.SetCaption(Text(node && node->Expanded() ? kTextCollapse : kTextExpand));
    // mnuExpand is the popup's default item.
    PopupMenu(mnuTreeview1, 0, static_cast<float>(ctlTreeview.Left()) + x,
              static_cast<float>(ctlTreeview.Top()) + y, &mnuExpand);
  });
}

// A grey table lists no fields; the header then reads "Fields of" and the table's text.
void frmMain::TreeView1_NodeClick(Node* node) {
  SetPointer(forms::vbHourglass);
  UpdateRemoveTableState(node);
  if (node && IsGrey(*node)) {
    ListView1.ListItems().Clear();
    ListView1.ColumnHeaders().Item(1L).SetText(Text(kTextFieldsOf) + " " + node->Text());
  } else {
    // ListNodeFields is given the node even when it is null.
    model::ListNodeFields(*this, node);
  }
  SetPointer(forms::vbDefault);
}

// Clears all bold marks, such as those left by GoToField. Remove Table is enabled only for a root
// other than the first. With no node, the buttons keep their earlier state.
void frmMain::UpdateRemoveTableState(Node* node) {
  auto& nodes = TreeView1.Nodes();
  for (Node* each : nodes.All()) each->SetBold(false);
  if (!node) return;
  // The first root is the template's own table (in Word its main table): it always stays.
  const bool removable = !node->Parent() && node->Key() != nodes.Item(Variant(1L)).Key();
  cmdRemove.SetEnabled(removable);
  mnuRemove.SetEnabled(removable);
}

// A table the model tree still holds mapped fields for is refused with text 127. Any other table
// is dropped from the root tables on offer and from the tree view.
void frmMain::RemoveTable() {
  Node* selected = TreeView1.SelectedItem();
  if (!selected) return;
  auto& tree = process().State<model::Tree>();
  const std::string key = selected->Key();
  if (tree.GetTableNode(key)) {
    forms::MsgBox(process(),
                  platform::automation::Replace(Text(kTextTableInUse), "%s", selected->Text()),
                  forms::vbInformation, Text(kTextCaption));
  } else {
    // Nothing of this table is mapped: it only goes from the tables on offer.
    const std::string tableCode = key.substr(0, key.find('$'));
    if (tree.GetRootNode(tableCode)) tree.RootNodes().Remove(tableCode);
    TreeView1.Nodes().Remove(*selected);
  }
  if (TreeView1.IsReachable()) TreeView1.SetFocus();
  // Refreshes the Remove state and field list for whatever node is selected after the removal.
  TreeView1_NodeClick(TreeView1.SelectedItem());
}

void frmMain::mnuRemove_Click() {
  // Lists the selected node's fields once more after RemoveTable.
  RemoveTable();
  model::ListNodeFields(*this, TreeView1.SelectedItem());
}

void frmMain::mnuExpand_Click() {
  Node* node = TreeView1.SelectedItem();
  if (!node) return;
  // Collapses an open node, and expands a closed one only when it is not grey.
  if (node->Expanded())
    node->SetExpanded(false);
  else if (!IsGrey(*node))
    node->SetExpanded(true);
}

void frmMain::AddTable() {
  SetPointer(forms::vbHourglass);
  // Add Table is modal; afterwards the fields of the then selected node are listed.
  forms::DefaultInstance<frmAdd>(process())->Show(forms::vbModal);
  if (Node* selected = TreeView1.SelectedItem()) model::ListNodeFields(*this, selected);
  SetPointer(forms::vbDefault);
}

void frmMain::cmdHelp_Click() {
  // Help opens by sending the F1 key.
  machine().windows().SendKeys("{F1}");
}

// --- The field lists --------------------------------------------------------------------------

void frmMain::MoveSelectedField() {
  // Makes a chosen row keyed by the field's key. Its text is the field's text and the table's in
  // brackets, such as "Name (Customer)". It copies the hidden columns and stores a unique Office
  // field name in Tag. A failure adds no row, but the field still leaves ListView1.
  auto& fields = ListView1.ListItems();
  if (fields.Count() == 0) return;
  SetPointer(forms::vbHourglass);
  ListItem* field = ListView1.SelectedItem();
  const std::string key = field ? field->Key() : std::string();
  try {
    Node* table = TreeView1.SelectedItem();
    // Raising here jumps to the catch, so no row is added.
    if (!field || !table)
      platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
    auto& chosen = ListView2.ListItems();
    ListItem& row = chosen.Add(std::nullopt, key, field->Text() + " (" + table->Text() + ")",
                               field->Icon(), field->SmallIcon());
    row.SetSubItems(2, field->SubItems(1));
    row.SetSubItems(3, field->SubItems(2));
    // MakeUniqueFieldName sees the chosen list with the new row already in it.
    row.SetTag(Variant(writer::MakeUniqueFieldName(process(), chosen, key, row.Text())));
    cmdClearAll.SetEnabled(true);
    cmdInsert.SetEnabled(true);
  } catch (const AutomationError&) {
    // The field still leaves the field list, so the designer is not offered it twice.
  }
  try {
    if (field) fields.Remove(*field);
    ListView1.Arrange();
    // The row after the moved one is next: repeated moves walk down the list.
    if (fields.Count() > 0)
      if (ListItem* next = ListView1.SelectedItem()) next->SetSelected(true);
  } catch (const AutomationError&) {
  }
  SetPointer(forms::vbDefault);
}

void frmMain::SelectAll() {
  const long count = ListView1.ListItems().Count();
  // The bound is read once: 3 fields give 3 moves. The loop ends even when a move removes nothing.
  for (long i = 0; i < count; ++i) {
    MoveSelectedField();
    FocusIfReachable(ListView1);
  }
}

// Removes every selected chosen row; without a selection it removes the focused one. Each step
// runs on after a failure of its own.
void frmMain::Unselect() {
  auto& chosen = ListView2.ListItems();
  bool anySelected = false;
  try {
    // i advances only past a kept row, since a removal moves the next row to index i. With rows 1
    // and 2 of 3 selected, both go at i=1, then row 3 is kept and the loop ends.
    for (long i = 1; i <= chosen.Count();) {
      ListItem& row = chosen.Item(Variant(i));
      if (row.Selected()) {
        chosen.Remove(row);
        anySelected = true;
      } else {
        ++i;
      }
    }
  } catch (const AutomationError&) {
  }
  try {
    if (!anySelected)
      if (ListItem* focused = ListView2.SelectedItem()) chosen.Remove(*focused);
  } catch (const AutomationError&) {
  }
  try {
    // Removed fields of the table shown reappear in the field list.
    model::ListNodeFields(*this, TreeView1.SelectedItem());
  } catch (const AutomationError&) {
  }
  try {
    // Buttons follow what is left in both lists.
    const bool rows = chosen.Count() > 0;
    cmdUnselect.SetEnabled(rows);
    cmdClearAll.SetEnabled(rows);
    cmdInsert.SetEnabled(rows);
    cmdSelectAll.SetEnabled(ListView1.ListItems().Count() > 0);
    FocusIfReachable(ListView2);
  } catch (const AutomationError&) {
  }
}

// Empties the chosen list and disables the attribute boxes and chosen-field buttons. It then runs
// the expand handler on the selected table, which lists its fields again, so the removed ones
// reappear.
void frmMain::ClearAll() {
  ListView2.ListItems().Clear();
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &optGroup, &optWrite, &cmdUnselect, &cmdClearAll, &cmdInsert})
    control->SetEnabled(false);
  if (Node* selected = TreeView1.SelectedItem()) TreeView1_Expand(*selected);
}

// Adds or removes the box's marker on each selected chosen row. Any value other than ticked, grey
// included, removes it.
void frmMain::ApplyAttribute(forms::CheckBox& box, long markerText) {
  if (syncingAttributes_) return;
  const std::string marker = Text(markerText);
  for (ListItem* row : ListView2.ListItems().All()) {
    if (!row->Selected()) continue;
    std::string markers = row->SubItems(1);
    if (box.Value() == forms::vbChecked) {
      // An empty marker text changes nothing, and HasMarker keeps a marker from being added twice.
      if (marker.empty() || common::HasMarker(markers, marker)) continue;
      // Write goes in front, Group by at the end; readers look for the markers anywhere.
      markers = markerText == kTextWriteMarker ? marker + markers : markers + marker;
    } else if (!marker.empty()) {
      // Replace takes out every occurrence of the marker.
      markers = platform::automation::Replace(markers, marker, "");
    }
    row->SetSubItems(1, markers);
  }
  // Focus goes back to the chosen list only from an enabled box.
  if (box.Enabled()) FocusIfReachable(ListView2);
}

// Works only for Excel and a non-empty chosen list. For 3 selected rows, 2 with Write, Write shows
// grey; 0 gives clear and 3 gives ticked. The catch clears the guard before rethrowing, so a
// failure cannot leave the boxes inert.
void frmMain::SyncAttributes(ListItem* clicked) {
  if (!process().State<model::DesignerContext>().IsExcel()) return;
  if (ListView2.ListItems().Count() == 0) return;
  syncingAttributes_ = true;
  try {
    // Each box shows whether all (ticked), none (clear) or only some (grey) of the selected
    // chosen fields have its attribute; without a selection the clicked field alone decides.
    const std::string writeMarker = Text(kTextWriteMarker);
    const std::string groupMarker = Text(kTextGroupMarker);
    long selected = 0, withWrite = 0, withGroup = 0;
    for (ListItem* row : ListView2.ListItems().All()) {
      if (!row->Selected()) continue;
      ++selected;
      withWrite += common::HasMarker(row->SubItems(1), writeMarker) ? 1 : 0;
      withGroup += common::HasMarker(row->SubItems(1), groupMarker) ? 1 : 0;
    }
    const auto state = [selected](long with) {
      return with == 0 ? forms::vbUnchecked
                       : (with == selected ? forms::vbChecked : forms::vbGrayed);
    };
    if (selected > 0) {
      optWrite.SetValue(state(withWrite));
      optGroup.SetValue(state(withGroup));
    } else if (clicked) {
      optWrite.SetValue(common::HasMarker(clicked->SubItems(1), writeMarker) ? forms::vbChecked
                                                                             : forms::vbUnchecked);
      optGroup.SetValue(common::HasMarker(clicked->SubItems(1), groupMarker) ? forms::vbChecked
                                                                             : forms::vbUnchecked);
    }
  } catch (...) {
    syncingAttributes_ = false;
    throw;
  }
  syncingAttributes_ = false;
}

// True when another selected row has a different text. Selected rows that share the focused row's
// text count as one field.
bool frmMain::OtherSelectedTextDiffers(const ListItem& focused) {
  for (ListItem* row : ListView2.ListItems().All())
    if (row != &focused && row->Selected() && row->Text() != focused.Text()) return true;
  return false;
}

void frmMain::ListView1_GotFocus() {
  const bool rows = ListView1.ListItems().Count() > 0;
  cmdSelect.SetEnabled(rows);
  cmdSelectAll.SetEnabled(rows);
}

void frmMain::ListView2_GotFocus() {
  // Unselect is enabled whenever the chosen list has rows.
  cmdUnselect.SetEnabled(ListView2.ListItems().Count() > 0);
  // Read afresh each time: the installation may forbid writing back to the ERP.
  if (common::ReadInstallationValue(machine()) != common::kInstallationNoWriteBack)
    optWrite.SetEnabled(true);
  // Group by is enabled whatever the installation value.
  optGroup.SetEnabled(true);
  // The boxes then show the state of the current selection.
  SyncAttributes(ListView2.SelectedItem());
}

// Enter or Space on a mixed selection unselects it; on one field it goes to that field in the
// tree.
void frmMain::ListView2_KeyPress(int& keyAscii) {
  if (keyAscii != kKeyEnter && keyAscii != kKeySpace) return;
  ListItem* focused = ListView2.SelectedItem();
  if (ListView2.ListItems().Count() == 0 || !focused) return;
  if (OtherSelectedTextDiffers(*focused))
    Unselect();
  else
    GoToField();
}

// Marks in bold each table on the key's path to the focused chosen field, then selects the last
// one. Each prefix up to a "|" that is not the key's last character is a table key. "T$ 1|R|F"
// gives "T$ 1|" and "T$ 1|R|".
void frmMain::GoToField() {
  ListItem* focused = ListView2.SelectedItem();
  if (!focused) return;
  auto& nodes = TreeView1.Nodes();
  for (Node* node : nodes.All()) node->SetBold(false);
  // Every key ending in "|" before the field's own segment is a table on the way to the field.
  const std::string& key = focused->Key();
  Node* table = nullptr;
  for (std::size_t end = key.find('|'); end != std::string::npos && end + 1 < key.size();
       end = key.find('|', end + 1)) {
    // table holds only the last prefix's node. If that one is missing, nothing is selected, though
    // earlier tables stay bold.
    table = nodes.Find(key.substr(0, end + 1));
    if (table) table->SetBold(true);
  }
  // A table taken from the tree (Remove Table) leaves nothing to show.
  if (!table) return;
  table->SetBold(false);
  table->SetSelected(true);
  FocusIfReachable(TreeView1);
  table->EnsureVisible();
}

// Each click flips the list's sort order and marks the clicked header. In Excel both visible
// chosen-list headers are cleared first. Only ListView2 sorts on the clicked column: Attributes,
// with index 2, gives sort key 1.
void frmMain::SortOnColumn(forms::ListView& list, forms::ColumnHeader& header) {
  if (&list == &ListView2 && process().State<model::DesignerContext>().IsExcel()) {
    list.ColumnHeaders().Item(1L).SetIcon(Variant());
    list.ColumnHeaders().Item(2L).SetIcon(Variant());
  }
  const int order =
      list.SortOrder() == forms::lvwAscending ? forms::lvwDescending : forms::lvwAscending;
  list.SetSortOrder(order);
  header.SetIcon(Variant(order == forms::lvwDescending ? "Descending" : "Ascending"));
  if (&list == &ListView2) list.SetSortKey(static_cast<int>(header.Index()) - 1);
  list.SetSorted(true);
}

void frmMain::ListView1_MouseDown(int button, int, float x, float y) {
  // A right click on a row of the field list selects it and opens a menu with Select as the
  // default item.
  if (button != forms::vbRightButton || ListView1.ListItems().Count() == 0) return;
  ListItem* item = ListView1.HitTest(x, y);
  if (!item) return;
  ListView1.SetSelectedItem(item);
  PopupMenu(mnuListview1, 0, static_cast<float>(ListView1.Left() + ctlSelected.Left()) + x,
            static_cast<float>(ListView1.Top() + ctlSelected.Top()) + y, &mnuSelect);
}

void frmMain::ListView2_MouseDown(int button, int, float x, float y) {
  if (button != forms::vbRightButton) return;
  ListItem* item = ListView2.HitTest(x, y);
  if (!item) return;
  ListView2.SetSelectedItem(item);
  // Go to and Properties are for one field; a selection of different fields can only go.
  const bool one = !OtherSelectedTextDiffers(*item);
  mnuPath.SetEnabled(one);
  mnuProperties.SetEnabled(one);
  PopupMenu(mnuListview2, 0, static_cast<float>(ListView2.Left() + ctlSelected.Left()) + x,
            static_cast<float>(ListView2.Top() + ctlSelected.Top()) + y,
            one ? &mnuPath : &mnuUnselect);
}

void frmMain::ShowProperties() {
  switch (process().State<model::DesignerContext>().HostKind) {
    case model::kWord:
      // Both properties dialogs are modal and work on the focused chosen field.
      forms::DefaultInstance<frmWordFieldTree>(process())->Show(forms::vbModal);
      break;
    case model::kExcel:
      forms::DefaultInstance<frmExcelFieldTree>(process())->Show(forms::vbModal);
      break;
  }
}

void frmMain::ShowFilter() {
  forms::DefaultInstance<filter::frmFilterData>(process())->Show(forms::vbModal);
}

void frmMain::FindTable() {
  // Modeless; Find Table searches this form's "TreeView1" through MainForm.
  auto find = forms::DefaultInstance<frmFind>(process());
  find->MainForm = std::static_pointer_cast<forms::Form>(shared_from_this());
  find->Show();
}

// --- The insert location ----------------------------------------------------------------------

void frmMain::txtLocation_Validate(bool& cancel) {
  // groupTable refers to WriterState, so changes made by the calls below show through it; previous
  // keeps the value to restore. The handler checks the location, asks before dropping chosen
  // fields of other tables, recolours the roots, sets the buttons and shows a usable table.
  auto& groupTable = process().State<writer::WriterState>().GroupTable;
  const std::string previous = groupTable;
  // Not a cell of this workbook: the former location stays.
  if (!writer::GoToTypedLocation(process(), txtLocation, LastLocation, Text(kTextCaption))) {
    cancel = true;
    return;
  }
  std::shared_ptr<platform::excel::DefinedName> group;
  const bool inGroup = writer::FindGroupAtLocation(process(), group);

  // A group that belongs to no table keeps every chosen field.
  if (inGroup && !groupTable.empty() && groupTable != previous) {
    std::vector<ListItem*> others;
    std::vector<std::string> labels;
    for (ListItem* row : ListView2.ListItems().All()) {
      // A row whose first 8 key characters equal the group's table code is kept.
      if (row->Key().substr(0, kTableCodeLength) == groupTable) continue;
      labels.push_back(row->Text());
      others.push_back(row);
    }
    if (!others.empty()) {
      // The dialog takes focus first so the question opens over it.
      if (Visible()) SetFocus();
      if (forms::MsgBox(process(), writer::OtherTablesQuestion(process(), groupTable, labels),
                        forms::vbYesNo | forms::vbExclamation, Text(kTextCaption)) == forms::vbNo) {
        cancel = true;
        groupTable = previous;
        txtLocation.SetText(LastLocation);
        return;
      }
      for (ListItem* row : others) ListView2.ListItems().Remove(*row);
    }
  }

  // Filled with the key of the first root that is not grey, or left empty when every root is grey.
  std::string firstUsableRoot;
  ColourRoots(firstUsableRoot);
  if (ListView2.ListItems().Count() == 0) {
    cmdUnselect.SetEnabled(false);
    cmdClearAll.SetEnabled(false);
    cmdInsert.SetEnabled(false);
  } else {
    cmdClearAll.SetEnabled(true);
    cmdInsert.SetEnabled(true);
  }
  Node* show = TreeView1.SelectedItem();
  // With first usable root "ABCDEFGH$ 1|", a selected node keyed "ABCDEFGH$ 1|R|" stays selected,
  // since its first 12 characters match. Any other selection moves to that root.
  if (!firstUsableRoot.empty() && inGroup &&
      !(show && show->Key().substr(0, kRootKeyLength) == firstUsableRoot)) {
    show = &TreeView1.Nodes().Item(Variant(firstUsableRoot));
    show->SetSelected(true);
  }
  TreeView1_NodeClick(show);
  LastLocation = txtLocation.Text();
}

// A root of the model whose tree node exists turns grey and collapsed when a group table is set
// and differs from the root's table. Otherwise it gets the normal text colour, and the first such
// root's key is returned.
void frmMain::ColourRoots(std::string& firstUsableRoot) {
  const std::string& groupTable = process().State<writer::WriterState>().GroupTable;
  for (const auto& root : process().State<model::Tree>().RootNodes()) {
    const std::string key = root->QarnTable + "$ 1|";
    Node* node = TreeView1.Nodes().Find(key);
    if (!node) continue;
    if (!groupTable.empty() && groupTable != root->QarnTable) {
      node->SetForeColor(forms::vbButtonFace);
      node->SetExpanded(false);
    } else {
      node->SetForeColor(forms::vbWindowText);
      if (firstUsableRoot.empty()) firstUsableRoot = key;
    }
  }
}

// A picked cell is checked like a typed one; a refusal restores the former location, and the
// cancel flag is not used.
void frmMain::cmdCellSelect_Click() {
  txtLocation.SetText(writer::PickCell(process(), *this, txtLocation.Text()));
  bool cancel = false;
  txtLocation_Validate(cancel);
  FocusIfReachable(TreeView1);
}

std::string frmMain::Text(long number) const {
  // Texts come from the resource strings for the process's language.
  return common::GetResourceString(process(), number);
}

}  // namespace designer::select
