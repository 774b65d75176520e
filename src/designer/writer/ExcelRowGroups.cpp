/*
 * Finds, creates and formats the named row groups that root tables' fields go into.
 * FindGroupAtLocation scans the active workbook's Names for a group holding the insert location's
 * row, then uses RootTableOfGroup to find a field Name inside it that ties the group to a root
 * table. CreateGroupName inserts rows at the active cell through InsertRows, marks them with
 * FormatGroupTopBorder and names them with a free number from WriterState. The order of selects
 * and inserts decides where rows land.
 */
#include "designer/writer/ExcelRowGroups.h"

#include <optional>
#include <vector>

#include "common/ExcelNameKind.h"
#include "designer/writer/WriterState.h"
#include "model/DesignerContext.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/system/Process.h"

namespace designer::writer {

namespace excel = platform::excel;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

// Holds checks only the other span's first row, so a span that starts inside this one counts even
// if it runs past its end. Sheets are compared by exact name.
struct RowSpan {
  std::string sheet;
  long first = 0, last = 0;
  bool Holds(const RowSpan& other) const {
    return other.sheet == sheet && other.first >= first && other.first <= last;
  }
};

// The sheet and rows a Name refers to; nullopt when it refers to no cells.
std::optional<RowSpan> SpanOf(const excel::DefinedName& name) {
  // Any failure while reading the range gives nullopt, and callers skip that Name.
  try {
    const auto range = name.RefersToRange();
    const long first = range->Row();
    return RowSpan{range->Worksheet()->Name(), first, first + range->Rows()->Count() - 1};
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

// The root table whose field has its Name inside the group's rows, "" when there is none.
std::string RootTableOfGroup(platform::system::Process& process,
                             const std::vector<std::shared_ptr<excel::DefinedName>>& names,
                             const RowSpan& group) {
  auto& roots = process.State<model::Tree>().TableNodes();
  for (const auto& name : names) {
    if (common::ClassifyExcelName(*name) != common::kField) continue;
    const auto span = SpanOf(*name);
    if (!span || !group.Holds(*span)) continue;
    std::string text;
    try {
      text = name->Name();
    } catch (const AutomationError&) {
      continue;
    }
    // The table code is the first eight characters of the matching root's Fullpath, or all of it
    // when shorter.
    for (const auto& root : roots)
      if (root->GetPropertyChild(text)) return root->Fullpath.substr(0, 8);
  }
  return {};
}

}  // namespace

std::string GroupName(std::int32_t n) {
  return std::string(kGroupNamePrefix) + std::to_string(n);
}

bool FindGroupAtLocation(platform::system::Process& process,
                         std::shared_ptr<excel::DefinedName>& group) {
  auto& context = process.State<model::DesignerContext>();
  auto& state = process.State<WriterState>();
  // Cleared first, so GroupTable is "" after any early return or when no group's table is known.
  state.GroupTable.clear();
  std::vector<std::shared_ptr<excel::DefinedName>> names;
  try {
    const auto workbook = context.Excel().ActiveWorkbook();
    if (!workbook) return false;
    names = workbook->Names()->Items();
  } catch (const AutomationError&) {
    return false;
  }
  const RowSpan location{context.ExcelSheet, context.ExcelCell[0], context.ExcelCell[0]};
  bool found = false;
  // Each later matching group overwrites `group`; the loop stops early only at a group whose root
  // table is known.
  for (const auto& name : names) {
    if (common::ClassifyExcelName(*name) != common::kGroup) continue;
    const auto span = SpanOf(*name);
    if (!span || !span->Holds(location)) continue;
    found = true;
    group = name;
    state.GroupTable = RootTableOfGroup(process, names, *span);
    if (!state.GroupTable.empty()) break;
  }
  return found;
}

std::shared_ptr<excel::DefinedName> CreateGroupName(platform::system::Process& process,
                                                    std::int32_t& last) {
  auto& context = process.State<model::DesignerContext>();
  auto& state = process.State<WriterState>();
  auto& app = context.Excel();
  // For an earlier group ending at row 12, a spacer row goes in at 13, the cursor moves to 14 and
  // the new group becomes rows 14 to 16. The insert's first group goes in at the cursor itself.
  if (state.InsertedFieldCount != 0) {
    app.Cells(Variant(last + 1), Variant(context.ExcelCell[1]))->Select();
    InsertRows(process, 1);
    app.Cells(Variant(last + 2), Variant(context.ExcelCell[1]))->Select();
  }
  InsertRows(process, 3);
  const auto sheet = app.ActiveSheet();
  const long top = app.ActiveCell()->Row();
  // The label row and the closing row get the dashed top line; the data row between them does not.
  FormatGroupTopBorder(*sheet->Rows(top));
  FormatGroupTopBorder(*sheet->Rows(top + 2));

  // A workbook whose group numbers have gaps may already use the number: defining it again would
  // take the Name away from its group.
  const auto names = app.Names();
  const auto taken = [&](std::int32_t n) {
    try {
      names->Item(GroupName(n));
      return true;
    } catch (const AutomationError&) {
      return false;
    }
  };
  while (taken(state.NextGroupNumber)) ++state.NextGroupNumber;
  const auto rows = sheet->Range(sheet->Cells(top, 1), sheet->Cells(top + 2, 1))->EntireRow();
  const auto group = names->Add(GroupName(state.NextGroupNumber), Variant(rows));
  ++state.NextGroupNumber;
  return group;
}

void InsertRows(platform::system::Process& process, std::int32_t n) {
  auto& app = process.State<model::DesignerContext>().Excel();
  for (std::int32_t i = 0; i < n; ++i) {
    app.ActiveCell()->EntireRow()->Insert(excel::xlDown);
    app.ActiveSheet()->Rows(app.ActiveCell()->Row())->Interior()->SetPattern(excel::xlNone);
  }
}

void FormatGroupTopBorder(excel::Range& rows) {
  // Each change runs in its own try, so a border that cannot be set does not stop the rest. The
  // top edge's style, weight and colour are set separately for the same reason.
  const auto set = [&](long index, auto change) {
    try {
      change(*rows.Borders(index));
    } catch (const AutomationError&) {
    }
  };
  for (long index : {excel::xlDiagonalDown, excel::xlDiagonalUp, excel::xlEdgeLeft})
    set(index, [](excel::Border& border) { border.SetLineStyle(excel::xlNone); });
  set(excel::xlEdgeTop, [](excel::Border& border) { border.SetLineStyle(excel::xlDash); });
  set(excel::xlEdgeTop, [](excel::Border& border) { border.SetWeight(excel::xlThin); });
  set(excel::xlEdgeTop,
      [](excel::Border& border) { border.SetColorIndex(excel::xlColorIndexAutomatic); });
  for (long index : {excel::xlEdgeBottom, excel::xlEdgeRight, excel::xlInsideVertical})
    set(index, [](excel::Border& border) { border.SetLineStyle(excel::xlNone); });
}

}  // namespace designer::writer
