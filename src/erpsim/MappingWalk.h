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
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "erpsim/StoredFilters.h"
#include "platform/system/Sqlite.h"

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

class MappingWalk {
 public:
  MappingWalk(platform::system::SqliteDatabase& db, const std::string& templateName,
              const StoredFilters& filters);

  const std::string& mainTable() const { return mainTable_; }
  const std::vector<MappedGroup>& groups() const { return groups_; }
  const std::vector<MappedProperty>& properties() const { return properties_; }

  // The records each group reaches from the record (one list per group, in the order of
  // groups()); nothing when the filters do not select the record or it is no longer there.
  std::optional<std::vector<std::vector<std::int64_t>>> Walk(std::int64_t recordId);

  // The value a record of a table holds for a field; nothing when it holds none.
  std::optional<std::string> Value(const std::string& table, std::int64_t record,
                                   const std::string& field);

 private:
  std::vector<std::int64_t> Follow(const std::string& parentTable, std::int64_t parent,
                                   const MappedGroup& group);
  bool Selects(const std::vector<const FieldFilter*>& filters, const std::string& table,
               std::int64_t record);

  const StoredFilters& filters_;
  std::string mainTable_;
  std::vector<MappedGroup> groups_;
  std::vector<MappedProperty> properties_;
  std::vector<std::vector<const FieldFilter*>> groupFilters_;
  platform::system::SqliteStatement exists_;
  platform::system::SqliteStatement value_;
  platform::system::SqliteStatement referenced_;
  platform::system::SqliteStatement related_;
};

}  // namespace erpsim
