// The filter editor's row handlers: the operator list, the value source, the four value controls,
// the pick button and the joiner below a row. Each keeps the row's controls in step with its
// operator and value source and, while RowsReady, the filter the row keeps in the selected
// field's working collection. Only the value control that the value source shows decides the
// row's filter: the reference box with "Cell Value", the typed box, picker or enumeration list
// otherwise; operators 7 and 8 keep a fixed-value filter. No handler shows a message, except the
// pick button when the add-in cannot pick a cell; a step that fails is passed over.
#include <string>

#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "control/UserControl1.h"
#include "designer/filter/ConditionRow.h"
#include "designer/filter/FilterTexts.h"
#include "designer/filter/frmFilterData.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/ResumeNext.h"
#include "platform/system/Beep.h"
#include "platform/system/Clock.h"
#include "platform/system/Locale.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::filter {

namespace forms = platform::forms;
namespace dispid = control::dispid;
using platform::automation::AutomationError;
using platform::automation::ResumeNext;
using platform::automation::Variant;

namespace {

// Resource text shown as the caption of the message box that cmdCellSelect_Click raises when the
// add-in cannot pick a cell.
constexpr long kTextCaption = 164;

// Value source that RebuildRow hands to BuildPropertyFilter for a value taken from the typed box,
// the picker or the enumeration list.
constexpr std::int32_t kFixedSource = 0;
// Keys below the blank type no character (Backspace, Enter ...).
constexpr int kFirstTypedCharacter = 32;
// Value source that RebuildRow hands to BuildPropertyFilter for a value taken from the reference
// box.
constexpr std::int32_t kCellSource = 1;

// Sets a box's text, which runs its Change handler when the text changes; when it does not, runs
// the handler itself, so the row is always brought up to date.
template <class Box, class Handler>
void SetTextOrRun(Box& box, const std::string& text, Handler handler) {
  if (box.Text() == text)
    handler();
  else
    box.SetText(text);
}

}  // namespace

// Each control array calls its lambda once per member with that member's row index; the handlers
// capture the index, so one handler serves every row.
void frmFilterData::WireRowHandlers() {
  ctlConstraint.Wire(
      [this](forms::ComboBox& list, int i) { list.Click = [this, i] { ctlConstraint_Click(i); }; });
  ctlFilterType.Wire(
      [this](forms::ComboBox& list, int i) { list.Click = [this, i] { ctlFilterType_Click(i); }; });
  // The typed box takes four events: Change rebuilds the row, GotFocus records the last accepted
  // numbers, KeyPress checks each key before it lands, and Validate refuses a filter separator.
  ctlField.Wire([this](forms::ComboBox& box, int i) {
    box.Change = [this, i] { ctlField_Change(i); };
    box.GotFocus = [this, i] { ctlField_GotFocus(i); };
    box.KeyPress = [this, i](int& keyAscii) { ctlField_KeyPress(i, keyAscii); };
    box.Validate = [this, i](bool& cancel) { ctlField_Validate(i, cancel); };
  });
  ctlFieldEnum.Wire(
      [this](forms::ComboBox& list, int i) { list.Click = [this, i] { ctlFieldEnum_Click(i); }; });
  ctlDTPicker.Wire([this](forms::DTPicker& picker, int i) {
    picker.Change = [this, i] { ctlDTPicker_Change(i); };
  });
  txtLocation.Wire(
      [this](forms::TextBox& box, int i) { box.Change = [this, i] { txtLocation_Change(i); }; });
  cmdCellSelect.Wire([this](forms::CommandButton& button, int i) {
    button.Click = [this, i] { cmdCellSelect_Click(i); };
  });
  ctlConjunctor.Wire([this](forms::ObjectControl& joiner, int i) {
    joiner.Click = [this, i] { ctlConjunctor_Click(i); };
  });
}

// --- The operator list -------------------------------------------------------------------------

void frmFilterData::ctlConstraint_Click(int index) {
  // The operator is the position of the chosen entry in the row's operator list; the selected
  // field's type then picks which value control the operator governs.
  const int code = OperatorOf(index);
  // With no selected node the type is empty and the row is handled as a typed value.
  const std::string type = CurrentFilterNode ? CurrentFilterNode->QarnType : std::string();
  if (code <= kNoOperator)
    TakeOperatorAway(index, type);
  else if (type == "enum")
    ChooseEnumOperator(index);
  else if (IsDateType(type))
    ChooseDateOperator(index, code);
  else
    ChooseTypedOperator(index, code);
}

// Without operator every value control finds the row incomplete, so the row ends released.
void frmFilterData::TakeOperatorAway(int row, const std::string& type) {
  // The row loses its value source first, so the handlers run below find no cell source and
  // release the row.
  auto& source = ctlFilterType(row);
  source.SetListIndex(kNoValueSource);
  CloseBox(source);
  if (type == "enum") {
    auto& list = ctlFieldEnum(row);
    CloseBox(list);
    // A list with no selection raises no Click when cleared again, so the handler runs directly
    // and the row is released in both branches.
    if (list.ListIndex() == -1)
      ctlFieldEnum_Click(row);
    else
      list.SetListIndex(-1);
  } else if (IsDateType(type)) {
    // For a date the picker is disabled, the typed box is shown in its place, and the picker
    // returns to the current time.
    ctlDTPicker(row).SetEnabled(false);
    ctlField(row).SetVisible(true);
    ctlDTPicker(row).SetValue(process().machine().clock().Now());
  } else {
    CloseBox(ctlField(row));
    SetTextOrRun(ctlField(row), "", [&] { ctlField_Change(row); });
  }
  // The reference box is emptied too, so a row that took its value from a cell is released as
  // well.
  SetTextOrRun(txtLocation(row), "", [&] { txtLocation_Change(row); });
}

void frmFilterData::ChooseEnumOperator(int row) {
  // OpenValueSource comes first, so a row without a source gets a fixed value before any handler
  // reads it.
  OpenValueSource(row);
  OpenBox(ctlFieldEnum(row));
  // While the rows are being loaded the load sets the values itself; rebuilding here would change
  // no filter anyway.
  if (!RowsReady) return;
  if (ValueSourceOf(row) == kCellValue)
    txtLocation_Change(row);
  else
    ctlFieldEnum_Click(row);
}

// Empty operators need no value: the source list closes, the picker is disabled and the typed box
// covers it.
void frmFilterData::ChooseDateOperator(int row, int code) {
  if (IsEmptyOperator(code)) {
    CloseBox(ctlFilterType(row));
    ctlFilterType(row).SetListIndex(kNoValueSource);
    ctlDTPicker(row).SetEnabled(false);
    ctlField(row).SetVisible(true);
  } else {
    OpenValueSource(row);
    ctlDTPicker(row).SetEnabled(true);
    ctlField(row).SetVisible(false);
  }
  if (!RowsReady) return;
  // "is empty" and "is not empty" keep the picker's fixed value "0".
  if (ValueSourceOf(row) == kCellValue)
    txtLocation_Change(row);
  else
    ctlDTPicker_Change(row);
}

// For an empty operator, clearing the box runs ctlField_Change, which builds a fixed filter with
// empty text because IsEmptyOperator needs no value; the reference box is then cleared but no
// longer decides.
void frmFilterData::ChooseTypedOperator(int row, int code) {
  auto& box = ctlField(row);
  if (IsEmptyOperator(code)) {
    CloseBox(ctlFilterType(row));
    ctlFilterType(row).SetListIndex(kNoValueSource);
    CloseBox(box);
    SetTextOrRun(box, "", [&] { ctlField_Change(row); });
    SetTextOrRun(txtLocation(row), "", [&] { txtLocation_Change(row); });
    return;
  }
  OpenValueSource(row);
  OpenBox(box);
  // Only boxes that hold text are run again; each handler checks Decides, so only the control the
  // value source shows rebuilds the row.
  if (!box.Text().empty()) ctlField_Change(row);
  if (!txtLocation(row).Text().empty()) txtLocation_Change(row);
  // Operators other than kLongOperator are done here.
  if (code != kLongOperator) return;
  // The operator of text 167 compares with a typed value only.
  ctlFilterType(row).SetListIndex(kFixedValue);
  ctlFilterType(row).SetEnabled(false);
  txtLocation(row).SetEnabled(false);
  cmdCellSelect(row).SetEnabled(false);
  // The handlers above ran while the source might still have been a cell, so the row is rebuilt
  // explicitly as a fixed value.
  RebuildRow(row, box.Text(), kFixedSource);
}

// Opens the source list and the reference controls; a row that had no source defaults to a fixed
// value.
void frmFilterData::OpenValueSource(int row) {
  auto& source = ctlFilterType(row);
  OpenBox(source);
  // kNoValueSource is replaced here, so reopening a row after an empty operator starts from a
  // typed value.
  if (source.ListIndex() == kNoValueSource) source.SetListIndex(kFixedValue);
  txtLocation(row).SetEnabled(true);
  cmdCellSelect(row).SetEnabled(true);
}

// --- The value source --------------------------------------------------------------------------

void frmFilterData::ctlFilterType_Click(int index) {
  // A cell source shows only the reference box and pick button, and that box decides; every other
  // source hides them and shows the control of the field's type.
  const int source = ValueSourceOf(index);
  if (source == kCellValue) {
    txtLocation(index).SetBackColor(forms::vbWindowBackground);
    txtLocation(index).SetVisible(true);
    cmdCellSelect(index).SetVisible(true);
    ctlFieldEnum(index).SetVisible(false);
    ctlField(index).SetVisible(false);
    ctlDTPicker(index).SetVisible(false);
    txtLocation_Change(index);
    return;
  }
  const std::string type = CurrentFilterNode ? CurrentFilterNode->QarnType : std::string();
  if (type == "enum") {
    auto& list = ctlFieldEnum(index);
    list.SetVisible(true);
    // A domain without values leaves the row without a value, so incomplete.
    if (list.ListIndex() == -1 && list.ListCount() > 0) list.SetListIndex(0);
    ctlFieldEnum_Click(index);
  } else if (IsDateType(type)) {
    // With no source (an empty operator on a date) the typed box stands in for the picker.
    if (source == kNoValueSource) {
      ctlField(index).SetVisible(true);
    } else {
      ctlDTPicker(index).SetVisible(true);
      ctlDTPicker_Change(index);
    }
  } else {
    ctlField(index).SetVisible(true);
    // Back from a cell the typed value is the row's value again; an empty box gives none.
    if (source == kFixedValue && (!ctlField(index).Text().empty() || KeepsFilter(index)))
      ctlField_Change(index);
  }
  txtLocation(index).SetVisible(false);
  cmdCellSelect(index).SetVisible(false);
}

// --- The value controls ------------------------------------------------------------------------

void frmFilterData::ctlField_GotFocus(int index) {
  // The box's text is converted with the machine's locale and kept as the last accepted number;
  // text that does not convert leaves the previous value.
  const std::string text = ctlField(index).Text();
  const auto& locale = process().machine().locale().Info();
  const std::string type = CurrentFilterNode ? CurrentFilterNode->QarnType : std::string();
  if (type == "long")
    ResumeNext([&] { LastLongValue = platform::automation::CLng(Variant(text), locale); });
  else if (type == "double")
    ResumeNext([&] { LastDoubleValue = platform::automation::CDbl(Variant(text), locale); });
  // kLongOperator takes no typed value, so the box disables itself when it gets the focus.
  if (OperatorOf(index) == kLongOperator) ctlField(index).SetEnabled(false);
}

void frmFilterData::ctlField_Change(int index) {
  auto& box = ctlField(index);
  // Another control decides this row; the box's text must not touch the filter.
  if (!Decides(index, false)) return;
  // Only edits made while the rows are ready are checked; values set by the load are taken as they
  // are.
  if (!box.Text().empty() && RowsReady) {
    std::string value = box.Text();
    bool accepted = true;
    // An error inside the check leaves accepted true, so the value is taken.
    ResumeNext([&] { accepted = CheckFieldValue(value); });
    // On refusal the box takes back value as the check left it, with the caret at its end, and the
    // row keeps its filter.
    if (!accepted) {
      box.SetText(value);
      box.SetFocus();
      box.SetSelStart(static_cast<long>(box.Text().size()));
      return;
    }
  }
  const int code = OperatorOf(index);
  // Example: with an empty operator and empty text the row still gets a filter with text ""; with
  // any other operator empty text releases the row.
  if (code > kNoOperator && (!box.Text().empty() || IsEmptyOperator(code)))
    RebuildRow(index, box.Text(), kFixedSource);
  else
    ReleaseRow(index);
}

void frmFilterData::ctlField_KeyPress(int index, int& keyAscii) {
  auto& box = ctlField(index);
  // Control keys, the load, a missing node or another deciding control let the key through
  // unchecked.
  if (keyAscii < kFirstTypedCharacter || !RowsReady || !CurrentFilterNode || !Decides(index, false))
    return;
  std::string value = box.Text();
  // Builds the text as it would read after the key replaces the selection: "12" with SelStart 1
  // and SelLength 1 and key '5' gives "15".
  value.replace(static_cast<std::size_t>(box.SelStart()), static_cast<std::size_t>(box.SelLength()),
                1, static_cast<char>(keyAscii));
  // The check alone: the last accepted values change only when the text does.
  std::int32_t longValue = LastLongValue;
  double doubleValue = LastDoubleValue;
  std::string textValue = LastTextValue;
  bool accepted = true;
  ResumeNext([&] {
    accepted =
        designer::filter::CheckFieldValue(CurrentField(), process().machine().locale().Info(),
                                          value, {longValue, doubleValue, textValue});
  });
  if (accepted) return;
  // Zeroing the key cancels it; the beep is the only sign of the refusal.
  keyAscii = 0;
  platform::system::Beep(process().machine());
}

// Setting cancel keeps the focus in the box while its text holds the filter separator.
void frmFilterData::ctlField_Validate(int index, bool& cancel) {
  if (!Decides(index, false) || !HoldsFilterSeparator(ctlField(index).Text())) return;
  ShowFilterSeparatorRefused(ctlField(index).Text());
  cancel = true;
}

void frmFilterData::ctlDTPicker_Change(int index) {
  if (!Decides(index, false)) return;
  const int code = OperatorOf(index);
  if (code <= kNoOperator) {
    ReleaseRow(index);
    return;
  }
  const std::string type = CurrentFilterNode ? CurrentFilterNode->QarnType : std::string();
  std::string text;
  // Empty operators store "0"; a date or time is written with the locale's time separator, and any
  // other type leaves the text empty.
  if (IsEmptyOperator(code))
    text = "0";
  else if (IsDateType(type))
    text = DateValueText(ctlDTPicker(index).Value(), type == "time",
                         process().machine().locale().Info().timeSeparator);
  RebuildRow(index, text, kFixedSource);
}

void frmFilterData::ctlFieldEnum_Click(int index) {
  if (!Decides(index, false)) return;
  // The list's position is 0-based while the enumeration collection is 1-based, so position p
  // reads item p + 1.
  const int position = ctlFieldEnum(index).ListIndex();
  if (position < 0 || OperatorOf(index) <= kNoOperator) {
    ReleaseRow(index);
    return;
  }
  // The item's constant, as the item holds it (a blank before a number that is not negative).
  std::string constant;
  ResumeNext([&] {
    const std::string item = platform::automation::CStr(Enumerates().Item(position + 1L));
    // The constant is everything after the first "|": "Red| 3" gives " 3"; with no bar find
    // returns npos, so npos + 1 wraps to 0 and the whole item is taken.
    constant = item.substr(item.find('|') + 1);
  });
  RebuildRow(index, constant, kFixedSource);
}

void frmFilterData::txtLocation_Change(int index) {
  const std::string text = txtLocation(index).Text();
  const bool cell = ValueSourceOf(index) == kCellValue;
  // A reference still being typed (or naming no cell): the row cannot be joined, and keeps the
  // filter of its last valid reference.
  if (cell && !text.empty() && RowsReady && !IsValidCellReference(text)) {
    // The joiner is cleared and disabled, and the next row's lists stay open only if that row has
    // an operator.
    ClearJoiner(index);
    OpenOrCloseNextRow(index);
    return;
  }
  // The reference box decides when the source is a cell, or when no operator is chosen, so it may
  // release the row.
  if (!Decides(index, true)) return;
  if (cell && !text.empty() && OperatorOf(index) > kNoOperator)
    RebuildRow(index, text, kCellSource);
  else
    ReleaseRow(index);
}

// The add-in lets the designer pick the cell in the workbook; the dialog steps aside meanwhile.
void frmFilterData::cmdCellSelect_Click(int index) {
  // The window state is kept so it can be restored after either outcome of the pick.
  const int state = WindowState();
  SetWindowState(forms::vbMinimized);
  std::string picked;
  try {
    // The box's current text is passed as the starting reference for the pick.
    picked = common::GetReferenceCell(process().State<model::DesignerContext>().Excel(),
                                      txtLocation(index).Text());
  } catch (const AutomationError& error) {
    // On failure the box keeps its text and the row its filter; the error's own description is
    // shown.
    SetWindowState(state);
    forms::MsgBox(process(), error.description(), forms::vbOKOnly,
                  common::GetResourceString(process(), kTextCaption));
    return;
  }
  // Setting a different text raises txtLocation_Change, which rebuilds the row from the picked
  // cell.
  txtLocation(index).SetText(picked);
  SetWindowState(state);
  txtLocation(index).SetFocus();
}

// --- The joiner --------------------------------------------------------------------------------

void frmFilterData::ctlConjunctor_Click(int index) {
  // The row counts as joined when either And or Or is selected on its joiner.
  const bool chosen =
      JoinerChoice(index, dispid::kAndSelected) || JoinerChoice(index, dispid::kOrSelected);
  // Choosing a joiner on the last row adds a row with filled lists, so a chosen joiner always has
  // a row after it.
  if (index == LastRowIndex && chosen) {
    AddConditionRow();
    FillConditionLists(LastRowIndex);
  }
  // The next row's operator list stays open if the row is joined or the next row already has an
  // operator; ResumeNext passes over a missing next row.
  ResumeNext([&] {
    auto& next = ctlConstraint(index + 1);
    if (chosen || next.ListIndex() >= 0)
      OpenBox(next);
    else
      CloseBox(next);
  });
  // Running the next row's operator handler brings its value controls and its filter in step with
  // the new join.
  if (RowsReady) ResumeNext([&] { ctlConstraint_Click(index + 1); });
}

// --- Steps shared by the handlers --------------------------------------------------------------

bool frmFilterData::KeepsFilter(int row) const {
  // A row beyond the stored filters counts as having none.
  const auto at = static_cast<std::size_t>(row);
  return at < rowFilters_.size() && rowFilters_[at];
}

int frmFilterData::OperatorOf(int row) const {
  return ctlConstraint(row).ListIndex();
}

int frmFilterData::ValueSourceOf(int row) const {
  return ctlFilterType(row).ListIndex();
}

bool frmFilterData::Decides(int row, bool referenceBox) const {
  // Example: with a fixed source, the typed box (false) decides and the reference box (true) does
  // not; with no operator both decide, so either can release the row.
  return referenceBox == (ValueSourceOf(row) == kCellValue) || OperatorOf(row) <= kNoOperator;
}

// A cell-valued filter is stored as its operator code plus kCellValueShift, and only in Excel;
// FillRow subtracts the shift again when loading.
std::int32_t frmFilterData::FilterTypeOf(int row) const {
  const bool fromCell =
      process().State<model::DesignerContext>().IsExcel() && ValueSourceOf(row) == kCellValue;
  return OperatorOf(row) + (fromCell ? kCellValueShift : 0);
}

bool frmFilterData::JoinsWithAnd(int row) {
  // The first row has no joiner above it and always joins with And.
  return row == 0 || JoinerChoice(row - 1, dispid::kAndSelected);
}

// Raises object-not-set when the field has no enumeration; callers run it under ResumeNext and
// skip their step.
platform::automation::Collection& frmFilterData::Enumerates() const {
  const auto& enumerates = CurrentField().QarnEnumerates;
  if (!enumerates) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  return *enumerates;
}

// Raises object-not-set when no tree node is selected, so the calling step is passed over.
std::string frmFilterData::SelectedKey() const {
  const forms::Node* selected = trvFilterData.SelectedItem();
  if (!selected) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  return selected->Key();
}

// A field with no stored collection gets a new empty one, which is stored only when RebuildRow
// assigns it.
FilterCollection frmFilterData::TakeFieldCollection() {
  FilterCollection field;
  ResumeNext([&] { field = ConstraintCollections.Item(SelectedKey()); });
  if (!field) field = std::make_shared<model::NodeCollection<model::PropertyFilter>>();
  return field;
}

void frmFilterData::RebuildRow(int row, const std::string& valueText, std::int32_t valueSource) {
  // The joiner is enabled even during the load, so the next row can be joined to a loaded row.
  ResumeNext([&] { PutJoiner(row, dispid::kEnabled, true); });
  if (!RowsReady) return;
  const FilterCollection field = TakeFieldCollection();
  std::shared_ptr<model::PropertyFilter> filter;
  ResumeNext([&] {
    // If the filter cannot be built it stays null, and PutRowFilter then drops the row from the
    // collection.
    filter = BuildPropertyFilter(FilterTypeOf(row), JoinsWithAnd(row), valueText, valueSource);
  });
  PutRowFilter(row, filter, *field);
  ResumeNext([&] {
    const std::string key = SelectedKey();
    // The field is marked edited, its collection stored under the node's key, and the node marked
    // as filtered while the collection holds any filter.
    editedFields_.Assign(key, true);
    ConstraintCollections.Assign(key, field);
    MarkNodeFiltered(trvFilterData.Nodes().Item(Variant(key)), field->Count() > 0);
  });
}

void frmFilterData::ReleaseRow(int row) {
  ClearJoiner(row);
  OpenOrCloseNextRow(row);
  if (!RowsReady) return;
  const FilterCollection field = TakeFieldCollection();
  // Releasing a row that held a filter changes the field, so it is marked edited; a row that held
  // none changes nothing.
  if (KeepsFilter(row)) ResumeNext([&] { editedFields_.Assign(SelectedKey(), true); });
  PutRowFilter(row, nullptr, *field);
  // The node loses its filtered mark only when no row keeps a filter.
  if (field->Count() == 0)
    ResumeNext(
        [&] { MarkNodeFiltered(trvFilterData.Nodes().Item(Variant(SelectedKey())), false); });
}

// Each property is set in its own step, so one that fails does not keep the others from being set.
void frmFilterData::ClearJoiner(int row) {
  ResumeNext([&] { PutJoiner(row, dispid::kAndSelectedValue, false); });
  ResumeNext([&] { PutJoiner(row, dispid::kOrSelectedValue, false); });
  ResumeNext([&] { PutJoiner(row, dispid::kEnabled, false); });
}

void frmFilterData::OpenOrCloseNextRow(int row) {
  // The last row has no next row to open or close.
  if (row + 1 > LastRowIndex) return;
  ResumeNext([&] {
    const bool open = OperatorOf(row + 1) > kNoOperator;
    for (forms::Control* list : {static_cast<forms::Control*>(&ctlConstraint(row + 1)),
                                 static_cast<forms::Control*>(&ctlFilterType(row + 1))})
      open ? OpenBox(*list) : CloseBox(*list);
  });
}

// The row's filter is stored, then the field's collection is rebuilt in row order without empty
// rows: filters on rows 0 and 2 with none on row 1 give a collection of two, row 0's first.
void frmFilterData::PutRowFilter(int row, std::shared_ptr<model::PropertyFilter> filter,
                                 model::NodeCollection<model::PropertyFilter>& field) {
  const auto at = static_cast<std::size_t>(row);
  if (rowFilters_.size() <= at) rowFilters_.resize(at + 1);
  rowFilters_[at] = std::move(filter);
  field.Clear();
  for (const auto& kept : rowFilters_)
    if (kept) field.Add(kept);
}

void frmFilterData::PutJoiner(int row, long dispatchId, bool value) {
  // The joiner is set by dispatch id as a property assignment with one boolean argument.
  Variant argument(value);
  ctlConjunctor(row).InvokeId(dispatchId, {&argument, 1},
                              platform::automation::CallKind::PropertyLet);
}

bool frmFilterData::JoinerChoice(int row, long dispatchId) {
  // Reads the joiner's property by dispatch id and converts it to a boolean.
  return platform::automation::CBool(ctlConjunctor(row).InvokeId(dispatchId));
}

}  // namespace designer::filter
