#include "erpsim/GroupKinds.h"

#include <map>
#include <optional>

namespace erpsim {

using platform::system::SqliteDatabase;

namespace {

struct StoredGroup {
  std::string table;
  std::int64_t parent = 0;
  std::string condition;
  std::optional<int> kind;  // the tree's, once worked out
};

// The template's groups and, for a Word template that makes one document for all records, whether
// its roots are repeating rows themselves.
class TemplateGroups {
 public:
  TemplateGroups(SqliteDatabase& db, const std::string& templateName) : db_(db) {
    auto options =
        db.Prepare("SELECT host_kind = 1 AND multi_document = 0 FROM templates WHERE name = ?");
    options.Bind(1, templateName);
    rootsRepeat_ = options.Step() && options.Int(0) != 0;
    auto groups = db.Prepare(
        "SELECT group_id, qarn_table, parent_group, condition FROM template_groups "
        "WHERE template = ?");
    groups.Bind(1, templateName);
    while (groups.Step())
      groups_[groups.Int(0)] = {groups.Text(1), groups.Int(2), groups.Text(3), std::nullopt};
  }

  const std::map<std::int64_t, StoredGroup>& groups() const { return groups_; }

  // The kind digit the dictionary tree gives the group: 1 a root; below it a reference 2 or 5, a
  // related table of many rows 4, of one row 3 or 6, the second of each pair below repeating rows.
  // Parent links that go round (never saved by the designer) end as a root.
  int Kind(std::int64_t groupId, std::size_t depth = 0) {
    StoredGroup& group = groups_.at(groupId);
    if (group.kind) return *group.kind;
    const auto parent = groups_.find(group.parent);
    int kind = 1;
    if (group.parent != 0 && parent != groups_.end() && depth < groups_.size()) {
      const int parentKind = Kind(group.parent, depth + 1);
      const bool belowRepeating = parentKind == 4 || parentKind == 5 || parentKind == 6 ||
                                  (parentKind == 1 && rootsRepeat_);
      const std::string rowKind = RelationRowKind(parent->second.table, group.condition);
      if (rowKind == "3")
        kind = 4;
      else if (rowKind == "2")
        kind = belowRepeating ? 6 : 3;
      else
        kind = belowRepeating ? 5 : 2;
    }
    group.kind = kind;
    return kind;
  }

 private:
  // "2" or "3" for a related table of the parent table; "" for anything else (a reference).
  std::string RelationRowKind(const std::string& parentTable, const std::string& name) {
    auto query =
        db_.Prepare("SELECT row_kind FROM related_tables WHERE parent_table = ? AND name = ?");
    query.Bind(1, parentTable).Bind(2, name);
    return query.Step() ? query.Text(0) : std::string();
  }

  SqliteDatabase& db_;
  bool rootsRepeat_ = false;
  std::map<std::int64_t, StoredGroup> groups_;
};

}  // namespace

void MarkOneRowRelations(SqliteDatabase& db, const std::string& templateName) {
  TemplateGroups groups(db, templateName);
  auto update =
      db.Prepare("UPDATE template_groups SET aggregation = ? WHERE template = ? AND group_id = ?");
  for (const auto& entry : groups.groups()) {
    const bool oneRowBelowRepeating = groups.Kind(entry.first) == 6;
    update.Reset();
    update.Bind(1, oneRowBelowRepeating ? kOneRowAggregation : std::string_view(""))
        .Bind(2, templateName)
        .Bind(3, entry.first)
        .Run();
  }
}

}  // namespace erpsim
