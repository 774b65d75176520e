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

// What the saved workbook's Names say, read in one pass before anything is deleted.
struct WorkbookNames {
  std::vector<DestroyMark> destroyMarks;
  std::map<RowKey, NameRef> rowBlocks;     // each row of a "QarnRows" Name; the first Name wins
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
        names.rowBlocks.try_emplace(KeyOf(place.sheet, r), name);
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

// A block that holds one record keeps its row: the values go, the strike-through and the mark too.
void EmptyRow(excel::DefinedName& mark) {
  PassOver([&] { mark.RefersToRange()->SetValue(Variant()); });
  PassOver([&] { mark.RefersToRange()->Font()->SetStrikethrough(false); });
  PassOver([&] { mark.Delete(); });
}

// The marked row deleted, the rows below moving up. A "QarnSubGroup" Name ending on it is made one
// row longer first, so that it keeps its number of rows and ends on the row that moves up.
void DeleteRow(const DestroyMark& mark, const WorkbookNames& names, excel::Workbook& workbook,
               DeletedRows& deleted) {
  if (const auto end = names.subGroupEnds.find(mark.key); end != names.subGroupEnds.end()) {
    PassOver([&] {
      const NamePlace place = PlaceOf(*end->second);
      WholeRows(*end->second, workbook, place.row, place.row + place.count);
    });
  }
  const auto range = mark.name->RefersToRange();
  range->Worksheet()->Rows(range->Row())->Delete(excel::xlUp);
  deleted.Add(mark.key);
  PassOver([&] { mark.name->Delete(); });
}

// Every decision is taken on the rows as they stood before the first deletion: a mark is found by
// its own Name, which moves with its row, so a refused row is never deleted, however many rows
// above it go. A mark is carried out only on one whole row whose record the ERP was sent flagged
// for deletion; any other mark (a heading, a column, several rows, a row no record came from) is
// left as it is, and false returned, so that the sheet never loses what the ERP keeps.
bool ProcessMark(const DestroyMark& mark, const WorkbookNames& names, const RowsOfTheSave& rows,
                 excel::Workbook& workbook, DeletedRows& deleted) {
  if (mark.oneRow && rows.refused.contains(mark.key)) return true;
  if (!mark.oneRow || !rows.flagged.contains(mark.key)) return false;
  // A row in no rows block is taken as the only record of one: emptied, never deleted.
  long blockRows = 2;
  if (const auto block = names.rowBlocks.find(mark.key); block != names.rowBlocks.end())
    blockRows = block->second->RefersToRange()->Rows()->Count();
  if (blockRows == 2)
    EmptyRow(*mark.name);
  else if (blockRows > 2)
    DeleteRow(mark, names, workbook, deleted);
  return true;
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
  DeletedRows deleted;
  std::vector<const DestroyMark*> marksLeft;
  for (const DestroyMark& mark : names.destroyMarks)
    PassOver([&] {
      if (!ProcessMark(mark, names, rows, *state.SavedWorkbook, deleted))
        marksLeft.push_back(&mark);
    });
  std::vector<ErrorLine> lines;
  PassOver([&] { lines = SaveLines(process, state, messages, records, marksLeft, deleted); });
  const bool listed = !lines.empty();
  if (listed) PassOver([&] { FillErrorList(process, std::move(lines)); });
  if (!names.fields.empty())
    PassOver([&] { RedefineFields(*state.SavedWorkbook, names, deleted); });
  return listed;
}

}  // namespace exchange::GeneralFunctions
