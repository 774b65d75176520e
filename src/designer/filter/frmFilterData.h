// The filter editor ("Filter on Qarn Fields"): the record filters of a template's mapped fields.
// On the left the field tree trvFilterData (the template's tables and fields, a field with filters
// and its ancestors in bold); on the right, inside frameFilter, the condition rows of the field
// shown: row i is element i of eight control families, an operator, a value source (Excel
// only), four value controls sharing one place, and the joiner ctlConjunctor (the Conjunctor
// control, reached late bound by dispatch id) that says how row i + 1 joins row i.
//
// Opened modeless by FilterQarnData of both public classes for TemplateName and OfficeReference
// (a Word field, an Excel cell reference). Its load sets texts, help context and the layout of the
// host: in Word the value-source column is taken out and the dialog is 1320 twips narrower; rows
// made later copy row 0 and so keep that layout. Timer1's first event is the start-up: it empties
// the model, the staging arrays and the per-field state (every opening starts afresh), reads the
// template header (its refusal closes the dialog, the header read having said why), loads the
// template (Excel: all of it; Word: the field's group with that field and every filter), fills
// the tree and selects the field it was opened for. An error up to the tree closes the dialog
// with one box under the caption (text 164). Until the start-up has finished the tree, the rows
// and OK take no input; Cancel and the close box work.
//
// OK (frmFilterDataSave.cpp) writes the rows' filters into the model and stores the template's
// filters in the ERP: it reads what the ERP stores, deletes it and writes the model's filters
// followed by the stored rows of every field whose filters this opening did not hold (a field not
// in the tree, or one whose stored filters the start-up did not read and the user did not edit),
// so no way through the editor loses a filter it did not show. It stores under the template the
// start-up loaded. A failed read, deletion or write keeps the dialog open with its rows, so a
// second OK stores again; only stored filters release the reference cells rows 0 to 2 no longer
// show and no filter still names. When the start-up could not read the template's tables (the
// tree is empty), OK closes as Cancel does: it shows nothing it could store, and deletes nothing.
//
// Reading the caption loads the dialog (the public classes title their errors with it). In Excel
// OK and Cancel run the add-in macro ResetMWBStartedProperties before they unload, the unload runs
// it again, and the end of the form object once more; a run that fails is passed over and the
// dialog closes all the same. Nothing here ends the process.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "designer/filter/FieldKeyed.h"
#include "erp/QarnMapping.h"
#include "erp/StoredFilterRow.h"
#include "model/Nodes.h"
#include "platform/forms/Forms.h"

namespace designer::filter {

// A field's working filters: the model's own collection object, or null while it has none.
using FilterCollection = std::shared_ptr<model::NodeCollection<model::PropertyFilter>>;

class frmFilterData : public platform::forms::Form {
 public:
  explicit frmFilterData(platform::system::Process& process);

  platform::forms::Label& Label2 = Add<platform::forms::Label>("Label2");
  platform::forms::TreeView& trvFilterData = Add<platform::forms::TreeView>("trvFilterData");
  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::Frame& frameFilter = Add<platform::forms::Frame>("frameFilter");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");
  platform::forms::Frame& Frame1 = Add<platform::forms::Frame>("Frame1");
  platform::forms::StatusBar& ctlStatusBar = Add<platform::forms::StatusBar>("ctlStatusBar");
  platform::forms::ProgressBar& ctlProgressBar =
      Add<platform::forms::ProgressBar>("ctlProgressBar");
  platform::forms::Timer& Timer1 = Add<platform::forms::Timer>("Timer1");
  platform::forms::ImageList& imgFilterData = Add<platform::forms::ImageList>("imgFilterData");

  // The condition rows' families (element 0 from the design, the others made by AddConditionRow).
  platform::forms::ControlArray<platform::forms::ComboBox> ctlConstraint{*this, "ctlConstraint"};
  platform::forms::ControlArray<platform::forms::ComboBox> ctlFilterType{*this, "ctlFilterType"};
  platform::forms::ControlArray<platform::forms::ComboBox> ctlField{*this, "ctlField"};
  platform::forms::ControlArray<platform::forms::ComboBox> ctlFieldEnum{*this, "ctlFieldEnum"};
  platform::forms::ControlArray<platform::forms::DTPicker> ctlDTPicker{*this, "ctlDTPicker"};
  platform::forms::ControlArray<platform::forms::TextBox> txtLocation{*this, "txtLocation"};
  platform::forms::ControlArray<platform::forms::CommandButton> cmdCellSelect{*this,
                                                                              "cmdCellSelect"};
  platform::forms::ControlArray<platform::forms::ObjectControl> ctlConjunctor{*this,
                                                                              "ctlConjunctor"};

  // --- State shared by the editor's parts, keyed by the tree's field keys ----------------------
  // Every field's working filters (the model's own collection, not a copy; null without filters).
  FieldKeyed<FilterCollection> ConstraintCollections;
  FieldKeyed<std::string> ErpFieldNames;  // the field's ERP column
  // The field's ERP domain; QarnType "" until it has been read.
  FieldKeyed<std::shared_ptr<model::FilterNode>> FilterNodes;
  // The loaded filters that take their value from a cell: the reference cell's Name (the filter
  // text before its first "|") to the Office field name of the field owning the filter. A cell
  // that two filters name belongs to the first.
  std::map<std::string, std::string> FilterCellFields;
  std::shared_ptr<model::FilterNode> CurrentFilterNode;  // the field shown in the rows
  bool RowsReady = false;      // the rows show a field's filters and may change them
  long LastRowIndex = 0;       // rows run from 0 to here; 2 or more after the start-up
  std::string DateFormat;      // the user's short date pattern
  std::string DateTimeFormat;  // DateFormat, a blank and the user's time pattern
  std::int32_t LastLongValue = 0;
  double LastDoubleValue = 0;
  std::string LastTextValue;
  std::array<std::string, 3> LoadedReferences;   // rows 0 to 2: the reference cell last loaded
  std::array<std::string, 3> CurrentReferences;  // rows 0 to 2: the reference cell at OK

  // --- The field tree ----------------------------------------------------------------------------
  // Fills the tree from the model: the roots in model order, each with its subtree.
  void FillTree();
  // Adds the fields of the table occurrence under tree node myParentIndex, then its child
  // occurrences each followed by its own subtree; counts the fields added in
  // myNumberOfPropertiesAdded and moves the progress bar from 50 towards 90 with them.
  void ExpandTree(model::TableNode& myTableNode, long myParentIndex,
                  long& myNumberOfPropertiesAdded);
  // Bold: the node and its ancestors up to the first one bold already. Not bold: the node, then
  // each ancestor that has no bold child left.
  void MarkNodeFiltered(platform::forms::Node& node, bool bold);
  // Reads the ERP domain of the field selected in the tree into its FilterNodes entry. A domain
  // of type "text" sets only QarnType; a failed read (shown by the read) leaves QarnType "", so
  // the next selection reads it again.
  void LoadFieldData();

  // --- The condition rows ------------------------------------------------------------------------
  // Row LastRowIndex + 1, 750 twips below the last one and 8 further in the tab order, hidden,
  // its enumeration list from the current field's enumeration texts; its other lists empty.
  void AddConditionRow();
  // Destroys the last row while more than three are left; the field's filters stay.
  void RemoveConditionRow();
  // The operator list (entries 0 to 6, then by the current field's type: "long" 7 to 9, "enum"
  // nothing, others 7 and 8; no current field 7 to 9) and the value-source list of a new row.
  void FillConditionLists(long row);
  // Shows or hides one row control by its family, the current field's type and the row's value
  // source.
  void ChangeObjectPosition(platform::forms::Control& aObject, long& counter);
  // ChangeObjectPosition on every row's controls, but never on the last row's joiner, and on the
  // value-source lists only in Excel.
  void UpdateRowVisibility();

  // --- Filter texts and reference cells (FilterTexts.h, ReferenceCells.h) ------------------------
  // A new filter of one row: the operator code as given (the caller adds 9 for a cell value), the
  // value text cut before its "|", for value source 1 the reference cell marked and named, else
  // the fixed value's text by the current field's type; And 1, Or 2.
  std::shared_ptr<model::PropertyFilter> BuildPropertyFilter(std::int32_t operatorCode,
                                                             bool joinWithAnd,
                                                             const std::string& valueText,
                                                             std::int32_t valueSource);
  // The current field's check of a typed value; a refusal beeps and puts the last accepted value
  // of the type into `value`.
  bool CheckFieldValue(std::string& value);
  // The box saying that "|" cannot be used in a filter value (text 1130 naming the value, under
  // the dialog's caption text 164).
  void ShowFilterSeparatorRefused(const std::string& value);
  // The list position of an enumeration constant of the current field; -1 for none.
  long FindEnumerateIndex(std::int32_t constant);
  // Whether a reference names a cell of an existing worksheet of the active workbook.
  bool IsValidCellReference(const std::string& reference);
  // At OK, for one of rows 0 to 2: a reference cell the row was loaded with and no longer shows
  // goes back to an ordinary cell, unless a filter of the model or a stored row OK kept still
  // names it. A cell that lost its filter Name is left as it is; a missing sheet raises.
  void ReleaseReferenceCell(const std::array<std::string, 3>& loaded,
                            const std::array<std::string, 3>& current, int row);

  // --- Saving and closing (frmFilterDataSave.cpp) ------------------------------------------------
  // Every field of the model gets its working collection back (null when it has none).
  void FillConstraints();
  // The child occurrences first, deepest first, then the table's own fields; errors are skipped.
  void ExpandConstraints(model::TableNode& myTableNode);
  // OK stores nothing while a typed value that decides its row holds "|": the box says so and
  // that typed-value box gets the focus.
  void cmdOK_Click();
  bool TypedValuesStorable();
  void cmdCancel_Click();
  void cmdHelp_Click();

  // --- Loading a field into the rows -------------------------------------------------------------
  // A field node: its domain read when not yet read, max(filters, 3) rows with lists for its type,
  // filter k + 1 in row k with the joiner before it, the other rows emptied; a table node or a
  // "text" field: three empty, closed rows (a "text" field says so in the frame's caption). The
  // progress bar is the load's only when it finds it hidden. Ends with RowsReady True.
  void trvFilterData_NodeClick(platform::forms::Node& node);

  // --- Editing a condition: the row handlers, each taking the row -----------------------------
  // Row i's filter is the one the row keeps (none while it is incomplete); the selected field's
  // working collection always holds the rows' filters in row order, so releasing a row never
  // moves another row's filter onto it. While RowsReady is False they set the controls only.
  void ctlConstraint_Click(int index);
  void ctlFilterType_Click(int index);
  void ctlField_Change(int index);
  void ctlField_GotFocus(int index);
  // A typed character that would give the box a value the field refuses is refused at the key,
  // with a beep: the text and its selection stay as they were, so the next key replaces the
  // selection as the user expects (never appended to a value put back in silence).
  void ctlField_KeyPress(int index, int& keyAscii);
  // A typed value holding "|" cannot be stored as typed (the stored filter text ends a value at
  // its first "|"): leaving the box is refused with a box saying so.
  void ctlField_Validate(int index, bool& cancel);
  void ctlFieldEnum_Click(int index);
  void ctlDTPicker_Change(int index);
  void txtLocation_Change(int index);
  void cmdCellSelect_Click(int index);
  // The joiner rule: And or Or on the last row adds a row; the next row's operator list opens
  // while a joiner choice or an operator is there, and the next row is built again.
  void ctlConjunctor_Click(int index);

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  void DesignRowZero();
  void TakeOutValueSource();
  void ReadDateFormats();
  void Timer1_Timer();
  void WireRowHandlers();
  // Steps 2 to 10 of the start-up; false when the dialog closed on the way.
  bool LoadTemplateIntoTree();
  // Lets the message loop run; false when the dialog was closed meanwhile.
  bool Yield();
  void SelectStartUpField();
  void FinishStartUp();
  void AcceptInput(bool accept);
  void ShowProgress(float value);
  void StartAfresh();
  // CurrentFilterNode, used as an object variable is: 91 while there is none.
  model::FilterNode& CurrentField() const;
  // In Excel: the add-in macro.
  void ResetAddIn();
  // The same, a failing run passed over.
  void ResetAddInPassingOver();

  // OK's steps.
  // The stored rows read, deleted and written again with the model's filters; false (the dialog
  // stays open) when one of them failed.
  bool StoreFilters();
  // The (group id, sequence) of every field whose filters the editor holds.
  std::set<std::pair<std::int32_t, std::int32_t>> HeldFields() const;
  void CheckFilterCount(std::size_t kept) const;
  bool NamedByAFilter(const std::string& name) const;
  void ReleaseUnusedCells();

  // The field load's steps.
  void ShapeRows(long wanted, bool owned);
  void FitListsToType(const std::string& type, bool owned);
  void FillRows(const FilterCollection& filters, long count, long wanted, bool owned);
  void FillRow(int row, model::PropertyFilter& filter, const std::string& type);
  void EmptyRows(bool owned);
  // The operator's choice, its handler run even when the choice stands already.
  void ChooseOperator(int row, int code);
  void ShowFixedValue(int row, model::PropertyFilter& filter, const std::string& type);
  void ShowReferenceCell(int row, const model::PropertyFilter& filter);

  // The row handlers' shared steps.
  void TakeOperatorAway(int row, const std::string& type);
  void ChooseEnumOperator(int row);
  void ChooseDateOperator(int row, int code);
  void ChooseTypedOperator(int row, int code);
  // The value source open, "Fixed Value" when none was chosen, and the reference box and pick
  // button usable again (an operator 9 had disabled them).
  void OpenValueSource(int row);
  int OperatorOf(int row) const;
  bool KeepsFilter(int row) const;
  int ValueSourceOf(int row) const;
  // Whether this value control decides the row's filter: the reference box with "Cell Value",
  // the others without; a row without operator is released by every one.
  bool Decides(int row, bool referenceBox) const;
  std::int32_t FilterTypeOf(int row) const;
  bool JoinsWithAnd(int row);
  std::string SelectedKey() const;
  // The current field's enumeration items; 91 when it has none.
  platform::automation::Collection& Enumerates() const;
  FilterCollection TakeFieldCollection();
  // The row complete: its joiner enabled and, while RowsReady, its filter built anew.
  void RebuildRow(int row, const std::string& valueText, std::int32_t valueSource);
  // The row incomplete: its joiner cleared and disabled, the next row's lists by its operator
  // and, while RowsReady, its filter gone.
  void ReleaseRow(int row);
  void ClearJoiner(int row);
  void OpenOrCloseNextRow(int row);
  // Row `row` keeps `filter` (or none); the field's collection becomes the rows' filters.
  void PutRowFilter(int row, std::shared_ptr<model::PropertyFilter> filter,
                    model::NodeCollection<model::PropertyFilter>& field);
  void PutJoiner(int row, long dispatchId, bool value);
  bool JoinerChoice(int row, long dispatchId);

  // The filter each row keeps, by row.
  std::vector<std::shared_ptr<model::PropertyFilter>> rowFilters_;
  // What this opening loaded: the template, and which of its stored filters the start-up read.
  std::string loadedTemplate_;
  erp::Qarn::FilterRead startUpFilters_;
  // The fields whose filters the user changed in this opening.
  FieldKeyed<bool> editedFields_;
  // The stored rows of the fields the editor does not hold, as the last OK sent them again; while
  // keptRowsLost_ is set its deletion went through and its write did not, so the ERP lacks them.
  std::vector<erp::StoredFilterRow> keptRows_;
  bool keptRowsLost_ = false;
};

}  // namespace designer::filter
