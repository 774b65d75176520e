// Module General: the data rows a selection touches, and whether they are marked for deletion.
// A data row is a row of a rows block ("QarnRows" Name) other than the block's last row; a marked
// row is one whose whole-row range is named by a row mark ("QarnDestroy" Name).
#include <charconv>

#include "addin/ErrorsIgnored.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "common/ExcelNameKind.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/system/Process.h"

namespace addin {

namespace excel = platform::excel;
using platform::system::Process;

std::string RowKeys::Key(std::string_view sheet, long row) {
  return std::string(sheet) + "! " + std::to_string(row);
}

bool RowKeys::Split(std::string_view key, std::string& sheet, long& row) {
  const auto bang = key.rfind('!');
  if (bang == std::string_view::npos || bang + 2 > key.size()) return false;
  sheet = std::string(key.substr(0, bang));
  const std::string_view digits = key.substr(bang + 2);
  return std::from_chars(digits.data(), digits.data() + digits.size(), row).ec == std::errc();
}

void RowKeys::Add(std::string key) {
  if (index_.insert(key).second) items_.push_back(std::move(key));
}

namespace {

// A block's data rows: its first row, how many, and its sheet.
struct BlockRows {
  long first = 0;
  long count = 0;
  std::string sheet;
};

BlockRows DataRowsOf(const excel::DefinedName& block) {
  const auto range = block.RefersToRange();
  return {range->Row(), range->Rows()->Count() - 1, range->Worksheet()->Name()};
}

void AddKeys(RowKeys& keys, const BlockRows& block) {
  for (long r = block.first; r < block.first + block.count; ++r)
    keys.Add(RowKeys::Key(block.sheet, r));
}

// The target's first row and row count (of its first area); false for Nothing or a range that
// cannot be read.
bool TargetRows(const std::shared_ptr<excel::Range>& target, long& first, long& count) {
  if (!target) return false;
  bool read = false;
  PassOver([&] {
    first = target->Row();
    count = static_cast<long>(target->Rows()->Count());
    read = true;
  });
  return read;
}

bool CacheServes(KnobworkState& state, const std::shared_ptr<excel::Workbook>& active) {
  if (state.RowsBlockNameCache.empty() || state.RowsBlockWorkbook.lock() != active) return false;
  bool readable = false;
  PassOver([&] { readable = !state.RowsBlockNameCache.front()->Name().empty(); });
  return readable;
}

// Caches the active workbook's rows blocks, walking its Names in their order: backup sheets'
// Names are passed over, and the walk ends at any other Name once a data row was collected.
void RebuildCache(KnobworkState& state, const std::shared_ptr<excel::Workbook>& active,
                  RowKeys& keys) {
  state.RowsBlockNameCache.clear();
  state.RowsBlockWorkbook = active;
  PassOver([&] {
    for (const auto& name : active->Names()->Items()) {
      const common::ExcelNameKind kind = common::ClassifyExcelName(*name);
      if (kind == common::kRows) {
        state.RowsBlockNameCache.push_back(name);
        PassOver([&] { AddKeys(keys, DataRowsOf(*name)); });
      } else if (kind != common::kDuplicateSheet && keys.Count() > 0) {
        break;
      }
    }
  });
}

}  // namespace

RowKeys CollectSelectedDataRows(Process& process, const std::shared_ptr<excel::Range>& target) {
  RowKeys keys;
  auto& state = process.State<KnobworkState>();
  std::shared_ptr<excel::Workbook> active;
  PassOver([&] { active = state.ExcelApp->ActiveWorkbook().Shared(); });
  if (active && !CacheServes(state, active)) RebuildCache(state, active, keys);
  long first = 0, count = 0;
  if (!TargetRows(target, first, count)) return keys;
  const auto within = [](long row, long from, long n) { return row >= from && row < from + n; };
  for (const auto& block : state.RowsBlockNameCache)
    PassOver([&] {
      const BlockRows rows = DataRowsOf(*block);
      const bool touched =
          count == 1 ? within(first, rows.first, rows.count)
                     : within(first, rows.first, rows.count) || within(rows.first, first, count);
      if (count == 1 && touched) keys.Add(RowKeys::Key(rows.sheet, first));
      if (count > 1 && touched) AddKeys(keys, rows);
    });
  return keys;
}

void ClassifySelectedRows(Process& process, std::string_view sheetName,
                          const std::shared_ptr<excel::Range>& target, bool& hasUnmarked,
                          bool& hasMarked) {
  const RowKeys keys = CollectSelectedDataRows(process, target);
  auto& state = process.State<KnobworkState>();
  const auto classify = [&](long row) {
    std::shared_ptr<excel::DefinedName> name;
    PassOver([&] { name = state.ExcelApp->Worksheets()->Item(sheetName)->Rows(row)->Name(); });
    if (name && common::ClassifyExcelName(*name) == common::kDestroy)
      hasMarked = true;
    else
      hasUnmarked = true;
  };
  long first = 0, count = 0;
  if (!TargetRows(target, first, count)) return;
  if (static_cast<std::size_t>(count) < keys.Count()) {
    for (long r = first; r < first + count && !(hasUnmarked && hasMarked); ++r)
      if (keys.Contains(RowKeys::Key(sheetName, r))) classify(r);
    return;
  }
  for (const std::string& key : keys.Items()) {
    if (hasUnmarked && hasMarked) return;
    std::string sheet;
    long row = 0;
    if (RowKeys::Split(key, sheet, row) && sheet == sheetName && row >= first &&
        row < first + count)
      classify(row);
  }
}

}  // namespace addin
