/*
 * Builds the batch tree bottom-up as nested output objects. Each SentField is moved into a
 * FieldOutput, a record's fields become its getFieldAt list, the records become the tree's
 * getRecordAt list, and all repeating fields together form at most one block. Every list is
 * registered with SetList under its item member and its size member. The inputs are consumed:
 * records and their fields are left moved-from.
 */
#include "erpsim/BatchTree.h"

#include <string>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"

namespace erpsim {

namespace bridge = platform::bridge;
using platform::automation::Variant;

namespace {

// A field of a record: an output object of three members, each answering one of the field's
// texts. A batch makes one per field sent, a million for a large request: the field is moved in
// whole rather than set member by member into a general output object.
class FieldOutput : public platform::automation::Object {
 public:
  // The field is taken by rvalue and moved in whole, so a large batch copies no texts.
  explicit FieldOutput(SentField&& field) : field_(std::move(field)) {}

  std::string TypeName() const override { return "Output"; }
  Variant Invoke(std::string_view member, platform::automation::CallKind,
                 std::span<Variant>) override {
    using platform::automation::EqualsIgnoreCase;
    // Member names match regardless of case; any name other than these three raises
    // kMemberNotSupported.
    if (EqualsIgnoreCase(member, "getFieldtype")) return Variant(field_.type);
    if (EqualsIgnoreCase(member, "getCellname")) return Variant(field_.cellName);
    if (EqualsIgnoreCase(member, "getValue")) return Variant(field_.value);
    platform::automation::Raise(platform::automation::err::kMemberNotSupported);
  }

 private:
  SentField field_;
};

std::shared_ptr<bridge::OutputObject> NewRecord(std::vector<SentField>&& fields) {
  std::vector<Variant> items;
  items.reserve(fields.size());
  // Each field is moved out, which leaves the caller's vector holding moved-from fields.
  for (SentField& field : fields)
    items.emplace_back(std::make_shared<FieldOutput>(std::move(field)));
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
    // The group id is narrowed to 32 bits like every value of the tree; groupBy becomes 1 or 0.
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
  // Without repeating fields no block is made and sizeBlock answers 0; otherwise there is exactly
  // one block.
  if (!repeating.empty()) blocks.emplace_back(NewBlock(repeating));
  auto tree = std::make_shared<bridge::OutputObject>();
  tree->SetList("getRecordAt", {"sizeRecord"}, std::move(recordItems));
  tree->SetList("getBlockAt", {"sizeBlock"}, std::move(blocks));
  return tree;
}

}  // namespace erpsim
