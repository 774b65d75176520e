// The filter editor's condition rows: row 0's design, making and destroying rows, their lists and
// which of their controls show.
#include <string>
#include <string_view>

#include "common/TextLoader.h"
#include "designer/filter/ConditionRow.h"
#include "designer/filter/frmFilterData.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/ResumeNext.h"
#include "platform/system/Process.h"

namespace designer::filter {

namespace forms = platform::forms;
using platform::automation::ResumeNext;

namespace {

// One row below the other.
constexpr long kRowHeight = 750;
// Each row's eight controls follow the row before in the tab order.
constexpr int kRowTabStep = 8;

// The operator list's fixed entries: the position is the operator code.
constexpr std::string_view kOperators[] = {"",
                                           "equals",
                                           "does not equal",
                                           "is greater than",
                                           "is greater than or equal to",
                                           "is less than",
                                           "is less than or equal to",
                                           "is empty",
                                           "is not empty"};

// The longest text a row's location box accepts. It is set on row 0 only, and later rows are
// loaded from row 0.
constexpr long kMaxLocationLength = 232;

// The condition joiner control of the Conjunctor library.
constexpr std::string_view kJoinerProgId = "Conjunctor.UserControl1";

// Creates element 0 of a control family inside the filter frame at the given position and size.
// AddConditionRow loads every later row from this element, so what is set here on row 0 is what
// those rows start with.
template <class T>
T& DesignElement(forms::ControlArray<T>& family, forms::Frame& frame, long left, long top,
                 long width, long height) {
  T& element = family.Add(0);
  element.SetContainer(&frame);
  element.Move(left, top, width, height);
  return element;
}

// Element n of a family, made as a copy of element 0, hidden, one row below element n - 1.
template <class T>
T& LoadBelow(forms::ControlArray<T>& family, long n) {
  // Element n - 1 must already be loaded, because its Top places the new element. With kRowHeight
  // 750, a row-0 control at top 240 puts row 1 at 990 and row 2 at 1740.
  T& element = family.Load(static_cast<int>(n));
  element.SetVisible(false);
  element.SetTop(family(static_cast<int>(n - 1)).Top() + kRowHeight);
  return element;
}

// Gives element n a tab index eight above element n - 1 in the same family. For example, a family
// at index 3 in row 0 gets 11 in row 1 and 19 in row 2. The gap leaves room for the row's seven
// other families.
template <class T>
void TabAfter(forms::ControlArray<T>& family, long n) {
  family(static_cast<int>(n)).SetTabIndex(family(static_cast<int>(n - 1)).TabIndex() + kRowTabStep);
}

template <class T>
void LoadRowElement(forms::ControlArray<T>& family, long n) {
  LoadBelow(family, n);
  TabAfter(family, n);
}

}  // namespace

// Builds row 0 at top 240. The Select button sits at 270, and the joiner at 600, between row 0 and
// row 1 at 990. ctlField, ctlFieldEnum, ctlDTPicker and txtLocation share left 3720 and width
// 2175, so only their visibility decides which one a row shows. This must run before
// AddConditionRow.
void frmFilterData::DesignRowZero() {
  auto& constraint = DesignElement(ctlConstraint, frameFilter, 120, 240, 1695, 315);
  constraint.SetStyle(forms::vbComboDropdownList);
  auto& filterType = DesignElement(ctlFilterType, frameFilter, 2400, 240, 1215, 315);
  filterType.SetStyle(forms::vbComboDropdownList);
  CloseBox(filterType);
  auto& field = DesignElement(ctlField, frameFilter, 3720, 240, 2175, 315);
  field.SetStyle(forms::vbComboDropdown);
  field.SetVisible(false);
  CloseBox(field);
  auto& fieldEnum = DesignElement(ctlFieldEnum, frameFilter, 3720, 240, 2175, 315);
  fieldEnum.SetStyle(forms::vbComboDropdownList);
  CloseBox(fieldEnum);
  DesignElement(ctlDTPicker, frameFilter, 3720, 240, 2175, 315).SetVisible(false);
  auto& location = DesignElement(txtLocation, frameFilter, 3720, 240, 2175, 315);
  location.SetMaxLength(kMaxLocationLength);
  location.SetVisible(false);
  location.SetBackColor(forms::vbButtonFace);
  auto& cellSelect = DesignElement(cmdCellSelect, frameFilter, 5630, 270, 240, 250);
  cellSelect.SetCaption("-");
  cellSelect.SetFont({.Name = "Arial Black", .Size = 8.25f, .Bold = true, .Weight = 700});
  cellSelect.SetVisible(false);
  auto& joiner = DesignElement(ctlConjunctor, frameFilter, 2280, 600, 1695, 375);
  joiner.SetProgId(std::string(kJoinerProgId));
  joiner.SetFont({.Name = "MS Sans Serif", .Size = 8.25f});
}

void frmFilterData::AddConditionRow() {
  // LastRowIndex is raised first, so n is the new row's index and n - 1 is the row it is placed
  // under.
  const long n = ++LastRowIndex;
  LoadRowElement(ctlConstraint, n);
  LoadRowElement(ctlFilterType, n);
  LoadRowElement(ctlFieldEnum, n);
  // Each enumerate item holds a text, a "|" and the constant. The list shows only the text, in the
  // collection's order, at positions 0, 1, 2 and so on. For example, "Open| 1" shows as "Open".
  if (CurrentFilterNode && CurrentFilterNode->QarnEnumerates) {
    auto& list = ctlFieldEnum(static_cast<int>(n));
    int position = 0;
    for (const auto& item : *CurrentFilterNode->QarnEnumerates) {
      const std::string entry = platform::automation::CStr(item.value);
      // If the item has no "|", find gives npos and substr keeps the whole text.
      list.AddItem(entry.substr(0, entry.find('|')), position++);
    }
  }
  // The new field box starts with empty text, then takes its tab index like the other families.
  LoadBelow(ctlField, n).SetText("");
  TabAfter(ctlField, n);
  LoadRowElement(txtLocation, n);
  LoadRowElement(cmdCellSelect, n);
  // The Select button at left 5630, width 240, ends at 5870. That lies within the location box's
  // span of 3720 to 5895, so the button is brought in front of it.
  cmdCellSelect(static_cast<int>(n)).ZOrder(0);
  LoadRowElement(ctlDTPicker, n);
  LoadRowElement(ctlConjunctor, n);
}

void frmFilterData::RemoveConditionRow() {
  // This call never removes rows 0 to 2. Only the last row goes, and every family unloads that
  // index before LastRowIndex drops.
  if (LastRowIndex < 3) return;
  const int last = static_cast<int>(LastRowIndex);
  ctlConstraint.Unload(last);
  ctlFilterType.Unload(last);
  txtLocation.Unload(last);
  cmdCellSelect.Unload(last);
  ctlField.Unload(last);
  ctlFieldEnum.Unload(last);
  ctlDTPicker.Unload(last);
  ctlConjunctor.Unload(last);
  --LastRowIndex;
}

// Every row gets the operator codes 0 to kLastComparison, taken from kOperators by position. Any
// field type other than "enum" also gets "is empty" and "is not empty", and "long" also gets the
// resource operator. For example, an "enum" field offers only the comparisons, a "text" field the
// comparisons and the empty pair, and a "long" field all of them.
void frmFilterData::FillConditionLists(long row) {
  auto& operators = ctlConstraint(static_cast<int>(row));
  for (int code = 0; code <= kLastComparison; ++code)
    operators.AddItem(std::string(kOperators[code]), code);
  // Before any field is current the rows offer what a "long" field offers.
  const std::string type = CurrentFilterNode ? CurrentFilterNode->QarnType : "long";
  if (type != "enum") {
    ResumeNext([&] { operators.AddItem(std::string(kOperators[kIsEmpty]), kIsEmpty); });
    ResumeNext([&] { operators.AddItem(std::string(kOperators[kIsNotEmpty]), kIsNotEmpty); });
  }
  if (type == "long")
    ResumeNext([&] {
      operators.AddItem(common::GetResourceString(process(), kTextLongOperator), kLongOperator);
    });
  // The filter type list offers where a row's value comes from, under the codes kFixedValue and
  // kCellValue.
  auto& sources = ctlFilterType(static_cast<int>(row));
  ResumeNext([&] { sources.AddItem("Fixed Value", kFixedValue); });
  ResumeNext([&] { sources.AddItem("Cell Value", kCellValue); });
}

// Only sets aObject's visibility. It picks the family by matching Name, then uses the current
// field's type and the value source chosen in row counter's filter type list.
void frmFilterData::ChangeObjectPosition(forms::Control& aObject, long& counter) {
  const int source = ctlFilterType(static_cast<int>(counter)).ListIndex();
  const std::string type = CurrentFilterNode ? CurrentFilterNode->QarnType : std::string();
  const std::string& family = aObject.Name();
  if (family == ctlField.Name()) {
    // The field box is hidden for "enum" fields and for date fields once a source is chosen. A
    // date field with no source chosen still shows it.
    if (type == "enum" || (IsDateType(type) && source != kNoValueSource))
      aObject.SetVisible(false);
    else if (source != kCellValue)
      aObject.SetVisible(true);
  } else if (family == ctlFieldEnum.Name()) {
    // The enumerate list shows only for "enum" fields whose value is not read from a cell.
    aObject.SetVisible(type == "enum" && source != kCellValue);
  } else if (family == ctlDTPicker.Name()) {
    // The date picker shows only for date types with a fixed value.
    aObject.SetVisible(IsDateType(type) && source == kFixedValue);
  } else if (family == txtLocation.Name() || family == cmdCellSelect.Name()) {
    // The location box and its Select button show only when the value is read from a cell,
    // whatever the field type.
    aObject.SetVisible(source == kCellValue);
  } else {
    // The operator list, the filter type list and the joiner are always shown.
    aObject.SetVisible(true);
  }
}

void frmFilterData::UpdateRowVisibility() {
  // Outside Excel, the filter type lists keep the visibility they already had. The other families
  // still read their ListIndex.
  const bool excel = process().State<model::DesignerContext>().IsExcel();
  for (long i = 0; i <= LastRowIndex; ++i) {
    const int row = static_cast<int>(i);
    ChangeObjectPosition(ctlConstraint(row), i);
    if (excel) ChangeObjectPosition(ctlFilterType(row), i);
    ChangeObjectPosition(ctlField(row), i);
    ChangeObjectPosition(ctlFieldEnum(row), i);
    ChangeObjectPosition(ctlDTPicker(row), i);
    ChangeObjectPosition(txtLocation(row), i);
    ChangeObjectPosition(cmdCellSelect(row), i);
    // The last row's joiner leads to no row.
    if (i < LastRowIndex) ChangeObjectPosition(ctlConjunctor(row), i);
  }
}

}  // namespace designer::filter
