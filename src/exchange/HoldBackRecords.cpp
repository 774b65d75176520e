#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextLoader.h"
#include "erp/QarnProtocol.h"
#include "exchange/CellbarrowState.h"
#include "exchange/QarnDataStorage.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/system/Process.h"

namespace exchange::QarnDataStorage {

namespace automation = platform::automation;

namespace {

constexpr long kTextAlsoInRow = 1122;
constexpr long kTextAlsoInRows = 1123;
constexpr long kTextProtocolCode = 1124;
constexpr long kTextRowNotDeleted = 1125;

// One group's records as the lists hold them: F fields of R records from value position `base`.
struct GroupRecords {
  const GroupFields* fields = nullptr;
  std::size_t base = 0;
  std::size_t fieldCount = 0;
  std::size_t recordCount = 0;

  std::size_t Position(std::size_t f, std::size_t a) const { return base + f * recordCount + a; }
  const std::string& Value(const RecordArrays& arrays, std::size_t f, std::size_t a) const {
    return arrays.values[Position(f, a)];
  }
  // The value whose row is the record's own: its first field that is not a group-by field.
  std::size_t RowPosition(std::size_t a) const {
    const auto& flags = fields->groupByFlags;
    const auto own = std::ranges::find(flags, 0);
    return Position(own == flags.end() ? 0 : static_cast<std::size_t>(own - flags.begin()), a);
  }
};

// A record kept back: its index in its group, and why.
struct KeptBack {
  std::size_t record = 0;
  std::string message;
};

// The text with its "%s" markers filled in order.
std::string FillIn(std::string text, std::initializer_list<std::string_view> parts) {
  std::size_t at = 0;
  for (const std::string_view part : parts) {
    at = text.find("%s", at);
    if (at == std::string::npos) break;
    text.replace(at, 2, part);
    at += part.size();
  }
  return text;
}

// The record's key as the user reads it: its key fields' values, blanks around them aside, as the
// ERP compares numbers. Empty when the record has no key field or every key value is empty.
std::string KeyOf(const GroupRecords& group, const RecordArrays& arrays, std::size_t a) {
  std::string key;
  bool any = false;
  for (std::size_t f = 0; f < group.fieldCount; ++f) {
    if (group.fields->keyFlags[f] == 0) continue;
    const std::string value = erp::TrimBlanks(group.Value(arrays, f, a));
    any = any || !value.empty();
    key += (key.empty() ? "" : ", ") + value;
  }
  return any ? key : std::string();
}

// Every record with a value holding the protocol's code of a line feed: the ERP would read it as
// one, and could not tell what the user typed from what the save encoded.
void HoldBackProtocolCodes(platform::system::Process& process, const GroupRecords& group,
                           const RecordArrays& arrays, std::vector<KeptBack>& kept) {
  for (std::size_t a = 0; a < group.recordCount; ++a)
    for (std::size_t f = 0; f < group.fieldCount; ++f)
      if (group.Value(arrays, f, a).find(kEncodedLineFeed) != std::string::npos) {
        kept.push_back({a, common::GetResourceString(process, kTextProtocolCode)});
        break;
      }
}

// Every record whose key another record of the group has too, each naming the others' rows.
void HoldBackDuplicateKeys(platform::system::Process& process, const GroupRecords& group,
                           const RecordArrays& arrays, std::vector<KeptBack>& kept) {
  const auto& rows = process.State<CellbarrowState>().RecordRows;
  std::map<std::string, std::vector<std::size_t>> byKey;
  for (std::size_t a = 0; a < group.recordCount; ++a)
    if (std::string key = KeyOf(group, arrays, a); !key.empty()) byKey[key].push_back(a);
  for (const auto& [key, records] : byKey) {
    if (records.size() < 2) continue;
    for (const std::size_t a : records) {
      std::string others;
      for (const std::size_t b : records)
        if (b != a)
          others += (others.empty() ? "" : ", ") + std::to_string(rows[group.RowPosition(b)]);
      const long text = records.size() == 2 ? kTextAlsoInRow : kTextAlsoInRows;
      kept.push_back({a, FillIn(common::GetResourceString(process, text), {key, others})});
    }
  }
}

// Every record marked for deletion whose row Excel would not delete (part of an array, a table's
// header ...), each asked as a deletion of its row alone: the ERP would delete the record while
// the row stayed in the sheet. A row that cannot be asked is not held back.
void HoldBackUndeletableRows(platform::system::Process& process,
                             platform::excel::Workbook& workbook, const GroupRecords& group,
                             const RecordArrays& arrays, std::vector<KeptBack>& kept) {
  const auto& state = process.State<CellbarrowState>();
  std::map<std::pair<std::string, std::int32_t>, std::string> refusals;  // by sheet and row
  for (std::size_t a = 0; a < group.recordCount; ++a) {
    if (!arrays.destroyFlags[group.Position(0, a)]) continue;
    const std::size_t own = group.RowPosition(a);
    const auto [asked, first] =
        refusals.try_emplace({state.RecordSheetNames[own], state.RecordRows[own]});
    if (first)
      automation::PassOver([&, asked = asked] {
        asked->second = workbook.Worksheets()
                            ->Item(asked->first.first)
                            ->Rows(asked->first.second)
                            ->DeleteRefusal();
      });
    if (!asked->second.empty())
      kept.push_back(
          {a, FillIn(common::GetResourceString(process, kTextRowNotDeleted), {asked->second})});
  }
}

// The values that stay closed up in every list kept beside them; the spare last element of
// RecordSheetNames and RecordRows stays the spare.
void CloseUp(CellbarrowState& state, RecordArrays& arrays, const std::vector<bool>& keep) {
  const std::size_t spare = keep.size();
  std::size_t w = 0;
  for (std::size_t p = 0; p < spare; ++p) {
    if (!keep[p]) continue;
    if (w != p) {
      arrays.values[w] = std::move(arrays.values[p]);
      arrays.destroyFlags[w] = arrays.destroyFlags[p];
      state.RecordSheetNames[w] = std::move(state.RecordSheetNames[p]);
      state.RecordRows[w] = state.RecordRows[p];
    }
    ++w;
  }
  if (w == spare) return;
  state.RecordSheetNames[w] = std::move(state.RecordSheetNames[spare]);
  state.RecordRows[w] = state.RecordRows[spare];
  arrays.values.resize(w);
  arrays.destroyFlags.resize(w);
  arrays.destroyFlags.push_back(false);
  state.RecordSheetNames.resize(w + 1);
  state.RecordRows.resize(w + 1);
}

}  // namespace

std::int32_t HoldBackRecords(platform::system::Process& process,
                             platform::excel::Workbook& workbook, const GroupList& groups,
                             const GroupMap& map, RecordArrays& arrays) {
  auto& state = process.State<CellbarrowState>();
  std::vector<bool> keep(arrays.values.size(), true);
  std::size_t base = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const GroupLayout layout = GetGroupLayout(groups[g].name, map);
    const GroupRecords group{layout.fields, base, static_cast<std::size_t>(layout.fieldCount),
                             static_cast<std::size_t>(layout.recordCount)};
    base += group.fieldCount * group.recordCount;
    if (group.fieldCount == 0 || group.recordCount == 0) continue;
    std::vector<KeptBack> kept;
    HoldBackProtocolCodes(process, group, arrays, kept);
    HoldBackDuplicateKeys(process, group, arrays, kept);
    HoldBackUndeletableRows(process, workbook, group, arrays, kept);
    std::ranges::stable_sort(kept, {}, &KeptBack::record);
    std::vector<bool> held(group.recordCount, false);
    for (KeptBack& record : kept) {
      const std::size_t row = group.RowPosition(record.record);
      state.HeldBackRecords.push_back(
          {state.RecordSheetNames[row], state.RecordRows[row], std::move(record.message)});
      held[record.record] = true;
    }
    const auto count = std::ranges::count(held, true);
    arrays.recordCounts[g] -= static_cast<std::int32_t>(count);
    for (std::size_t a = 0; a < group.recordCount; ++a)
      for (std::size_t f = 0; held[a] && f < group.fieldCount; ++f)
        keep[group.Position(f, a)] = false;
  }
  CloseUp(state, arrays, keep);
  std::int32_t longest = 0;
  for (const std::string& value : arrays.values)
    longest = std::max(longest, static_cast<std::int32_t>(automation::Len(value)));
  return longest;
}

}  // namespace exchange::QarnDataStorage
