#include "erpsim/RequestContent.h"

#include <map>

namespace erpsim {

using platform::system::SqliteDatabase;

namespace {

// "2024-03-04" as "4/3/2024"; "2024-03-04 09:15:00" as "4/3/2024 09:15:00".
std::string ErpDateText(const std::string& stored) {
  if (stored.size() < 10) return stored;
  const auto number = [&](std::size_t at, std::size_t length) {
    return std::to_string(std::stoi(stored.substr(at, length)));
  };
  return number(8, 2) + "/" + number(5, 2) + "/" + stored.substr(0, 4) + stored.substr(10);
}

class ValueTexts {
 public:
  explicit ValueTexts(SqliteDatabase& db)
      : constant_(db.Prepare("SELECT c.text FROM domain_constants c JOIN fields f "
                             "ON f.domain = c.domain WHERE f.name = ? AND c.value = ?")) {}

  std::string Sent(const MappedProperty& property, const std::string& stored) {
    if (property.type == "date" || property.type == "time") return ErpDateText(stored);
    if (property.type == "enum") {
      constant_.Reset();
      constant_.Bind(1, property.field).Bind(2, stored);
      return constant_.Step() ? constant_.Text(0) : stored;
    }
    return stored;
  }

 private:
  platform::system::SqliteStatement constant_;
};

// Calls `sent(group, property, value)` for every value the record sends, groups in order, within
// a group its records in order and for each record the group's properties in order.
template <class Sent>
void ForEachValue(MappingWalk& walk, const std::vector<std::vector<std::int64_t>>& reached,
                  Sent sent) {
  const auto& groups = walk.groups();
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (const std::int64_t record : reached[g])
      for (const MappedProperty& property : walk.properties()) {
        if (property.groupId != groups[g].id) continue;
        if (const auto stored = walk.Value(groups[g].table, record, property.field))
          sent(groups[g], property, *stored);
      }
}

}  // namespace

std::vector<std::vector<SentField>> ReadRecordFields(SqliteDatabase& db,
                                                     const std::string& templateName,
                                                     const StoredFilters& filters,
                                                     const std::vector<std::int64_t>& recordIds) {
  MappingWalk walk(db, templateName, filters);
  ValueTexts texts(db);
  std::vector<std::vector<SentField>> records;
  for (const std::int64_t recordId : recordIds) {
    const auto reached = walk.Walk(recordId);
    if (!reached) continue;
    std::vector<SentField>& fields = records.emplace_back();
    ForEachValue(
        walk, *reached,
        [&](const MappedGroup&, const MappedProperty& property, const std::string& value) {
          fields.push_back({property.type, property.reference, texts.Sent(property, value)});
        });
  }
  return records;
}

RepeatingCount::RepeatingCount(MappingWalk& walk) : walk_(walk) {
  for (const MappedGroup& group : walk.groups()) {
    if (!group.repeating) continue;
    for (const MappedProperty& property : walk.properties())
      if (property.groupId == group.id)
        fields_.push_back({property.reference, property.field, 0, group.id, property.groupBy});
  }
}

void RepeatingCount::Add(const std::vector<std::vector<std::int64_t>>& reached) {
  if (fields_.empty()) return;
  ForEachValue(walk_, reached,
               [&](const MappedGroup& group, const MappedProperty& property, const std::string&) {
                 if (group.repeating) ++values_[property.reference];
               });
}

std::vector<RepeatingField> RepeatingCount::Fields() const {
  std::vector<RepeatingField> fields = fields_;
  for (RepeatingField& field : fields)
    if (const auto count = values_.find(field.cellName); count != values_.end())
      field.values = count->second;
  return fields;
}

}  // namespace erpsim
