/*
 * Packs what a request's records send into one buffer. The constructor indexes the walk's
 * properties by group. Add appends each record's reached values as text, with dates reworded and
 * enumeration constants looked up, and Take totals the repeating fields and hands the buffers
 * over. Reserve may come before the Adds, and Take after the last Add.
 */
#include "erpsim/RequestContent.h"

namespace erpsim {

namespace {

// "2024-03-04" as "4/3/2024"; "2024-03-04 09:15:00" as "4/3/2024 09:15:00".
std::string ErpDateText(const std::string& stored) {
  if (stored.size() < 10) return stored;
  const auto number = [&](std::size_t at, std::size_t length) {
    // std::stoi drops the leading zero, so "03" becomes "3".
    return std::to_string(std::stoi(stored.substr(at, length)));
  };
  return number(8, 2) + "/" + number(5, 2) + "/" + stored.substr(0, 4) + stored.substr(10);
}

}  // namespace

std::vector<SentField> RequestContent::Fields(std::size_t record) const {
  // A record's values run from the previous record's end in values_ up to its own, and record must
  // be below size(). With recordEnds_ {2, 3}, record 1 holds value 2 alone.
  const std::size_t first = record == 0 ? 0 : recordEnds_[record - 1];
  std::vector<SentField> fields;
  fields.reserve(recordEnds_[record] - first);
  for (std::size_t v = first; v < recordEnds_[record]; ++v) {
    // A value's text starts where the previous value's ended: with texts_ "4/3/2024ACME" and ends
    // 8 and 12, value 1 is "ACME".
    const std::size_t from = v == 0 ? 0 : values_[v - 1].end;
    const Property& property = properties_[values_[v].property];
    fields.push_back(
        {property.type, property.cellName, texts_.substr(from, values_[v].end - from)});
  }
  return fields;
}

ContentReader::ContentReader(StatementCache& statements, MappingWalk& walk)
    : statements_(statements),
      walk_(walk),
      groupProperties_(walk.groups().size()),
      counts_(walk.properties().size()) {
  const auto& groups = walk.groups();
  const auto& properties = walk.properties();
  for (std::size_t p = 0; p < properties.size(); ++p) {
    content_.properties_.push_back({properties[p].type, properties[p].reference});
    for (std::size_t g = 0; g < groups.size(); ++g)
      if (groups[g].id == properties[p].groupId) groupProperties_[g].push_back(p);
  }
}

void ContentReader::Reserve(std::size_t records) {
  // A value's text is a few characters: a number, a date, a code or a name.
  constexpr std::size_t kTextBytes = 12;
  const std::size_t values = records * walk_.properties().size();
  content_.recordEnds_.reserve(records);
  content_.values_.reserve(values);
  content_.texts_.reserve(values * kTextBytes);
}

const std::string& ContentReader::Sent(std::size_t property, const std::string& stored) {
  const MappedProperty& mapped = walk_.properties()[property];
  // The date text lives in dateText_, so the returned reference holds only until the next date or
  // time value; Add appends it at once.
  if (mapped.type == "date" || mapped.type == "time") return dateText_ = ErpDateText(stored);
  if (mapped.type != "enum") return stored;
  // Cached per property and stored value, so each pair is queried once per request; map entries
  // never move, so the returned reference stays valid.
  const auto [text, added] = constants_.try_emplace({property, stored});
  if (added) {
    auto constant = statements_.Use(
        "SELECT c.text FROM domain_constants c JOIN fields f ON f.domain = c.domain "
        "WHERE f.name = ? AND c.value = ?");
    constant->Bind(1, mapped.field).Bind(2, stored);
    text->second = constant->Step() ? constant->Text(0) : stored;
  }
  return text->second;
}

// Groups in order, within a group its records in order and for each record the group's
// properties in order.
void ContentReader::Add(const Reached& reached) {
  const auto& groups = walk_.groups();
  const auto& properties = walk_.properties();
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (const std::int64_t record : reached[g])
      for (const std::size_t p : groupProperties_[g]) {
        const std::string* stored = walk_.Value(g, record, properties[p].field);
        if (!stored) continue;
        content_.texts_ += Sent(p, *stored);
        content_.values_.push_back({static_cast<std::uint32_t>(p), content_.texts_.size()});
        if (groups[g].repeating) ++counts_[p];
      }
  // A record is closed even when it sends nothing, so Fields' record index matches the order of
  // the Add calls.
  content_.recordEnds_.push_back(content_.values_.size());
}

// The repeating fields, each counting the values sent for its reference by any repeating group.
RequestContent ContentReader::Take() {
  const auto& groups = walk_.groups();
  const auto& properties = walk_.properties();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!groups[g].repeating) continue;
    for (const std::size_t p : groupProperties_[g]) {
      std::int32_t values = 0;
      // Counts are summed by reference over every repeating group: a reference mapped in two
      // repeating groups that sent 3 and 2 values is reported as 5 for each of its entries.
      for (std::size_t h = 0; h < groups.size(); ++h)
        if (groups[h].repeating)
          for (const std::size_t q : groupProperties_[h])
            if (properties[q].reference == properties[p].reference) values += counts_[q];
      content_.repeating_.push_back({properties[p].reference, properties[p].field, values,
                                     groups[g].id, properties[p].groupBy});
    }
  }
  return std::move(content_);
}

}  // namespace erpsim
