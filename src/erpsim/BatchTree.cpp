#include "erpsim/BatchTree.h"

#include <string>

namespace erpsim {

namespace bridge = platform::bridge;
using platform::automation::Variant;

namespace {

std::shared_ptr<bridge::OutputObject> NewRecord(const std::vector<SentField>& fields) {
  std::vector<Variant> items;
  for (const SentField& field : fields) {
    auto item = std::make_shared<bridge::OutputObject>();
    item->Set("getFieldtype", field.type);
    item->Set("getCellname", field.cellName);
    item->Set("getValue", field.value);
    items.emplace_back(item);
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

std::shared_ptr<bridge::OutputObject> NewBatchTree(std::span<const std::vector<SentField>> records,
                                                   std::span<const RepeatingField> repeating) {
  std::vector<Variant> recordItems;
  for (const auto& fields : records) recordItems.emplace_back(NewRecord(fields));
  std::vector<Variant> blocks;
  if (!repeating.empty()) blocks.emplace_back(NewBlock(repeating));
  auto tree = std::make_shared<bridge::OutputObject>();
  tree->SetList("getRecordAt", {"sizeRecord"}, std::move(recordItems));
  tree->SetList("getBlockAt", {"sizeBlock"}, std::move(blocks));
  return tree;
}

}  // namespace erpsim
