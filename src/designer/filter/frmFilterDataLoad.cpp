// The filter editor's field load: what the condition rows show when a node of the field tree is
// clicked (or chosen by the start-up). The row handlers it sets off change no filter while
// RowsReady is False; it hands each row the filter it shows, so the rows' later edits keep the
// field's collection in row order. What the ERP stored and does not fit the field (no number for
// an enumeration, no date, a Name the workbook lacks) leaves that row's control as it was.
#include <algorithm>
#include <string>

#include "common/TextLoader.h"
#include "control/UserControl1.h"
#include "designer/filter/ConditionRow.h"
#include "designer/filter/FilterTexts.h"
#include "designer/filter/frmFilterData.h"
#include "erp/QarnProtocol.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/ResumeNext.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Worksheet.h"
#include "platform/system/Process.h"

namespace designer::filter {

namespace forms = platform::forms;
namespace dispid = control::dispid;
using platform::automation::ResumeNext;
using platform::automation::Variant;

namespace {

// Resource texts: the frame caption for a field that cannot be filtered, and the status panel's
// texts while loading and when done.
constexpr long kTextNotFilterable = 169;
constexpr long kTextBusy = 201;
constexpr long kTextReady = 202;
// Panel of the status bar that shows the busy and ready texts.
constexpr long kStatusPanel = 1;

// Tree images that mark a node as a field; a node with any other image empties the rows.
constexpr int kSingleFieldImage = 4;
constexpr int kFieldImage = 5;

// Entries of the operator list beyond the comparisons.
constexpr int kComparisonEntries = kLastComparison + 1;
constexpr int kEmptyEntries = kIsNotEmpty + 1;
constexpr int kAllEntries = kLongOperator + 1;

}  // namespace

void frmFilterData::trvFilterData_NodeClick(forms::Node& node) {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  // With RowsReady false the handlers set off below change no filter and check no typed value.
  RowsReady = false;
  // When the progress bar is already shown, this call neither moves it nor hides it; owned is
  // passed down to every step that reports progress.
  const bool owned = !ctlProgressBar.Visible();
  if (owned) {
    ShowProgress(0);
    ctlProgressBar.SetVisible(true);
    ctlStatusBar.Panels()
        .Item(kStatusPanel)
        .SetText(common::GetResourceString(process(), kTextBusy));
    ShowProgress(10);
  }
  const std::string key = node.Key();
  const int image = trvFilterData.Nodes().Item(Variant(key)).Image();
  bool field = image == kSingleFieldImage || image == kFieldImage;
  if (!field) frameFilter.SetCaption("");
  if (field) {
    const auto kept = CurrentFilterNode;
    CurrentFilterNode = FilterNodes.Item(key);
    // A field whose type is not known yet has its data loaded first.
    if (CurrentFilterNode->QarnType.empty()) LoadFieldData();
    // Text fields cannot be filtered: the frame says so, the previous node stays current and the
    // rows are emptied.
    if (CurrentFilterNode->QarnType == "text") {
      frameFilter.SetCaption(common::GetResourceString(process(), kTextNotFilterable));
      CurrentFilterNode = kept;
      field = false;
    }
  }
  if (field) {
    FilterCollection filters;
    ResumeNext([&] { filters = ConstraintCollections.Item(key); });
    const long count = filters ? filters->Count() : 0;
    // At least two filter rows are asked for even when the field has fewer filters.
    const long wanted = std::max(count, 2L);
    ShapeRows(wanted, owned);
    FitListsToType(CurrentFilterNode->QarnType, owned);
    ResumeNext([&] { frameFilter.SetCaption(node.Text()); });
    FillRows(filters, count, wanted, owned);
  } else {
    EmptyRows(owned);
  }
  if (owned) {
    ctlProgressBar.SetVisible(false);
    ctlStatusBar.Panels()
        .Item(kStatusPanel)
        .SetText(common::GetResourceString(process(), kTextReady));
  }
  // From here the rows' edits rebuild the field's filters.
  RowsReady = true;
  // The tree takes no focus while the dialog is not shown.
  ResumeNext([&] { trvFilterData.SetFocus(); });
  screen.SetMousePointer(forms::vbDefault);
}

// As many rows as the field has filters, never fewer than three.
void frmFilterData::ShapeRows(long wanted, bool owned) {
  // Missing rows are added one per pass, moving the progress from 10 to 40: with 3 missing it
  // shows 20, 30 and 40.
  const long missing = wanted - (LastRowIndex + 1);
  for (long j = 1; j <= missing; ++j) {
    ResumeNext([&] {
      AddConditionRow();
      FillConditionLists(LastRowIndex);
    });
    if (owned) ShowProgress(static_cast<float>(j) / static_cast<float>(missing) * 30.0f + 10.0f);
  }
  const long last = LastRowIndex;
  // Surplus rows are removed from the end, one per pass.
  for (long row = last; row >= wanted; --row) {
    ResumeNext([&] { RemoveConditionRow(); });
    const long left = LastRowIndex - wanted + 1;
    if (owned && left != 0)
      ShowProgress(static_cast<float>(row - LastRowIndex + 1) / static_cast<float>(left) * 30.0f +
                   10.0f);
  }
}

// The operator lists offer what the type compares with; only an enumeration takes entries away.
void frmFilterData::FitListsToType(const std::string& type, bool owned) {
  // Runs a step for every row, each under its own ResumeNext, so a failing row leaves the others
  // unchanged.
  const auto each = [&](auto&& step) {
    for (int row = 0; row <= LastRowIndex; ++row) ResumeNext([&] { step(row); });
  };
  const auto operatorText = [&](int code) {
    // The long operator's text comes from the resources; every other entry repeats row 0's text at
    // that position.
    return code == kLongOperator ? common::GetResourceString(process(), kTextLongOperator)
                                 : ctlConstraint(0).List(code);
  };
  const auto addEntries = [&](int row, int from, int to) {
    // Each entry is inserted at its own code, so a list position equals the operator code.
    for (int code = from; code <= to; ++code)
      ResumeNext([&] { ctlConstraint(row).AddItem(operatorText(code), code); });
  };
  if (type == "enum") {
    each([&](int row) {
      auto& list = ctlConstraint(row);
      // A list holding only comparisons has nothing to remove; otherwise entries go from the
      // highest code down so the lower positions stay valid.
      if (list.ListCount() <= kComparisonEntries) return;
      for (int code = kLongOperator; code >= kIsEmpty; --code)
        ResumeNext([&] { list.RemoveItem(code); });
    });
    if (owned) ShowProgress(45);
    each([&](int row) {
      auto& values = ctlFieldEnum(row);
      // The values are refilled in collection order, so list position p matches item p + 1, as
      // ctlFieldEnum_Click reads it.
      values.Clear();
      int position = 0;
      for (const auto& item : Enumerates())
        values.AddItem(BeforeBar(platform::automation::CStr(item.value)), position++);
    });
  } else if (IsDateType(type)) {
    // Time fields use DateTimeFormat; date fields use DateFormat.
    const std::string& format = type == "time" ? DateTimeFormat : DateFormat;
    each([&](int row) {
      ctlDTPicker(row).SetCustomFormat(format);
      if (ctlConstraint(row).ListCount() < kEmptyEntries) addEntries(row, kIsEmpty, kIsNotEmpty);
    });
  } else if (type == "long") {
    // Row 0 decides which entries are missing: without the empty entries it gets both of them and
    // the long operator; with them but without the long operator, only that one.
    if (ctlConstraint(0).ListCount() < kEmptyEntries)
      each([&](int row) {
        if (ctlConstraint(row).ListCount() < kEmptyEntries)
          addEntries(row, kIsEmpty, kLongOperator);
      });
    else if (ctlConstraint(0).ListCount() < kAllEntries)
      each([&](int row) {
        if (ctlConstraint(row).ListCount() < kAllEntries)
          addEntries(row, kLongOperator, kLongOperator);
      });
  } else if (ctlConstraint(0).ListCount() < kEmptyEntries) {
    each([&](int row) {
      if (ctlConstraint(row).ListCount() < kEmptyEntries) addEntries(row, kIsEmpty, kIsNotEmpty);
    });
  }
  if (owned) ShowProgress(50);
}

void frmFilterData::FillRows(const FilterCollection& filters, long count, long wanted, bool owned) {
  ResumeNext([&] { OpenBox(ctlConstraint(0)); });
  const std::string type = CurrentFilterNode->QarnType;
  // The stored row filters start empty, one per row, so rows without a filter keep none.
  rowFilters_.assign(static_cast<std::size_t>(std::max(wanted, LastRowIndex) + 1), nullptr);
  for (long k = 0; k <= wanted; ++k) {
    const int row = static_cast<int>(k);
    if (k < count) {
      // The collection is 1-based; the row keeps the filter object before FillRow sets its
      // controls.
      const auto filter = filters->At(k + 1);
      rowFilters_[static_cast<std::size_t>(k)] = filter;
      FillRow(row, *filter, type);
    } else {
      // Rows beyond the stored filters lose operator and source, and their handler releases them.
      ResumeNext([&] { ctlConstraint(row).SetListIndex(-1); });
      ResumeNext([&] { ctlFilterType(row).SetListIndex(kNoValueSource); });
      ResumeNext([&] { ctlConstraint_Click(row); });
      if (k > 0) {
        // Clearing a joiner raises nothing: its rule runs here.
        ResumeNext([&] { PutJoiner(row - 1, dispid::kAndSelectedValue, false); });
        ResumeNext([&] { PutJoiner(row - 1, dispid::kOrSelectedValue, false); });
        ResumeNext([&] { ctlConjunctor_Click(row - 1); });
      }
    }
    if (owned)
      ShowProgress(static_cast<float>(k + 1) / static_cast<float>(wanted + 1) * 50.0f + 50.0f);
  }
  ResumeNext([&] { UpdateRowVisibility(); });
  // Each row's reference after the load is kept; an empty reference box leaves the previous entry.
  for (int row = 0; row < static_cast<int>(LoadedReferences.size()); ++row)
    ResumeNext([&] {
      const std::string& reference = txtLocation(row).Text();
      if (!reference.empty()) LoadedReferences[static_cast<std::size_t>(row)] = reference;
    });
}

void frmFilterData::FillRow(int row, model::PropertyFilter& filter, const std::string& type) {
  // Setting a joiner's choice raises its Click, and so its rule.
  if (row > 0)
    ResumeNext([&] {
      PutJoiner(row - 1,
                filter.AndOrConstraint == AndOrConstraintOf(true) ? dispid::kAndSelectedValue
                                                                  : dispid::kOrSelectedValue,
                true);
    });
  // Codes up to kLongOperator are fixed values; larger codes were taken from a cell and carry
  // kCellValueShift.
  if (filter.FilterType <= kLongOperator) {
    ResumeNext([&] { ChooseOperator(row, filter.FilterType); });
    ResumeNext([&] {
      auto& source = ctlFilterType(row);
      if (IsEmptyOperator(filter.FilterType)) {
        source.SetListIndex(kNoValueSource);
        return;
      }
      source.SetListIndex(kFixedValue);
      // kLongOperator compares with a typed value only, so the source and reference controls are
      // disabled as in ChooseTypedOperator.
      if (filter.FilterType != kLongOperator) return;
      source.SetEnabled(false);
      txtLocation(row).SetEnabled(false);
      cmdCellSelect(row).SetEnabled(false);
    });
    ShowFixedValue(row, filter, type);
  } else {
    ResumeNext([&] { ChooseOperator(row, filter.FilterType - kCellValueShift); });
    ResumeNext([&] { ctlFilterType(row).SetListIndex(kCellValue); });
    ResumeNext([&] { ShowReferenceCell(row, filter); });
  }
}

// Selecting the entry already selected raises no Click, so the handler is run directly; either way
// the row's controls follow the operator.
void frmFilterData::ChooseOperator(int row, int code) {
  auto& list = ctlConstraint(row);
  if (list.ListIndex() == code)
    ctlConstraint_Click(row);
  else
    list.SetListIndex(code);
}

void frmFilterData::ShowFixedValue(int row, model::PropertyFilter& filter,
                                   const std::string& type) {
  if (type == "enum") {
    ResumeNext([&] {
      // The stored text is converted to a number and looked up among the enumeration's values.
      const long position = FindEnumerateIndex(platform::automation::CLng(Variant(filter.Filter)));
      ctlFieldEnum(row).SetListIndex(static_cast<int>(position));
    });
  } else if (type == "string") {
    ResumeNext([&] {
      // The trimmed value is written back into the stored filter; when ShownStringValue gives
      // nothing, the box keeps its text.
      filter.Filter = erp::TrimBlanks(filter.Filter);
      if (const auto shown = ShownStringValue(CurrentField(), filter.Filter))
        ctlField(row).SetText(*shown);
    });
  } else if (IsDateType(type)) {
    ResumeNext([&] {
      // Empty operators store no date, so the picker keeps its value.
      if (filter.FilterType > kLastComparison) return;
      if (const auto date = DateOfValueText(filter.Filter, type == "time"))
        ctlDTPicker(row).SetValue(*date);
    });
    // Runs after the date is set, so the picker's value is written back into the row's filter.
    ResumeNext([&] { ctlDTPicker_Change(row); });
  } else {
    ResumeNext([&] { ctlField(row).SetText(filter.Filter); });
  }
}

// The cell of the filter's Name (its text before the "|"), as the reference box writes it.
void frmFilterData::ShowReferenceCell(int row, const model::PropertyFilter& filter) {
  auto& excel = process().State<model::DesignerContext>().Excel();
  // The filter's Name is looked up in the workbook's Names, and the reference is written as sheet
  // name and address: a cell B3 on sheet Data gives "Data!$B$3".
  const auto cell = excel.Names()->Item(BeforeBar(filter.Filter))->RefersToRange();
  txtLocation(row).SetText(cell->Worksheet()->Name() + "!" + cell->Address());
}

// Three rows without operator or value, nothing of them open.
void frmFilterData::EmptyRows(bool owned) {
  // Removes rows until three remain: with LastRowIndex 5 it makes three calls, leaving rows 0 to
  // 2.
  for (long calls = LastRowIndex - 2; calls > 0; --calls) RemoveConditionRow();
  if (owned) ShowProgress(40);
  // The value source list is shown only in Excel.
  const bool excel = process().State<model::DesignerContext>().IsExcel();
  rowFilters_.clear();
  for (int row = 0; row <= 2; ++row) {
    auto& operators = ctlConstraint(row);
    operators.SetListIndex(-1);
    CloseBox(operators);
    operators.SetVisible(true);
    auto& source = ctlFilterType(row);
    source.SetListIndex(kNoValueSource);
    CloseBox(source);
    source.SetVisible(excel);
    ctlFieldEnum(row).SetBackColor(forms::vbButtonFace);
    auto& box = ctlField(row);
    CloseBox(box);
    box.SetText("");
    box.SetVisible(true);
    // With empty text and no operator the typed box decides and releases the row; with RowsReady
    // false only its joiner and the next row's lists change.
    ctlField_Change(row);
    // Only rows 0 and 1 have a row below them to join.
    if (row < 2) ctlConjunctor(row).SetVisible(true);
    // Each of the three rows moves the progress on by 20 from the 40 set above.
    if (owned) ShowProgress(ctlProgressBar.Value() + 20);
  }
}

}  // namespace designer::filter
