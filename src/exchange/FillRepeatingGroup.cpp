#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/ExcelDataStorage.h"
#include "platform/automation/Array.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/excel/Application.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/CellValues.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace exchange {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::ObjectVariable;
using automation::PassOver;
using automation::Variant;

namespace {

constexpr std::string_view kEmptyDate = "12:00:00 AM";
constexpr std::int32_t kGroupByCounterStep = 4;

// The cells of rows as a refusal names them ("Customers!4:6").
std::string RowsOf(excel::Worksheet& sheet, const std::string& rows) {
  std::string text;
  PassOver([&] { text = excel::QuoteSheetName(sheet.Name()) + "!" + rows; });
  return text;
}

// The value of a group-by field as its header shows it: an empty date gives an empty cell.
std::string HeaderValue(std::string value) {
  const auto first = value.find_first_not_of(' ');
  const auto last = value.find_last_not_of(' ');
  if (first != std::string::npos && value.substr(first, last - first + 1) == kEmptyDate)
    value.clear();
  return value;
}

// A record column as a cell takes it when its values are typed in as text (GetValueColumn): each
// number or date that the text would give back unchanged goes in as itself, which spares writing
// and reading its text; everything else goes in as that text. Only for cells that are not text
// cells, where a typed-in number stays text.
class RecordColumn {
 public:
  RecordColumn(platform::system::Process& process, bool textCells)
      : process_(process),
        locale_(process.machine().locale().Info()),
        typed_(!textCells && PlainDecimal(locale_.decimal)) {}

  // Raises where a value has no entry (a Null, an object, an array): such a column is not
  // written at all, so it is checked whole before any of it is.
  void CheckValues(const records::ValueQueue& queue) {
    for (const auto& entry : queue) {
      switch (entry.value.Type()) {
        case automation::VarType::Empty:
        case automation::VarType::Boolean:
        case automation::VarType::Integer:
        case automation::VarType::Long:
        case automation::VarType::Double:
        case automation::VarType::Currency:
        case automation::VarType::String:
          break;  // always have a text
        case automation::VarType::Date:
          DateKeeps(entry.value);  // its text, made once per date
          break;
        default:
          Entry(entry.value);
      }
    }
  }

  // The value a cell takes for `value`.
  Variant Entry(const Variant& value) {
    if (typed_) {
      switch (value.Type()) {
        case automation::VarType::Integer:
        case automation::VarType::Long:
          return Variant(automation::CDbl(value));
        case automation::VarType::Double:
          if (const auto number = ExactNumber(*value.Get<double>())) return Variant(*number);
          break;
        case automation::VarType::Date:
          if (DateKeeps(value)) return value;
          break;
        default:
          break;
      }
    }
    std::string text = records::ValueText(process_, value);
    if (text == "12:00:00 AM") text.clear();
    return Variant(std::move(text));
  }

 private:
  // A decimal separator that a number's text cannot confuse with its digits, sign or exponent.
  static bool PlainDecimal(std::string_view decimal) {
    return !decimal.empty() && decimal.find_first_of("0123456789+-eE") == std::string_view::npos;
  }

  // The number a cell reads back from the text of `number` (its 15 significant digits), when that
  // is found without the text: a number of at most 15 significant digits is read back as it is.
  static std::optional<double> ExactNumber(double number) {
    if (number == 0) return 0.0;  // "0", also for -0
    if (!std::isfinite(number)) return std::nullopt;
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, number, std::chars_format::scientific).ptr;
    const auto mantissa =
        std::string_view(digits, end).substr(0, std::string_view(digits, end).find('e'));
    const auto significant = std::count_if(mantissa.begin(), mantissa.end(),
                                           [](char c) { return c >= '0' && c <= '9'; });
    if (significant > 15) return std::nullopt;
    return number;
  }

  // Whether a date goes into a cell as its text would: the same serial and the same format. Found
  // once per date, as a column's dates repeat.
  bool DateKeeps(const Variant& date) {
    const double serial = date.AsDate().serial;
    if (serial == 0) return false;  // the empty date: an empty text
    const auto known = dates_.find(serial);
    if (known != dates_.end()) return known->second;
    std::string text = records::ValueText(process_, date);
    if (text == "12:00:00 AM") text.clear();
    const excel::CellEntry typed = excel::ToCellEntry(date, false, locale_);
    const excel::CellEntry read = excel::ToCellEntry(Variant(text), false, locale_);
    const bool keeps = typed.value == read.value && typed.format == read.format;
    dates_.emplace(serial, keeps);
    return keeps;
  }

  platform::system::Process& process_;
  const automation::LocaleInfo locale_;
  const bool typed_;
  std::map<double, bool> dates_;
};

// Which template header rows were copied into the block opened before which record: for
// (record, template row) the row of the group-by field that opened the block.
using BlockRegistry = std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>;

class GroupFiller {
 public:
  GroupFiller(WorkbookFill& fill, excel::DefinedName& group,
              const RepeatingFieldList& RepeatingFields)
      : fill_(fill), group_(group), repeatingFields_(RepeatingFields) {}

  bool Fill(const RepeatingFieldList& GroupByFields, const RepeatingFieldList& PlainFields);

 private:
  enum class Step { Done, Cancelled, Failed };

  // A record column placed on the sheet whose values wait to be written with its neighbours.
  struct PlacedColumn {
    const RepeatingField* field;
    std::shared_ptr<excel::Worksheet> sheet;
    std::int32_t row, col;
  };
  // A placed column whose values can all be made: read from their queue as the rows are written.
  struct MadeColumn {
    const PlacedColumn* placed;
    std::shared_ptr<records::ValueQueue> queue;
    RecordColumn values;
  };

  Step FillRecordColumn(const RepeatingField& field);
  void Place(PlacedColumn column);
  void WritePlaced();
  std::optional<MadeColumn> ColumnValues(const PlacedColumn& column);
  void WriteValueColumns(std::vector<MadeColumn>& columns);
  // What a group-by field does to the sheet at one record: its value written into the copy of
  // its header row in a block an upper field opened, or a new block opened before the record.
  struct HeaderStep {
    std::int32_t row;  // the cell's row for a write; for a block, its separator's
    bool opens;
    std::string value;
  };
  using HeaderSteps = std::vector<HeaderStep>;

  bool FillGroupByField(const RepeatingField& field, bool withRecords);
  void LayOut(excel::Worksheet& sheet, std::int32_t g, std::int32_t col, const HeaderSteps& steps);
  bool FitsAtOnce(excel::Worksheet& sheet, std::int32_t g, const HeaderSteps& steps) const;
  bool HeaderFormulas(excel::Worksheet& sheet, std::int32_t g) const;
  void InsertBlockRows(excel::Worksheet& sheet, std::int32_t g, const HeaderSteps& steps,
                       std::size_t firstBlock);
  void OpenBlock(excel::Worksheet& sheet, std::int32_t g, std::int32_t row, std::int32_t col,
                 const std::string& value);
  void FillBlock(excel::Worksheet& sheet, const std::string& source, std::int32_t g,
                 std::int32_t row, std::int32_t col, const std::string& value);
  void TitleBlock(excel::Worksheet& sheet, std::int32_t g, std::int32_t row, std::int32_t col,
                  const std::string& value);
  void MoveRecordRows(std::int32_t g, const HeaderSteps& steps);
  // The row each block is inserted above, as the rows stand before any of the field's blocks.
  static std::vector<std::int32_t> RowsBeforeBlocks(const HeaderSteps& steps, std::int32_t height);
  void Write(excel::Worksheet& sheet, std::int32_t row, std::int32_t col, const std::string& value);
  std::string HeaderRows(std::int32_t g) const {
    return std::to_string(g) + ":" + std::to_string(lastRow_ - 2);
  }
  // Where the copies of the header rows from `g` down go when put from `top` on.
  std::string CopiedHeaderRows(std::int32_t top, std::int32_t g) const {
    return std::to_string(top) + ":" + std::to_string(top + lastRow_ - 2 - g);
  }

  std::shared_ptr<excel::DefinedName> NameOf(const RepeatingField& field) const {
    return fill_.workbook.Names()->Item(field.FieldName());
  }

  WorkbookFill& fill_;
  excel::DefinedName& group_;
  const RepeatingFieldList& repeatingFields_;
  std::shared_ptr<excel::Worksheet> sheet_;
  std::int32_t lastRow_ = 0;
  RecordRowList recordRows_{0};
  std::int32_t recordRowsUpper_ = 1;
  BlockRegistry registry_;
  // The first QarnSubGroup number that may be free: the ones below it are taken.
  std::int32_t subGroups_ = 0;
  // Side by side in one record row, left to right, all of the same number of records.
  std::vector<PlacedColumn> placed_;
};

bool GroupFiller::Fill(const RepeatingFieldList& GroupByFields,
                       const RepeatingFieldList& PlainFields) {
  std::int32_t firstRow = 0;
  PassOver([&] {
    const auto range = group_.RefersToRange();
    firstRow = range->Row();
    lastRow_ = firstRow + static_cast<std::int32_t>(range->Rows()->Count()) - 1;
    sheet_ = range->Worksheet();
  });
  for (const auto& field : PlainFields) {
    switch (FillRecordColumn(*field)) {
      case Step::Done:
        break;
      case Step::Cancelled:
      case Step::Failed:
        WritePlaced();
        return false;
    }
  }
  WritePlaced();
  if (sheet_)
    AddSubGroupName(fill_.workbook, *sheet_, firstRow, lastRow_ - firstRow, group_.Name(),
                    subGroups_);
  // Without a plain field there is no record row: the header cells get their first values only.
  const bool withRecords = !PlainFields.empty();
  for (const auto& field : GroupByFields)
    if (!FillGroupByField(*field, withRecords)) return false;
  if (sheet_) AddRowsName(fill_.workbook, *sheet_, recordRows_);
  return true;
}

GroupFiller::Step GroupFiller::FillRecordColumn(const RepeatingField& field) {
  fill_.FillCounter += 1;
  ObjectVariable<excel::Range> cell;
  PassOver([&] { cell = NameOf(field)->RefersToRange(); });
  if (fill_.Cancelled()) return Step::Cancelled;
  const std::int32_t n = field.NumberOfRecords();
  std::int32_t row = 0, col = 0;
  ObjectVariable<excel::Worksheet> sheet;
  PassOver([&] {
    if (n >= recordRowsUpper_) {
      recordRows_.resize(static_cast<std::size_t>(n) + 1);
      recordRowsUpper_ = n;
    }
    row = cell->Row();
    const auto position = static_cast<std::size_t>(row - lastRow_ + 2);
    if (position >= recordRows_.size()) automation::Raise(automation::err::kSubscriptOutOfRange);
    recordRows_[position] = row;
  });
  PassOver([&] {
    sheet = cell->Worksheet();
    sheet->Activate();
    col = cell->Column();
  });
  if (field.InsertedLines() < n && !sheet.IsNothing()) {
    WritePlaced();  // before its rows move
    if (!InsertRecordRows(fill_, n - 1, row, field.ExcelRow(), lastRow_, repeatingFields_, *sheet,
                          recordRows_))
      return Step::Failed;
  }
  if (!sheet.IsNothing()) Place({&field, sheet.Shared(), row, col});
  return fill_.Cancelled() ? Step::Cancelled : Step::Done;
}

// The columns of one record row are written together, those side by side row by row, so that
// each row takes its cells at once. Each column's cells depend on that column alone, so this gives
// the cells that writing them one after the other gives.
void GroupFiller::Place(PlacedColumn column) {
  if (!placed_.empty()) {
    const PlacedColumn& last = placed_.back();
    if (column.sheet != last.sheet || column.row != last.row ||
        column.field->NumberOfRecords() != last.field->NumberOfRecords())
      WritePlaced();
  }
  placed_.push_back(std::move(column));
}

void GroupFiller::WritePlaced() {
  std::vector<PlacedColumn> placed = std::move(placed_);
  placed_.clear();
  // Two fields of one cell stay in their order: the later one's values are the cell's.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const PlacedColumn& a, const PlacedColumn& b) { return a.col < b.col; });
  std::vector<MadeColumn> made;
  for (const auto& column : placed) {
    auto values = ColumnValues(column);
    if (!values || (!made.empty() && column.col != made.back().placed->col + 1)) {
      WriteValueColumns(made);
      made.clear();
    }
    if (values) made.push_back(std::move(*values));
  }
  WriteValueColumns(made);
}

// The field's values down its column, checked; none when they cannot all be made (the copied
// template cells stay) or there are no record rows.
std::optional<GroupFiller::MadeColumn> GroupFiller::ColumnValues(const PlacedColumn& column) {
  const std::int32_t n = column.field->NumberOfRecords();
  excel::Worksheet& sheet = *column.sheet;
  try {
    // The record rows are copies of one template row: their common format says whether they
    // are text cells (none in common: taken as text cells).
    Variant format;
    if (n > 0)
      PassOver([&] {
        format = sheet
                     .Range(sheet.Cells(column.row, column.col),
                            sheet.Cells(column.row + n - 1, column.col))
                     ->NumberFormat();
      });
    MadeColumn made{
        &column, fill_.values->Item(Variant(column.field->FieldName())).As<records::ValueQueue>(),
        RecordColumn(fill_.process, !format.IsString() || format.AsString() == "@")};
    if (made.queue->Count() == 0) automation::Raise(automation::err::kSubscriptOutOfRange);
    made.values.CheckValues(*made.queue);
    if (n <= 0) return std::nullopt;
    return made;
  } catch (const automation::AutomationError&) {
    return std::nullopt;
  }
}

// The columns' values in blocks of rows, made as each block is written; a column holding fewer
// values than records leaves the cells below them empty. Then each column takes its first cell's
// format unless it is "General".
void GroupFiller::WriteValueColumns(std::vector<MadeColumn>& columns) {
  // Small enough that the block's memory is used again for the next one.
  constexpr std::int32_t kRowsAtOnce = 256;
  if (columns.empty()) return;
  const PlacedColumn& first = *columns.front().placed;
  excel::Worksheet& sheet = *first.sheet;
  const std::int32_t n = first.field->NumberOfRecords();
  const std::int32_t left = first.col, right = columns.back().placed->col;
  const auto width = static_cast<std::int32_t>(columns.size());
  auto excelApp = fill_.workbook.Application();
  PassOver([&] { excelApp->SetEnableEvents(false); });
  std::vector<decltype(columns.front().queue->begin())> next;
  for (auto& column : columns) next.push_back(column.queue->begin());
  Variant block(automation::Array({0, std::min(kRowsAtOnce, n) - 1}, {0, width - 1}));
  for (std::int32_t top = 0; top < n; top += kRowsAtOnce) {
    const std::int32_t rows = std::min(kRowsAtOnce, n - top);
    automation::Array& values = block.AsArray();
    for (std::int32_t j = 0; j < width; ++j) {
      MadeColumn& column = columns[static_cast<std::size_t>(j)];
      auto& entry = next[static_cast<std::size_t>(j)];
      for (std::int32_t i = 0; i < rows; ++i)
        values(i, j) =
            entry != column.queue->end() ? column.values.Entry((entry++)->value) : Variant();
    }
    const auto cells = sheet.Range(sheet.Cells(first.row + top, left),
                                   sheet.Cells(first.row + top + rows - 1, right));
    try {
      WriteOrTell([&] { cells->SetValue(block); }, [&] { return CellsText(*cells); });
    } catch (const automation::AutomationError&) {
      PassOver([&] { excelApp->SetEnableEvents(true); });
      throw;
    }
  }
  for (std::int32_t col = left; col <= right; ++col)
    PassOver([&] {
      const auto cell = sheet.Cells(first.row, col);
      if (automation::CStr(cell->NumberFormat()) != "General")
        sheet.Range(cell, sheet.Cells(first.row + n - 1, col))
            ->SetNumberFormat(cell->NumberFormatLocal());
    });
  PassOver([&] { excelApp->SetEnableEvents(true); });
}

void GroupFiller::Write(excel::Worksheet& sheet, std::int32_t row, std::int32_t col,
                        const std::string& value) {
  ObjectVariable<excel::Range> cell;
  PassOver([&] { cell = sheet.Cells(row, col); });
  if (!cell.IsNothing())
    WriteOrTell([&] { cell->SetValue(Variant(value)); }, [&] { return CellsText(*cell); });
}

bool GroupFiller::FillGroupByField(const RepeatingField& field, bool withRecords) {
  fill_.FillCounter += kGroupByCounterStep;
  ObjectVariable<excel::Range> cell;
  PassOver([&] { cell = NameOf(field)->RefersToRange(); });
  std::string previous =
      HeaderValue(records::TakeNextValue(fill_.process, fill_.values, field.FieldName()));
  if (!cell.IsNothing())
    WriteOrTell([&] { cell->SetValue(Variant(previous)); }, [&] { return CellsText(*cell); });
  std::int32_t currentRow = lastRow_ - 1;
  std::int32_t col = 0;
  PassOver([&] { col = cell->Column(); });
  PassOver([&] { fill_.ReportProgress(); });
  if (fill_.Cancelled()) return false;
  const std::int32_t g = field.ExcelRow();
  const std::int32_t records = withRecords ? field.NumberOfRecords() : 1;
  // The rows are found record by record as the blocks open; the sheet takes them all at once
  // afterwards (also when the fill is cancelled midway: what was found until then).
  HeaderSteps steps;
  bool cancelled = false;
  for (std::int32_t i = 2; i <= records && !cancelled; ++i) {
    currentRow += 1;
    std::string value =
        HeaderValue(records::TakeNextValue(fill_.process, fill_.values, field.FieldName()));
    if (const auto found = registry_.find({i, g}); found != registry_.end()) {
      // An upper field opened a block before this record: its copy of this header row.
      currentRow += g - found->second + 1;
      if (sheet_) steps.push_back({currentRow, false, value});
      previous = std::move(value);
      currentRow += lastRow_ - g - 1;
    } else if (value != previous) {
      if (sheet_) {
        // A new block before record i: a separator row, then copies of the header rows from the
        // field's row down.
        for (std::int32_t r = g; r <= lastRow_ - 2; ++r) registry_[{i, r}] = g;
        steps.push_back({currentRow, true, value});
        currentRow += lastRow_ - g;
      }
      previous = std::move(value);
    }
    fill_.FillCounter += kGroupByCounterStep;
    PassOver([&] { fill_.ReportProgress(); });
    cancelled = fill_.Cancelled();
  }
  if (sheet_) LayOut(*sheet_, g, col, steps);
  MoveRecordRows(g, steps);
  return !cancelled;
}

// The field's writes and blocks in record order. The blocks' rows are inserted at once when
// that gives what inserting them block by block gives; otherwise (a write beside a block, rows
// that could run off the sheet) the blocks open one by one.
//
// A formula pasted into a block's header row has its relative references moved by the rows
// between; opened one by one, each block's copy is pasted before its separator row is inserted
// above it (which moves no reference inside a formula), one row less. So with header formulas
// the first block opens on its own and the others copy its header rows: each copy's references
// move by the rows from the first block, which makes the same count.
void GroupFiller::LayOut(excel::Worksheet& sheet, std::int32_t g, std::int32_t col,
                         const HeaderSteps& steps) {
  const bool blocks =
      std::any_of(steps.begin(), steps.end(), [](const HeaderStep& s) { return s.opens; });
  const bool atOnce = blocks && FitsAtOnce(sheet, g, steps);
  bool openFirst = atOnce && HeaderFormulas(sheet, g);
  if (atOnce) InsertBlockRows(sheet, g, steps, openFirst ? 1 : 0);
  std::string source = HeaderRows(g);
  for (const HeaderStep& step : steps) {
    if (!step.opens) {
      Write(sheet, step.row, col, step.value);
    } else if (atOnce && !openFirst) {
      FillBlock(sheet, source, g, step.row, col, step.value);
    } else {
      OpenBlock(sheet, g, step.row, col, step.value);
      if (openFirst) {
        source = std::to_string(step.row + 1) + ":" + std::to_string(step.row + lastRow_ - g - 1);
        openFirst = false;
      }
    }
  }
  if (atOnce) {
    // The clipboard ends as copying the header rows for the last block left it.
    auto excelApp = fill_.workbook.Application();
    PassOver([&] {
      sheet.Range(HeaderRows(g))->Copy();
      excelApp->SetCutCopyMode(false);
    });
  }
}

// Whether inserting all blocks' rows first gives the sheet that opening the blocks one by one
// gives: the field has header rows of its own, no write lands in a block or on the row whose
// format a separator takes, and every row stays on the sheet.
bool GroupFiller::FitsAtOnce(excel::Worksheet& sheet, std::int32_t g,
                             const HeaderSteps& steps) const {
  if (g > lastRow_ - 2) return false;
  const std::int32_t height = lastRow_ - g;
  std::vector<std::int32_t> separators;
  for (const HeaderStep& step : steps)
    if (step.opens) separators.push_back(step.row);
  for (const HeaderStep& step : steps) {
    if (step.opens) continue;
    // The first block ending at or below the write.
    const auto block =
        std::lower_bound(separators.begin(), separators.end(), step.row - height + 1);
    if (block != separators.end() && *block - 1 <= step.row) return false;
  }
  std::int64_t bottom = 0;
  PassOver([&] {
    const auto used = sheet.UsedRange();
    bottom = used->Row() + static_cast<std::int64_t>(used->Rows()->Count()) - 1;
  });
  return bottom + static_cast<std::int64_t>(separators.size()) * height <= excel::kMaxRows;
}

bool GroupFiller::HeaderFormulas(excel::Worksheet& sheet, std::int32_t g) const {
  bool formulas = true;
  PassOver([&] {
    const Variant has = sheet.Range(HeaderRows(g))->HasFormula();
    formulas = has.IsNull() || has.AsBool();
  });
  return formulas;
}

// Every block's rows from `firstBlock` on inserted above the record it opens before, each row
// below moved once: the separator takes the format of the record row above it, as a row inserted
// alone does.
void GroupFiller::InsertBlockRows(excel::Worksheet& sheet, std::int32_t g, const HeaderSteps& steps,
                                  std::size_t firstBlock) {
  const std::int32_t height = lastRow_ - g;
  std::vector<std::int32_t> before = RowsBeforeBlocks(steps, height);
  before.erase(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(firstBlock));
  if (before.empty()) return;
  bool apart = true;
  for (std::size_t k = 1; k < before.size(); ++k)
    apart = apart && before[k] - before[k - 1] >= height;
  // Blocks closer than their height take their rows one at a time.
  const std::int32_t rowsAtOnce = apart ? height : 1;
  auto excelApp = fill_.workbook.Application();
  PassOver([&] { excelApp->SetCutCopyMode(false); });
  for (std::int32_t done = 0; done < height; done += rowsAtOnce) {
    std::string address;
    for (std::size_t k = 0; k < before.size(); ++k) {
      const std::int32_t top = before[k] + static_cast<std::int32_t>(k) * done;
      if (!address.empty()) address += ',';
      address += std::to_string(top) + ":" + std::to_string(top + rowsAtOnce - 1);
    }
    WriteOrTell([&] { sheet.Range(address)->Insert(excel::xlDown); },
                [&] { return RowsOf(sheet, address); });
  }
}

// A new block before the record at `row`, inserted there: a separator row without fill, then
// copies of the header rows from the field's row down.
void GroupFiller::OpenBlock(excel::Worksheet& sheet, std::int32_t g, std::int32_t row,
                            std::int32_t col, const std::string& value) {
  WriteOrTell(
      [&] {
        sheet.Range(HeaderRows(g))->Copy();
        sheet.Rows(row)->Insert(excel::xlDown);
      },
      [&] { return RowsOf(sheet, CopiedHeaderRows(row, g)); });
  WriteOrTell([&] { sheet.Rows(row)->Insert(excel::xlDown); },
              [&] { return RowsOf(sheet, std::to_string(row) + ":" + std::to_string(row)); });
  PassOver([&] { sheet.Rows(row)->Interior()->SetColorIndex(excel::xlNone); });
  TitleBlock(sheet, g, row + 1, col, value);
}

// The same in the block's rows inserted beforehand, the header rows copied from `source`.
void GroupFiller::FillBlock(excel::Worksheet& sheet, const std::string& source, std::int32_t g,
                            std::int32_t row, std::int32_t col, const std::string& value) {
  WriteOrTell([&] { sheet.Range(source)->Copy(sheet.Rows(row + 1)); },
              [&] { return RowsOf(sheet, CopiedHeaderRows(row + 1, g)); });
  PassOver([&] { sheet.Rows(row)->Interior()->SetColorIndex(excel::xlNone); });
  TitleBlock(sheet, g, row + 1, col, value);
}

// The block's first header row, at `row`: without a top border and showing the new value.
void GroupFiller::TitleBlock(excel::Worksheet& sheet, std::int32_t g, std::int32_t row,
                             std::int32_t col, const std::string& value) {
  AddSubGroupName(fill_.workbook, sheet, row, lastRow_ - g, group_.Name(), subGroups_);
  PassOver([&] { sheet.Rows(row)->Borders(excel::xlEdgeTop)->SetLineStyle(excel::xlNone); });
  Write(sheet, row, col, value);
}

std::vector<std::int32_t> GroupFiller::RowsBeforeBlocks(const HeaderSteps& steps,
                                                        std::int32_t height) {
  std::vector<std::int32_t> before;
  for (const HeaderStep& step : steps)
    if (step.opens) before.push_back(step.row - static_cast<std::int32_t>(before.size()) * height);
  return before;
}

// Each record row at or below a block's separator moves down by the block's height.
void GroupFiller::MoveRecordRows(std::int32_t g, const HeaderSteps& steps) {
  const std::int32_t height = lastRow_ - g;
  const std::vector<std::int32_t> before = RowsBeforeBlocks(steps, height);
  if (before.empty()) return;
  for (std::size_t k = 1; k < recordRows_.size(); ++k) {
    const auto blocks =
        std::upper_bound(before.begin(), before.end(), recordRows_[k]) - before.begin();
    recordRows_[k] += static_cast<std::int32_t>(blocks) * height;
  }
}

}  // namespace

bool FillRepeatingGroup(WorkbookFill& fill, excel::DefinedName& group,
                        const RepeatingFieldList& RepeatingFields,
                        RepeatingFieldList& GroupByFields, RepeatingFieldList& PlainFields) {
  GroupFiller filler(fill, group, RepeatingFields);
  const bool done = filler.Fill(GroupByFields, PlainFields);
  if (done) {
    GroupByFields.clear();
    PlainFields.clear();
  }
  return done;
}

bool InsertRecordRows(WorkbookFill& fill, std::int32_t count, std::int32_t row,
                      std::int32_t templateRow, std::int32_t lastRow,
                      const RepeatingFieldList& RepeatingFields, excel::Worksheet& worksheet,
                      RecordRowList& recordRows) {
  std::int64_t c = 0;
  try {
    const auto names = fill.workbook.Names();
    const std::string codeName = worksheet.CodeName();
    for (const auto& field : RepeatingFields) {
      const auto cell = names->Item(field->FieldName())->RefersToRange();
      if (cell->Row() != row || cell->Worksheet()->CodeName() != codeName) continue;
      field->SetInsertedLines(count + 1);
      c += field->NumberOfRecords();
    }
    for (std::int32_t k = 1; k <= count; ++k) {
      const auto position = static_cast<std::size_t>(row + k - lastRow + 2);
      if (position >= recordRows.size()) automation::Raise(automation::err::kSubscriptOutOfRange);
      recordRows[position] = row + k;
    }
  } catch (const automation::AutomationError&) {
    return false;
  }
  const std::string rows = std::to_string(row + 1) + ":" + std::to_string(row + count);
  bool inserted = false;
  WriteOrTell(
      [&] {
        worksheet.Rows(templateRow)->Copy();
        worksheet.Range(rows)->Insert(excel::xlDown);
        inserted = true;
      },
      [&] { return RowsOf(worksheet, rows); });
  if (!inserted) return false;
  try {
    fill.ReportProgress(static_cast<double>(c) * 2.4);
  } catch (const automation::AutomationError&) {
    return false;
  }
  fill.FillCounter += static_cast<std::int32_t>(3 * c);
  return true;
}

}  // namespace exchange
