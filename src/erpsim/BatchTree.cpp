#include "erpsim/BatchTree.h"

#include <string>
#include <utility>

namespace erpsim {

namespace bridge = platform::bridge;
using platform::automation::Variant;

namespace {

// A batch makes one output object per field sent: each is given its three members at once, the
// field's texts moved into them.
std::shared_ptr<bridge::OutputObject> NewRecord(std::vector<SentField>&& fields) {
  std::vector<Variant> items;
  items.reserve(fields.size());
  for (SentField& field : fields) {
    auto item = std::make_shared<bridge::OutputObject>();
    item->Reserve(3)
        .Set("getFieldtype", std::move(field.type))
        .Set("getCellname", std::move(field.cellName))
        .Set("getValue", std::move(field.value));
    items.emplace_back(std::move(item));
  }
  auto record = std::make_shared<bridge::OutputObject>();
  record->SetList("getFieldAt", {"sizeField"}, std::move(items));
  return record;
}

std::shared_ptr<bridge::OutputObject> NewBlock(std::span<const RepeatingField> repeating) {
  std::vector<Variant> entries;
  for (const RepeatingField& field : repeating) {
    auto entry = std::make_shared<bridge::OutputObject>();
    entry->Set("getRepblock1", field.cellName);
    entry->Set("getRepblock2", field.field);
    entry->Set("getRepblock3", field.values);
    entry->Set("getRepblock4", Variant(static_cast<std::int32_t>(field.groupId)));
    entry->Set("getRepblock5", Variant(std::int32_t{field.groupBy ? 1 : 0}));
    entries.emplace_back(entry);
  }
  auto block = std::make_shared<bridge::OutputObject>();
  block->SetList("getBlockEntryAt", {"sizeBlockEntry"}, std::move(entries));
  return block;
}

}  // namespace

std::shared_ptr<bridge::OutputObject> NewBatchTree(std::vector<std::vector<SentField>> records,
                                                   std::span<const RepeatingField> repeating) {
  std::vector<Variant> recordItems;
  recordItems.reserve(records.size());
  for (auto& fields : records) recordItems.emplace_back(NewRecord(std::move(fields)));
  std::vector<Variant> blocks;
  if (!repeating.empty()) blocks.emplace_back(NewBlock(repeating));
  auto tree = std::make_shared<bridge::OutputObject>();
  tree->SetList("getRecordAt", {"sizeRecord"}, std::move(recordItems));
  tree->SetList("getBlockAt", {"sizeBlock"}, std::move(blocks));
  return tree;
}

}  // namespace erpsim
