/*
 * Gives scripts Word-style table objects over a story's tables. Every object keeps a TableRef
 * holding the state, story and table id, plus 1-based row, column or cell indices. Each call finds
 * the table again through Record(), so objects follow edits, and a removed table raises
 * kObjectDeleted. Reads go through Story::Rows. Width changes are worked out here and stored with
 * Story::SetColumnWidths, and structural changes go through Story's edit methods. Tables lists the
 * tables whose span its scope holds.
 */
#include "platform/word/Tables.h"

#include <algorithm>
#include <numeric>

#include "platform/word/DocumentContent.h"
#include "platform/word/DocumentState.h"
#include "platform/word/Range.h"
#include "platform/word/WordErrors.h"

namespace platform::word {
namespace {

// What AutoFit gives a column: the width of its longest cell text plus the cell's padding.
constexpr double kCharacterWidth = 6.0;
// AutoFit example: a cell of 10 characters needs 10 × 6 + 10.8 = 70.8 points. An empty cell needs
// 10.8, so it gets the narrowest width, 18.
constexpr double kCellPadding = 10.8;
constexpr double kNarrowestColumn = 18.0;

// Rows may hold different numbers of cells, so the count is the largest. With no rows it is 0.
long ColumnCount(const std::vector<Story::Row>& rows) {
  std::size_t most = 0;
  for (const auto& row : rows) most = std::max(most, row.cells.size());
  return static_cast<long>(most);
}

// Narrows the columns in proportion so that the table stays within the width between the
// page's margins.
void FitWithin(std::vector<double>& widths, double textWidth) {
  const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
  // Widths that already fit are left alone, and a zero total is never divided by. Example: widths
  // 300 and 300 against 432 are scaled by 0.72 to 216 each.
  if (total <= textWidth || total <= 0) return;
  for (double& width : widths) width *= textWidth / total;
}

}  // namespace

// The id is looked up on every call, so an object made before its table was deleted raises
// kObjectDeleted.
const Story::Table& TableRef::Record() const {
  state->CheckOpen();
  const Story::Table* table = story->FindTable(id);
  if (!table) RaiseObjectDeleted();
  return *table;
}

// --- Cell and Row -------------------------------------------------------------------------------

Story::Cell Cell::Locate() const {
  const auto rows = table_.Rows();
  // Indices are 1-based and checked against the table as it is now. A column past a shorter row's
  // cells raises kNoSuchMember.
  if (row_ < 1 || row_ > static_cast<long>(rows.size())) RaiseNoSuchMember();
  const auto& cells = rows[static_cast<std::size_t>(row_ - 1)].cells;
  if (column_ < 1 || column_ > static_cast<long>(cells.size())) RaiseNoSuchMember();
  return cells[static_cast<std::size_t>(column_ - 1)];
}

std::shared_ptr<word::Range> Cell::Range() const {
  const Story::Cell cell = Locate();
  // The end is cell.mark + 1, so the range takes in the end-of-cell mark.
  return std::make_shared<word::Range>(table_.state, *table_.story, cell.start, cell.mark + 1);
}

void Cell::Select() {
  const Story::Cell cell = Locate();
  table_.state->Select(*table_.story, cell.start, cell.mark + 1);
}

std::shared_ptr<word::Range> Row::Range() const {
  const auto rows = table_.Rows();
  if (index_ < 1 || index_ > static_cast<long>(rows.size())) RaiseNoSuchMember();
  const auto& row = rows[static_cast<std::size_t>(index_ - 1)];
  return std::make_shared<word::Range>(table_.state, *table_.story, row.start, row.end());
}

void Row::Select() {
  // Goes through Range so Select checks the index in the same way.
  const auto range = Range();
  table_.state->Select(*table_.story, range->Start(), range->End());
}

long Rows::Count() const {
  return static_cast<long>(table_.Rows().size());
}

std::shared_ptr<Row> Rows::Item(long index) const {
  if (index < 1 || index > Count()) RaiseNoSuchMember();
  return std::make_shared<Row>(table_, index);
}

// --- Columns ------------------------------------------------------------------------------------

double Column::Width() const {
  // The stored widths can number more or fewer than Columns.Count, so the index is checked against
  // the widths themselves.
  const auto& widths = table_.Record().properties.columnWidths;
  if (index_ < 1 || index_ > static_cast<long>(widths.size())) RaiseNoSuchMember();
  return widths[static_cast<std::size_t>(index_ - 1)];
}

long Columns::Count() const {
  return ColumnCount(table_.Rows());
}

std::shared_ptr<Column> Columns::Item(long index) const {
  if (index < 1 || index > Count()) RaiseNoSuchMember();
  return std::make_shared<Column>(table_, index);
}

std::shared_ptr<Column> Columns::Add() {
  // Record() raises when the table is gone, which AddColumn alone would ignore silently.
  table_.Record();
  table_.story->AddColumn(table_.id);
  // AddColumn gives every row one more cell, so the new count is the new column's index.
  return std::make_shared<Column>(table_, Count());
}

void Columns::AutoFit() {
  const auto rows = table_.Rows();
  // Every column starts at the narrowest width. c is below the row's cell count, which is at most
  // ColumnCount, so it indexes widths safely.
  std::vector<double> widths(static_cast<std::size_t>(ColumnCount(rows)), kNarrowestColumn);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      // Only the cell's content is measured, without its end-of-cell mark. Its size in bytes
      // stands for its width in characters.
      const auto text = table_.story->Text(row.cells[c].start, row.cells[c].mark);
      widths[c] =
          std::max(widths[c], static_cast<double>(text.size()) * kCharacterWidth + kCellPadding);
    }
  FitWithin(widths, table_.state->content->TextWidth());
  table_.story->SetColumnWidths(table_.id, std::move(widths));
}

void Columns::DistributeWidth() {
  std::vector<double> widths = table_.Record().properties.columnWidths;
  // The stored widths are padded with the narrowest width, or cut, to the column count. For
  // example, {100, 200} over 3 columns becomes {100, 200, 18}, and each column then gets 106.
  widths.resize(static_cast<std::size_t>(Count()), kNarrowestColumn);
  if (widths.empty()) return;
  const double each = std::accumulate(widths.begin(), widths.end(), 0.0) / widths.size();
  std::fill(widths.begin(), widths.end(), each);
  FitWithin(widths, table_.state->content->TextWidth());
  table_.story->SetColumnWidths(table_.id, std::move(widths));
}

// --- Table and Tables ---------------------------------------------------------------------------

std::shared_ptr<word::Cell> Table::Cell(long row, long column) const {
  auto cell = std::make_shared<word::Cell>(table_, row, column);
  // The range is built only for its check. The cell object holds indices, not positions.
  cell->Range();  // raises for a cell the table does not have
  return cell;
}

std::shared_ptr<word::Rows> Table::Rows() const {
  // Record() is called so a deleted table raises here, not on first use of Rows.
  table_.Record();
  return std::make_shared<word::Rows>(table_);
}

std::shared_ptr<word::Columns> Table::Columns() const {
  table_.Record();
  return std::make_shared<word::Columns>(table_);
}

std::vector<Story::Id> Tables::Ids() const {
  // The scope is asked with startsInside true, so an empty span at a table's first position holds
  // that table.
  const Story& story = scope_.Open();
  std::vector<Story::Id> ids;
  for (const auto& table : story.tables())
    if (scope_.Holds(table.span->start, table.span->end, true)) ids.push_back(table.id);
  return ids;
}

long Tables::Count() const {
  return static_cast<long>(Ids().size());
}

std::shared_ptr<Table> Tables::Item(long index) const {
  const auto ids = Ids();
  if (index < 1 || index > static_cast<long>(ids.size())) RaiseNoSuchMember();
  return std::make_shared<Table>(
      TableRef{scope_.state, scope_.story, ids[static_cast<std::size_t>(index - 1)]});
}

std::shared_ptr<Table> Tables::Add(const word::Range& range, long numRows, long numColumns) {
  scope_.Open();
  if (range.state() != scope_.state)
    RaiseWordError(wderr::kBadParameter, "The range belongs to another document.");
  Story& story = range.story();
  // The range's span is tracked so that its positions stay current after Delete, which may widen
  // over fields.
  const auto where = story.Track(range.Start(), range.End());
  story.Delete(where->start, where->end);
  // The columns share the width between the page's margins, as Word inserts a table.
  const Story::Id id =
      story.InsertTable(where->start, numRows, numColumns, scope_.state->content->TextWidth());
  return std::make_shared<Table>(TableRef{scope_.state, &story, id});
}

std::vector<std::shared_ptr<Table>> Tables::Items() const {
  std::vector<std::shared_ptr<Table>> items;
  for (Story::Id id : Ids())
    items.push_back(std::make_shared<Table>(TableRef{scope_.state, scope_.story, id}));
  return items;
}

}  // namespace platform::word
