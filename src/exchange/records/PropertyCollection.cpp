#include "exchange/records/PropertyCollection.h"

#include <memory>
#include <string_view>
#include <unordered_map>

#include "common/TextLoader.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace exchange::records {

namespace automation = platform::automation;
using automation::AutomationError;
using automation::Variant;

namespace {

constexpr long kTextMissingField = 105;

const automation::LocaleInfo& RegionalSettings(platform::system::Process& process) {
  return process.machine().locale().Info();
}

// The queue under the name; raises as the runtime does when there is none.
std::shared_ptr<ValueQueue> QueueOf(const PropertyCollectionRef& collection,
                                    std::string_view name) {
  return collection->Item(Variant(name)).As<ValueQueue>();
}

// The queue under the name, made (and added to the collection) when there is none; raises when
// the item under the name is no queue or the name can be no key.
ValueQueue& QueueFor(PropertyCollection& collection, const std::string& name) {
  if (collection.Contains(name)) return *collection.Item(Variant(name)).As<ValueQueue>();
  auto queue = std::make_shared<ValueQueue>();
  collection.Add(Variant(queue), name);
  return *queue;
}

}  // namespace

std::string ValueText(platform::system::Process& process, const Variant& value) {
  if (value.Type() == automation::VarType::Date && value.AsDate().serial == 0) return {};
  return automation::CStr(value, RegionalSettings(process));
}

void AddValuesToCollection(PropertyCollectionRef& collection, std::span<const std::string> names,
                           std::span<const Variant> values) {
  if (names.empty() || names[0].empty()) return;
  if (collection.IsNothing()) collection = std::make_shared<PropertyCollection>();
  // A request's names come back once per record: each one's queue is found once per call. The
  // collection holds the queues, and nothing leaves it while the call adds.
  std::unordered_map<std::string_view, ValueQueue*> queues;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i >= values.size()) continue;
    try {
      ValueQueue*& queue = queues[names[i]];
      if (!queue) queue = &QueueFor(*collection, names[i]);
      queue->Add(values[i]);
    } catch (const AutomationError&) {
    }
  }
}

std::string TakeNextValue(platform::system::Process& process,
                          const PropertyCollectionRef& collection, std::string_view name) {
  try {
    const auto queue = QueueOf(collection, name);
    std::string text = ValueText(process, queue->Item(1));
    queue->Remove(Variant(std::int32_t{1}));
    return text;
  } catch (const AutomationError&) {
    return GetSingleValue(process, collection, name);
  }
}

std::string GetSingleValue(platform::system::Process& process,
                           const PropertyCollectionRef& collection, std::string_view name) {
  try {
    return automation::CStr(collection->Item(Variant(name)), RegionalSettings(process));
  } catch (const AutomationError&) {
    return automation::Replace(common::GetResourceString(process, kTextMissingField), "%s", name);
  }
}

automation::Array GetValueColumn(platform::system::Process& process,
                                 const PropertyCollectionRef& collection, std::string_view name) {
  const auto queue = QueueOf(collection, name);
  const std::int32_t count = queue->Count();
  if (count == 0) automation::Raise(automation::err::kSubscriptOutOfRange);
  automation::Array column({0, count - 1}, {0, 0});
  for (std::int32_t i = 1; i <= count; ++i) {
    std::string text = ValueText(process, queue->Item(i));
    if (text == "12:00:00 AM") text.clear();
    column(i - 1, 0) = Variant(std::move(text));
  }
  return column;
}

}  // namespace exchange::records
