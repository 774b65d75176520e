#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The value's text as ValueText gives it; a text value is read where it is, not copied.
std::string_view TextOf(platform::system::Process& process, const Variant& value,
                        std::string& scratch) {
  if (const auto* text = value.Get<std::string>()) return *text;
  scratch = records::ValueText(process, value);
  return scratch;
}

// `a` before `b` when each is taken as followed by blanks without end, as the padded sort keys
// compare: where one text ends, the other's first character other than a blank decides, and a
// character below the blank (a tab) sorts before the padding. Neither ends in a blank.
bool PaddedLess(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  if (const int order = a.substr(0, common).compare(b.substr(0, common)); order != 0)
    return order < 0;
  const std::string_view rest = a.size() > common ? a.substr(common) : b.substr(common);
  if (rest.empty()) return false;
  const auto decides = static_cast<unsigned char>(rest[rest.find_first_not_of(' ')]);
  return (decides < ' ') == (a.size() > common);
}

// The records' sort keys, each folded once (FoldCase) and held once however many records share it;
// per record, the number of its key. A key is the group-by values' texts cut to kKeyPart
// characters each, all but the last padded with blanks to the width the hidden list's keys give
// them (the first 101 characters, each further 100), without the blanks at its end: compared as
// PaddedLess does, keys order as the padded ones would, and keys that differ only in those blanks
// are equal (here, one key).
class SortKeys {
 public:
  void Reserve(std::size_t records) { ids_.reserve(records); }
  // The next record's key, not yet folded.
  void Add(std::string_view key) {
    const std::string folded = automation::FoldCase(key);
    std::string_view trimmed(folded);
    trimmed = trimmed.substr(0, trimmed.find_last_not_of(' ') + 1);
    auto found = numbers_.find(trimmed);
    if (found == numbers_.end()) {
      keys_.emplace_back(trimmed);
      found = numbers_.emplace(keys_.back(), static_cast<std::int32_t>(keys_.size() - 1)).first;
    }
    ids_.push_back(found->second);
  }
  std::size_t Records() const { return ids_.size(); }

  // The records in key order: item k is the record (from 0) that comes k-th; records with equal
  // keys in their own order. The distinct keys are sorted, and the records counted out by rank.
  std::vector<std::int32_t> SortedRecords() const {
    std::vector<std::int32_t> byKey(keys_.size());
    for (std::size_t k = 0; k < byKey.size(); ++k) byKey[k] = static_cast<std::int32_t>(k);
    std::sort(byKey.begin(), byKey.end(), [&](std::int32_t a, std::int32_t b) {
      return PaddedLess(keys_[static_cast<std::size_t>(a)], keys_[static_cast<std::size_t>(b)]);
    });
    std::vector<std::int32_t> rank(keys_.size());
    for (std::size_t k = 0; k < byKey.size(); ++k)
      rank[static_cast<std::size_t>(byKey[k])] = static_cast<std::int32_t>(k);
    // first[k]: where the records of rank k begin.
    std::vector<std::int32_t> first(keys_.size() + 1, 0);
    for (const std::int32_t id : ids_)
      ++first[static_cast<std::size_t>(rank[static_cast<std::size_t>(id)]) + 1];
    for (std::size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
    std::vector<std::int32_t> order(ids_.size());
    for (std::size_t r = 0; r < ids_.size(); ++r) {
      auto& at = first[static_cast<std::size_t>(rank[static_cast<std::size_t>(ids_[r])])];
      order[static_cast<std::size_t>(at++)] = static_cast<std::int32_t>(r);
    }
    return order;
  }

 private:
  std::vector<std::int32_t> ids_;
  std::deque<std::string> keys_;  // stays put: numbers_ views its texts
  std::unordered_map<std::string_view, std::int32_t> numbers_;
};

// One key per record from the group-by values; false when the fields disagree on their count.
bool BuildKeys(platform::system::Process& process, const RepeatingFieldList& GroupByFields,
               const records::PropertyCollectionRef& values, SortKeys& keys) {
  std::int32_t n = 0;
  // The padded parts of the fields before the last, per record.
  std::vector<std::string> fronts;
  std::string key, scratch;
  for (std::size_t i = 1; i <= GroupByFields.size(); ++i) {
    const auto& field = *GroupByFields[i - 1];
    const bool last = i == GroupByFields.size();
    if (i == 1) {
      n = field.NumberOfRecords();
      if (!last) fronts.assign(static_cast<std::size_t>(std::max(n, 0)), std::string());
    } else if (field.NumberOfRecords() != n) {
      return false;
    }
    if (n <= 0) continue;
    const auto queue = QueueOf(values, field);
    if (last) keys.Reserve(static_cast<std::size_t>(n));
    auto entry = queue->begin();
    for (std::int32_t r = 0; r < n; ++r) {
      // Past its end the queue raises as for any item it lacks.
      const Variant& value = r < queue->Count() ? (entry++)->value : queue->Item(r + 1);
      const std::string_view part =
          automation::LeftUtf16(TextOf(process, value, scratch), kKeyPart);
      if (last) {
        keys.Add(fronts.empty() ? part
                                : key.assign(fronts[static_cast<std::size_t>(r)]).append(part));
        continue;
      }
      std::string& front = fronts[static_cast<std::size_t>(r)];
      front += part;
      const std::size_t length = automation::Utf16Length(front);
      if (length <= kKeyPart * i) front.append(kKeyPart * i + 1 - length, ' ');
    }
  }
  return true;
}

// The sorted order as moves: item k takes the value of record order[k]; `cycles` holds the first
// item of each cycle of that permutation that moves anything (none when the records are in order).
struct SortedOrder {
  explicit SortedOrder(std::vector<std::int32_t> records) : order(std::move(records)) {
    std::vector<bool> seen(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
      if (seen[start] || order[start] == static_cast<std::int32_t>(start)) continue;
      cycles.push_back(static_cast<std::int32_t>(start));
      for (auto k = start; !seen[k]; k = static_cast<std::size_t>(order[k])) seen[k] = true;
    }
  }
  std::vector<std::int32_t> order;
  std::vector<std::int32_t> cycles;
};

// Whether the queue holds exactly the records, none of them under a key: then the sorted order
// is one permutation of its values, applied in place.
bool PermutesInPlace(const records::ValueQueue& queue, const RepeatingField& field,
                     std::size_t records) {
  return queue.Count() == static_cast<long>(records) &&
         field.NumberOfRecords() == static_cast<std::int32_t>(records) && !queue.HasKeys();
}

// The field's first n values replaced by its first NumberOfRecords values in the sorted order,
// the first n taken from the front and the sorted ones added at the end. When the queue holds just
// the records, its values are moved round the permutation's cycles, each once, in place (and none
// when they are in order already); anything else takes the general road, which raises where a
// value is missing.
void Reorder(const RepeatingField& field, const records::PropertyCollectionRef& values,
             const SortedOrder& sorted) {
  const auto& order = sorted.order;
  const auto queue = QueueOf(values, field);
  if (PermutesInPlace(*queue, field, order.size())) {
    const auto items = queue->begin();
    for (const std::int32_t start : sorted.cycles) {
      Variant held = std::move(items[start].value);
      std::int32_t k = start;
      for (std::int32_t from = order[k]; from != start; k = from, from = order[k])
        items[k].value = std::move(items[from].value);
      items[k].value = std::move(held);
    }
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
  SortKeys keys;
  if (!BuildKeys(process, GroupByFields, values, keys)) return false;
  platform::forms::DoEvents(process);
  if (state.CancelRequested) return false;
  if (keys.Records() > 1 && !GroupByFields.empty()) {
    const SortedOrder sorted(keys.SortedRecords());
    for (const auto& field : PlainFields) Reorder(*field, values, sorted);
    platform::forms::DoEvents(process);
    if (state.CancelRequested) return false;
    for (const auto& field : GroupByFields) Reorder(*field, values, sorted);
  }
  platform::forms::DoEvents(process);
  return !state.CancelRequested;
}

}  // namespace exchange
