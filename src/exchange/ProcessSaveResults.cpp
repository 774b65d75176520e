#include "exchange/ProcessSaveResults.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/ExcelNameKind.h"
#include "common/TextLoader.h"
#include "common/TopMost.h"
#include "exchange/frmErrors.h"
#include "platform/automation/Array.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Process.h"

namespace exchange::GeneralFunctions {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::PassOver;
using automation::Variant;
using NameRef = std::shared_ptr<excel::DefinedName>;

namespace {

constexpr long kTextMarkNotOnRecordRow = 1121;

// A row of a sheet as it stood before the first deletion of this save. Sheet names compare
// without regard to letter case, as Excel's do.
struct RowKey {
  std::string sheet;
  std::int32_t row = 0;
  friend auto operator<=>(const RowKey&, const RowKey&) = default;
};

RowKey KeyOf(const std::string& sheet, std::int32_t row) {
  return {automation::FoldCase(sheet), row};
}

// A field Name's first cell before the first deletion.
struct FieldEntry {
  std::string name;
  std::string sheet;
  std::int32_t row = 0;
  std::int32_t column = 0;
};

struct DestroyMark {
  NameRef name;
  RowKey key;
  std::string sheet;    // as the workbook spells it
  bool oneRow = false;  // the mark is one whole row
};

// A "QarnRows" Name and its number of rows before the first deletion.
struct RowsBlock {
  const excel::DefinedName* name = nullptr;
  std::int32_t rows = 0;
};

// What the saved workbook's Names say, read in one pass before anything is deleted.
struct WorkbookNames {
  std::vector<DestroyMark> destroyMarks;
  std::map<RowKey, RowsBlock> rowBlocks;   // each row of a "QarnRows" Name; the first Name wins
  std::map<RowKey, NameRef> subGroupEnds;  // the last row of a "QarnSubGroup" Name; the first wins
  std::vector<FieldEntry> fields;
};

struct NamePlace {
  std::string sheet;
  std::int32_t row = 0, count = 0, column = 0;
};

NamePlace PlaceOf(const excel::DefinedName& name) {
  const auto range = name.RefersToRange();
  return {range->Worksheet()->Name(), static_cast<std::int32_t>(range->Row()),
          static_cast<std::int32_t>(range->Rows()->Count()),
          static_cast<std::int32_t>(range->Column())};
}

void Sort(const NameRef& name, WorkbookNames& names) {
  const auto kind = common::ClassifyExcelName(*name);
  if (kind != common::kDestroy && kind != common::kSubGroup && kind != common::kField &&
      kind != common::kRows)
    return;
  const NamePlace place = PlaceOf(*name);
  switch (kind) {
    case common::kDestroy: {
      const auto range = name->RefersToRange();
      const bool oneRow = place.count == 1 && range->Address() == range->EntireRow()->Address();
      names.destroyMarks.push_back({name, KeyOf(place.sheet, place.row), place.sheet, oneRow});
      break;
    }
    case common::kSubGroup:
      names.subGroupEnds.try_emplace(KeyOf(place.sheet, place.row + place.count - 1), name);
      break;
    case common::kField:
      names.fields.push_back({name->Name(), place.sheet, place.row, place.column});
      break;
    default:
      for (std::int32_t r = place.row; r < place.row + place.count; ++r)
        names.rowBlocks.try_emplace(KeyOf(place.sheet, r), RowsBlock{name.get(), place.count});
  }
}

WorkbookNames ReadNames(excel::Workbook& workbook) {
  WorkbookNames names;
  std::vector<NameRef> all;
  PassOver([&] { all = workbook.Names()->Items(); });
  for (const auto& name : all) PassOver([&] { Sort(name, names); });
  return names;
}

// The rows this save deleted, as they stood before the first deletion.
class DeletedRows {
 public:
  void Add(const RowKey& key) { rows_.insert(key); }
  bool Contains(const RowKey& key) const { return rows_.contains(key); }
  // Where a row that was not deleted stands now: less the deleted rows above it on its sheet.
  std::int32_t RowNow(const std::string& sheet, std::int32_t row) const {
    const RowKey key = KeyOf(sheet, row);
    std::int32_t above = 0;
    for (auto it = rows_.lower_bound({key.sheet, 0});
         it != rows_.end() && it->sheet == key.sheet && it->row < row; ++it)
      ++above;
    return row - above;
  }

 private:
  std::set<RowKey> rows_;
};

// The sheet and row the save read value position k from; none outside the recorded arrays.
std::optional<ErrorRow> RecordedPlace(const CellbarrowState& state, const Variant& position) {
  if (position.IsEmpty()) return std::nullopt;
  const std::int32_t k = automation::CLng(position);
  if (k < 0 || static_cast<std::size_t>(k) >= state.RecordSheetNames.size() ||
      static_cast<std::size_t>(k) >= state.RecordRows.size())
    return std::nullopt;
  return ErrorRow{state.RecordSheetNames[k], state.RecordRows[k]};
}

// records(i) - 1, the value position of message i; Empty when records has no number there.
Variant PositionOf(const Variant& records, long i) {
  Variant position;
  PassOver([&] { position = Variant(automation::CLng(records.AsArray()(i)) - 1); });
  return position;
}

// The rows of the records the ERP refused and of those the save kept back.
std::set<RowKey> RefusedRows(const CellbarrowState& state, const Variant& messages,
                             const Variant& records) {
  std::set<RowKey> refused;
  for (const auto& held : state.HeldBackRecords) refused.insert(KeyOf(held.sheet, held.row));
  if (!messages.IsArray()) return refused;
  const auto& list = messages.AsArray();
  for (long i = list.LBound(); i <= list.UBound(); ++i)
    if (const auto place = RecordedPlace(state, PositionOf(records, i)))
      refused.insert(KeyOf(place->sheet, place->row));
  return refused;
}

// The rows whose records went to the ERP with their destroy flags.
std::set<RowKey> FlaggedRows(const CellbarrowState& state) {
  std::set<RowKey> flagged;
  const std::size_t count = std::min(
      {state.RecordDestroyFlags.size(), state.RecordSheetNames.size(), state.RecordRows.size()});
  for (std::size_t k = 0; k < count; ++k)
    if (state.RecordDestroyFlags[k])
      flagged.insert(KeyOf(state.RecordSheetNames[k], state.RecordRows[k]));
  return flagged;
}

// What the save's results say of the rows: refused or kept back (their marks stay), and sent
// flagged for deletion (their marks are carried out).
struct RowsOfTheSave {
  std::set<RowKey> refused;
  std::set<RowKey> flagged;
};

void WholeRows(excel::DefinedName& name, excel::Workbook& workbook, std::int32_t first,
               std::int32_t last) {
  const auto sheet = name.RefersToRange()->Worksheet();
  workbook.Names()->Add(name.Name(),
                        Variant(sheet->Range(std::to_string(first) + ":" + std::to_string(last))));
}

// The marks whose rows are to be deleted, by row: of two marks on one row, both go with it.
using RowsToDelete = std::map<RowKey, std::vector<const DestroyMark*>>;

// The marks the save carries out, in the workbook's Name order, and those it leaves undone.
struct MarksOfTheSave {
  std::vector<const DestroyMark*> carriedOut;
  std::vector<const DestroyMark*> left;
};

// A mark is carried out only on one whole row whose record the ERP was sent flagged for deletion
// and did not refuse. A refused or kept-back row keeps its mark, unlisted here; any other mark (a
// heading, a column, several rows, a row no record came from) is left as it is, to be listed, so
// that the sheet never loses what the ERP keeps.
MarksOfTheSave SortMarks(const WorkbookNames& names, const RowsOfTheSave& rows) {
  MarksOfTheSave marks;
  for (const DestroyMark& mark : names.destroyMarks) {
    if (mark.oneRow && rows.refused.contains(mark.key)) continue;
    if (mark.oneRow && rows.flagged.contains(mark.key))
      marks.carriedOut.push_back(&mark);
    else
      marks.left.push_back(&mark);
  }
  return marks;
}

// What the carried-out marks do to their rows.
struct MarkPlan {
  RowsToDelete toDelete;
  std::vector<const DestroyMark*> toEmpty;
};

// Decided as deleting the rows one by one in the marks' order decides: a mark whose block is down
// to one record and its spare row empties its row, one in a larger block deletes it. The block
// shrinks only by the rows that actually go: a row Excel refused to delete (`kept`) stays with its
// mark and still counts as a row of its block, so a later mark of that block may delete its own.
MarkPlan Plan(const std::vector<const DestroyMark*>& marks, const WorkbookNames& names,
              const std::set<RowKey>& kept) {
  MarkPlan plan;
  std::map<const excel::DefinedName*, std::int32_t> rowsNow;
  for (const DestroyMark* mark : marks) {
    if (kept.contains(mark->key)) continue;
    if (const auto row = plan.toDelete.find(mark->key); row != plan.toDelete.end()) {
      row->second.push_back(mark);
      continue;
    }
    // A row in no rows block is taken as the only record of one: emptied, never deleted.
    const auto block = names.rowBlocks.find(mark->key);
    if (block == names.rowBlocks.end()) {
      plan.toEmpty.push_back(mark);
      continue;
    }
    std::int32_t& rows = rowsNow.try_emplace(block->second.name, block->second.rows).first->second;
    if (rows == 2) {
      plan.toEmpty.push_back(mark);
    } else if (rows > 2) {
      --rows;
      plan.toDelete[mark->key].push_back(mark);
    }
  }
  return plan;
}

// Adjacent rows of one sheet to delete, the first standing at `first` now, and the marks on them.
struct Run {
  std::shared_ptr<excel::Worksheet> sheet;
  std::string sheetKey;
  std::int32_t first = 0;
  std::vector<std::int32_t> rows;  // as they stood before the first deletion, top down
  std::vector<const DestroyMark*> marks;

  std::int32_t Last() const { return first + static_cast<std::int32_t>(rows.size()) - 1; }
};

// The whole rows of the runs of one sheet, as one range of as many areas.
std::shared_ptr<excel::Range> RowsOf(const std::vector<Run>& runs) {
  std::string address;
  for (const Run& run : runs)
    address +=
        (address.empty() ? "" : ",") + std::to_string(run.first) + ":" + std::to_string(run.Last());
  return runs.front().sheet->Range(address);
}

// Each "QarnSubGroup" Name that ends on a row of a run is made longer by the rows the run
// deletes from its last row down, so that it keeps its number of rows and ends on the row that
// moves up into their place. Returns each Name's rows before, to be given back should the
// deletion fail.
std::vector<std::pair<NameRef, NamePlace>> GrowSubGroups(const std::vector<Run>& runs,
                                                         const WorkbookNames& names,
                                                         excel::Workbook& workbook) {
  std::vector<std::pair<NameRef, NamePlace>> grown;
  for (const Run& run : runs)
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
      const auto end = names.subGroupEnds.find({run.sheetKey, run.rows[i]});
      if (end == names.subGroupEnds.end()) continue;
      PassOver([&] {
        const NamePlace place = PlaceOf(*end->second);
        const auto below = static_cast<std::int32_t>(run.rows.size() - i);
        WholeRows(*end->second, workbook, place.row, place.row + place.count - 1 + below);
        grown.emplace_back(end->second, place);
      });
    }
  return grown;
}

// What to try alone when Excel refuses to delete `runs` together: each run, or each row of the
// one run; from the bottom up, so that what is still to try stands where it stood.
std::vector<Run> Parts(const std::vector<Run>& runs) {
  if (runs.size() > 1) return {runs.rbegin(), runs.rend()};
  std::vector<Run> rows;
  const Run& run = runs.front();
  if (run.rows.size() == 1) return rows;
  for (std::size_t i = run.rows.size(); i-- > 0;) {
    Run alone{run.sheet, run.sheetKey, run.first + static_cast<std::int32_t>(i), {run.rows[i]}, {}};
    for (const DestroyMark* mark : run.marks)
      if (mark->key.row == run.rows[i]) alone.marks.push_back(mark);
    rows.push_back(std::move(alone));
  }
  return rows;
}

// What the deletions did: the rows that went, and those Excel refused to delete, which stay.
struct RowsDeleted {
  DeletedRows deleted;
  std::set<RowKey> kept;
};

// The runs of one sheet deleted at once, the rows below moving up, and their marks with them.
// Should Excel refuse, the sub-groups get their rows back and the parts are tried alone, so that
// every row Excel lets go still goes; a row Excel refuses alone is kept.
void DeleteRuns(const std::vector<Run>& runs, const WorkbookNames& names, excel::Workbook& workbook,
                RowsDeleted& done) {
  const auto grown = GrowSubGroups(runs, names, workbook);
  try {
    RowsOf(runs)->Delete(excel::xlUp);
  } catch (const automation::AutomationError&) {
    for (const auto& [name, place] : grown)
      PassOver([&, name = name, &place = place] {
        WholeRows(*name, workbook, place.row, place.row + place.count - 1);
      });
    const std::vector<Run> parts = Parts(runs);
    if (parts.empty()) done.kept.insert({runs.front().sheetKey, runs.front().rows.front()});
    for (const Run& part : parts) DeleteRuns({part}, names, workbook, done);
    return;
  }
  for (const Run& run : runs) {
    for (const std::int32_t row : run.rows) done.deleted.Add({run.sheetKey, row});
    for (const DestroyMark* mark : run.marks) PassOver([&] { mark->name->Delete(); });
  }
}

// The rows deleted together: one deletion of every run of rows of a sheet that stand next to
// each other now.
void DeleteRows(const RowsToDelete& toDelete, const WorkbookNames& names, excel::Workbook& workbook,
                RowsDeleted& done) {
  std::map<std::string, std::vector<Run>> sheets;
  for (const auto& [key, marks] : toDelete) {
    std::vector<Run>& runs = sheets[key.sheet];
    const std::int32_t now = done.deleted.RowNow(key.sheet, key.row);
    if (runs.empty() || runs.back().Last() + 1 != now) {
      runs.push_back({nullptr, key.sheet, now, {}, {}});
      PassOver([&, &runs = runs, &marks = marks] {
        runs.back().sheet = marks.front()->name->RefersToRange()->Worksheet();
      });
    }
    runs.back().rows.push_back(key.row);
    runs.back().marks.insert(runs.back().marks.end(), marks.begin(), marks.end());
  }
  for (auto& [sheet, runs] : sheets) {
    std::erase_if(runs, [](const Run& run) { return !run.sheet; });
    if (!runs.empty()) PassOver([&, &runs = runs] { DeleteRuns(runs, names, workbook, done); });
  }
}

// A block that holds one record keeps its row: the values go, the strike-through and the mark too.
void EmptyRow(excel::DefinedName& mark) {
  PassOver([&] { mark.RefersToRange()->SetValue(Variant()); });
  PassOver([&] { mark.RefersToRange()->Font()->SetStrikethrough(false); });
  PassOver([&] { mark.Delete(); });
}

// The carried-out marks' rows deleted, together, then emptied. Where Excel refuses to delete some
// rows, the plan is made again on the rows that actually went: a mark that was to empty the last
// record of its block may then delete its row after all, and that deletion is tried in turn, until
// Excel refuses nothing more. Only then are rows emptied, once each block's rows are known.
void CarryOut(const std::vector<const DestroyMark*>& marks, const WorkbookNames& names,
              excel::Workbook& workbook, RowsDeleted& done) {
  MarkPlan plan = Plan(marks, names, done.kept);
  for (;;) {
    RowsToDelete still;
    for (const auto& [key, rowMarks] : plan.toDelete)
      if (!done.deleted.Contains(key)) still.emplace(key, rowMarks);
    const std::size_t keptBefore = done.kept.size();
    if (!still.empty()) PassOver([&] { DeleteRows(still, names, workbook, done); });
    if (done.kept.size() == keptBefore) break;
    plan = Plan(marks, names, done.kept);
  }
  for (const DestroyMark* mark : plan.toEmpty) EmptyRow(*mark->name);
}

// A line on the row as it stands after this save's deletions.
ErrorLine LineAt(const std::string& sheet, std::int32_t row, std::string message,
                 const DeletedRows& deleted) {
  return {ErrorRow{sheet, deleted.RowNow(sheet, row)}, std::move(message), Variant()};
}

// The save's lines: the records kept back, the ERP's refusals, then the marks left undone.
std::vector<ErrorLine> SaveLines(platform::system::Process& process, const CellbarrowState& state,
                                 const Variant& messages, const Variant& records,
                                 const std::vector<const DestroyMark*>& marksLeft,
                                 const DeletedRows& deleted) {
  std::vector<ErrorLine> lines;
  for (const auto& held : state.HeldBackRecords)
    lines.push_back(LineAt(held.sheet, held.row, held.message, deleted));
  if (messages.IsArray()) {
    const auto& texts = messages.AsArray();
    for (long i = texts.LBound(); i <= texts.UBound(); ++i) {
      ErrorLine line;
      PassOver([&] { line.message = automation::CStr(texts(i)); });
      line.position = PositionOf(records, i);
      line.place = RecordedPlace(state, line.position);
      if (line.place) line.place->row = deleted.RowNow(line.place->sheet, line.place->row);
      lines.push_back(std::move(line));
    }
  }
  const std::string markText = common::GetResourceString(process, kTextMarkNotOnRecordRow);
  for (const DestroyMark* mark : marksLeft)
    lines.push_back(LineAt(mark->sheet, mark->key.row, markText, deleted));
  return lines;
}

void FillErrorList(platform::system::Process& process, std::vector<ErrorLine> lines) {
  const auto list = platform::forms::DefaultInstance<frmErrors>(process);
  common::MakeTopmostNoActivate(process.machine(), list->hWnd());
  list->ClearLines();
  for (ErrorLine& line : lines) list->AddLine(std::move(line));
  list->SetWindowState(platform::forms::vbNormal);
}

// A field Name on a deleted row lost its cell: it is defined again on the cell that moved up into
// its place.
void RedefineFields(excel::Workbook& workbook, const WorkbookNames& names,
                    const DeletedRows& deleted) {
  for (const FieldEntry& field : names.fields) {
    if (!deleted.Contains(KeyOf(field.sheet, field.row))) continue;
    PassOver([&] {
      const auto sheet = workbook.Worksheets()->Item(field.sheet);
      workbook.Names()->Add(
          field.name, Variant(sheet->Cells(deleted.RowNow(field.sheet, field.row), field.column)));
    });
  }
}

}  // namespace

bool ProcessSaveResults(CellbarrowState& state, platform::system::Process& process,
                        const Variant& messages, const Variant& records) {
  RowsOfTheSave rows;
  PassOver([&] { rows.refused = RefusedRows(state, messages, records); });
  rows.flagged = FlaggedRows(state);
  // Without a saved workbook there is nothing to read or change; the list is still filled.
  WorkbookNames names;
  PassOver([&] { names = ReadNames(*state.SavedWorkbook); });
  const MarksOfTheSave marks = SortMarks(names, rows);
  RowsDeleted done;
  if (!marks.carriedOut.empty())
    PassOver([&] { CarryOut(marks.carriedOut, names, *state.SavedWorkbook, done); });
  const DeletedRows& deleted = done.deleted;
  std::vector<ErrorLine> lines;
  PassOver([&] { lines = SaveLines(process, state, messages, records, marks.left, deleted); });
  const bool listed = !lines.empty();
  if (listed) PassOver([&] { FillErrorList(process, std::move(lines)); });
  if (!names.fields.empty())
    PassOver([&] { RedefineFields(*state.SavedWorkbook, names, deleted); });
  return listed;
}

}  // namespace exchange::GeneralFunctions
