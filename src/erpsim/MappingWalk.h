// A template's mapping walked from one record of its main table: the records each group reaches,
// with the rows the template's stored filters do not select taken away.
//
// A group reaches records along its path from the main table: a root group on the main table the
// record itself (a root on another table nothing, and its filters do not concern the record);
// below it a reference ("<field> refers to <table>") the record whose key the field holds, a
// related table (named as in the dictionary) its rows joined on the relation's field pairs.
//
// The filters on a group's fields decide by where the group stands:
//   - the record's own fields and the groups that reach one record for it (references, related
//     tables that are not repeating): the record is selected when a record the group reaches meets
//     them (when it reaches none, when they hold for no value);
//   - a repeating group (repeating 3, or any group below one): the filters select the group's rows
//     within the record; a row they do not select is not sent, nor anything reached through it.
//     A record whose rows of such a group the filters take all away has nothing left to show for
//     them and is not selected (an order confirmation whose lines a filter on the quantity takes
//     all away is not made); a record that has no row of that group at all is not affected.
//
// A walk costs what it reaches: a reference's record and a related table's rows are found
// through the index of the values (record_values_by_value, Schema.cpp), never by reading the
// table, and a record's values are read in one statement. What a reference reaches serves many
// records of the main table (the customer of many orders): it is looked up and read once for the
// walk's life; what the record itself reaches is read afresh for each record and let go after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "erpsim/StatementCache.h"
#include "erpsim/StoredFilters.h"

namespace erpsim {

struct MappedGroup {
  std::int64_t id = 0;
  std::string table;
  std::int64_t parent = 0;
  std::string condition;
  bool repeating = false;       // the group is a repeating one (repeating 3)
  bool rowsOfRecord = false;    // its records are rows within the record: repeating or below one
  bool outsideRecord = false;   // a root on another table than the main one, or below it
  std::size_t parentIndex = 0;  // the parent's place in the groups (meaningless for a root)
};

struct MappedProperty {
  std::int64_t groupId = 0;
  std::string reference;
  std::string field;
  std::string type;
  bool groupBy = false;
};

// The records each group reaches from one record of the main table, one list per group in the
// order of the groups, each list in id order.
using Reached = std::vector<std::vector<std::int64_t>>;

class MappingWalk {
 public:
  MappingWalk(StatementCache& statements, const std::string& templateName,
              const StoredFilters& filters);

  const std::string& mainTable() const { return mainTable_; }
  const std::vector<MappedGroup>& groups() const { return groups_; }
  const std::vector<MappedProperty>& properties() const { return properties_; }

  // The records each group reaches from the record; nothing when the filters do not select the
  // record or it is no longer there.
  std::optional<Reached> Walk(std::int64_t recordId);

  // The value a record that a group reached holds for a field; nullptr when it holds none. Good
  // until the next walk.
  const std::string* Value(std::size_t group, std::int64_t record, const std::string& field);

 private:
  // How a group is reached from its parent's records, read once for the walk.
  struct Path {
    std::size_t table = 0;  // the group's table among tables_
    bool shared = false;    // through a reference, or below one: kept for the walk's life
    bool reference = false;
    std::string referenceField;          // the parent's field that holds the key
    std::vector<std::string> keyFields;  // the first key field(s) of the referenced table
    bool related = false;                // a related table the dictionary knows
    std::size_t childTable = 0;          // its rows' table among tables_
    std::vector<std::pair<std::string, std::string>> links;  // parent field, child field
  };
  // A record's values: field and value, as the record holds them.
  using Values = std::vector<std::pair<std::string, std::string>>;
  struct RecordKey {
    std::size_t table;
    std::int64_t record;
    bool operator==(const RecordKey&) const = default;
  };
  struct RecordKeyHash {
    std::size_t operator()(const RecordKey& key) const {
      return std::hash<std::int64_t>()(key.record) * 31 + key.table;
    }
  };
  using ValueCache = std::unordered_map<RecordKey, Values, RecordKeyHash>;

  std::size_t TableIndex(const std::string& table);
  Path ReadPath(const MappedGroup& group);
  const Values& RecordValues(std::size_t table, std::int64_t record, bool shared);
  const std::string* FieldValue(std::size_t table, std::int64_t record, bool shared,
                                const std::string& field);
  std::vector<std::int64_t> Holding(std::size_t table, const std::string& field,
                                    const std::string& value);
  const std::vector<std::int64_t>& Follow(std::size_t g, std::int64_t parent);
  const std::vector<std::int64_t>& Referenced(std::size_t g, std::int64_t parent);
  std::vector<std::int64_t> Related(std::size_t g, std::int64_t parent);
  bool Selects(const std::vector<const FieldFilter*>& filters, std::size_t g, std::int64_t record);

  StatementCache& statements_;
  const StoredFilters& filters_;
  std::string mainTable_;
  std::vector<MappedGroup> groups_;
  std::vector<MappedProperty> properties_;
  std::vector<std::vector<const FieldFilter*>> groupFilters_;
  std::vector<std::string> tables_;
  std::vector<Path> paths_;
  ValueCache keptValues_;    // records of shared groups, for the walk's life
  ValueCache recordValues_;  // the other records the current walk reached
  // What a shared group reaches from a parent, and a reference from its key's value, per group.
  std::vector<std::unordered_map<std::int64_t, std::vector<std::int64_t>>> keptRows_;
  std::vector<std::unordered_map<std::string, std::vector<std::int64_t>>> keptKeys_;
  std::vector<std::int64_t> followed_;  // what Follow found last, where nothing keeps it
};

}  // namespace erpsim
