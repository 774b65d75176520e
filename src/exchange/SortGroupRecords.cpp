#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "exchange/CellbarrowState.h"
#include "exchange/ExcelDataStorage.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/forms/FormsHost.h"
#include "platform/system/Process.h"

namespace exchange {

namespace automation = platform::automation;
using automation::Variant;

namespace {

// The width of each group-by field's part of a sort key, in characters.
constexpr std::size_t kKeyPart = 100;

// The length of a UTF-8 text in characters.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// The first `count` characters of a UTF-8 text.
std::string_view LeftCharacters(std::string_view text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == count)
      return text.substr(0, i);
  }
  return text;
}

std::shared_ptr<records::ValueQueue> QueueOf(const records::PropertyCollectionRef& values,
                                             const RepeatingField& field) {
  return values->Item(Variant(field.FieldName())).As<records::ValueQueue>();
}

// Group-by fields top row first: the field at the first place where the rows go down is moved to
// the end, until a whole pass finds none.
void OrderByRow(RepeatingFieldList& fields) {
  for (bool moved = fields.size() > 1; moved;) {
    moved = false;
    for (std::size_t p = 0; p + 1 < fields.size(); ++p) {
      if (fields[p]->ExcelRow() > fields[p + 1]->ExcelRow()) {
        auto field = fields[p];
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(p));
        fields.push_back(field);
        moved = true;
        break;
      }
    }
  }
}

// One key per record from the group-by values; false when the fields disagree on their count.
bool BuildKeys(platform::system::Process& process, const RepeatingFieldList& GroupByFields,
               const records::PropertyCollectionRef& values, std::vector<std::string>& keys) {
  std::int32_t n = 0;
  for (std::size_t i = 1; i <= GroupByFields.size(); ++i) {
    const auto& field = *GroupByFields[i - 1];
    if (i == 1) {
      n = field.NumberOfRecords();
      keys.assign(static_cast<std::size_t>(std::max(n, 0)), std::string());
    } else if (field.NumberOfRecords() != n) {
      return false;
    }
    if (n <= 0) continue;
    const auto queue = QueueOf(values, field);
    for (std::int32_t r = 0; r < n; ++r) {
      std::string& key = keys[static_cast<std::size_t>(r)];
      key += LeftCharacters(records::ValueText(process, queue->Item(r + 1)), kKeyPart);
      const std::size_t length = CharacterCount(key);
      if (length <= kKeyPart * i) key.append(kKeyPart * i + 1 - length, ' ');
    }
  }
  return true;
}

// The records in key order: item k is the record (from 0) that comes k-th. The order is the one
// a sorted list gives its items: ascending by the keys compared without regard to letter case,
// records with equal keys in their own order. Each key is folded once, and the records are sorted
// as indexes, so that no key is copied or folded again per comparison.
std::vector<std::int32_t> SortedRecords(const std::vector<std::string>& keys) {
  std::vector<std::string> folded;
  folded.reserve(keys.size());
  for (const auto& key : keys) folded.push_back(automation::FoldCase(key));
  std::vector<std::int32_t> order(keys.size());
  for (std::size_t r = 0; r < order.size(); ++r) order[r] = static_cast<std::int32_t>(r);
  if (!std::is_sorted(folded.begin(), folded.end()))
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
      return folded[static_cast<std::size_t>(a)] < folded[static_cast<std::size_t>(b)];
    });
  return order;
}

bool IsIdentity(const std::vector<std::int32_t>& order) {
  for (std::size_t k = 0; k < order.size(); ++k)
    if (order[k] != static_cast<std::int32_t>(k)) return false;
  return true;
}

// Whether the queue holds exactly the records, none of them under a key: then the sorted order
// is one permutation of its values, applied in place.
bool PermutesInPlace(const records::ValueQueue& queue, const RepeatingField& field,
                     std::size_t records) {
  if (queue.Count() != static_cast<long>(records) ||
      field.NumberOfRecords() != static_cast<std::int32_t>(records))
    return false;
  return !queue.HasKeys();
}

// The field's first n values replaced by its first NumberOfRecords values in the sorted order,
// the first n taken from the front and the sorted ones added at the end. The values are moved,
// not copied, when the queue holds just the records (and stay put when they are in order already);
// anything else takes the general road, which raises where a value is missing.
void Reorder(const RepeatingField& field, const records::PropertyCollectionRef& values,
             const std::vector<std::int32_t>& order) {
  const auto queue = QueueOf(values, field);
  if (PermutesInPlace(*queue, field, order.size())) {
    if (IsIdentity(order)) return;
    std::vector<Variant> moved;
    moved.reserve(order.size());
    for (auto& entry : *queue) moved.push_back(std::move(entry.value));
    auto entry = queue->begin();
    for (const std::int32_t record : order)
      (entry++)->value = std::move(moved[static_cast<std::size_t>(record)]);
    return;
  }
  std::vector<Variant> copied;
  for (std::int32_t r = 1; r <= field.NumberOfRecords(); ++r) copied.push_back(queue->Item(r));
  for (std::size_t k = 0; k < order.size(); ++k) queue->Remove(Variant(std::int32_t{1}));
  for (const std::int32_t record : order) {
    if (record < 0 || static_cast<std::size_t>(record) >= copied.size())
      automation::Raise(automation::err::kSubscriptOutOfRange);
    queue->Add(copied[static_cast<std::size_t>(record)]);
  }
}

}  // namespace

bool SortGroupRecords(platform::system::Process& process, RepeatingFieldList& GroupByFields,
                      const RepeatingFieldList& PlainFields,
                      const records::PropertyCollectionRef& values) {
  const auto& state = process.State<CellbarrowState>();
  OrderByRow(GroupByFields);
  std::vector<std::string> keys;
  if (!BuildKeys(process, GroupByFields, values, keys)) return false;
  platform::forms::DoEvents(process);
  if (state.CancelRequested) return false;
  if (keys.size() > 1 && !GroupByFields.empty()) {
    const auto order = SortedRecords(keys);
    for (const auto& field : PlainFields) Reorder(*field, values, order);
    platform::forms::DoEvents(process);
    if (state.CancelRequested) return false;
    for (const auto& field : GroupByFields) Reorder(*field, values, order);
  }
  platform::forms::DoEvents(process);
  return !state.CancelRequested;
}

}  // namespace exchange
