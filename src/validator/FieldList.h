// The ERP's field list of a template, and what both validators do with it in the ERP.
//
// Each entry names the marker of one mapped field in the template (a Word bookmark, an Excel Name)
// by its reference; its group id and sequence number identify it in the ERP. The list is read on
// one MappingManager that is given the context string and nothing else: no reset before use and
// no registration with a user session, which Toolhaven does not hold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform::system {
class Process;
}

namespace validator {

struct FieldListEntry {
  std::int32_t group = 0;
  std::int32_t sequence = 0;
  std::string reference;
};

// Where the validators' ERP work differs.
struct FieldListRoad {
  // The procedure object is reset right after the read (Excel) instead of after the deletion
  // (Word).
  bool resetAfterRead = false;
};

// The ERP side of a validation, in this order:
//   1. read the field list of `file` (ReadTemplateProperties, 149: group ids, sequence numbers and
//      references, counted by the column table, at most 32,767 entries); an error here is raised
//      to the caller, whose stage it is;
//   2. from here on every failing step is passed over without a message. The missing list: the
//      entries whose reference `hasMarker` does not find (or whose lookup fails), in list order,
//      whatever the flags say;
//   3. when `removeMissing` is set and the missing list is not empty: the missing pairs go to the
//      ERP in two input lists (DeleteTemplatePropertyList, 145), a message the ERP answers is shown
//      unchanged (OK, titled with the program's name), and, on the Word road, the object is reset.
// Returns the field list.
std::vector<FieldListEntry> ReconcileFieldList(
    platform::system::Process& process, const std::string& file, bool removeMissing,
    const FieldListRoad& road, const std::function<bool(const std::string& reference)>& hasMarker);

// The references of a field list, compared without regard to letter case, each held once.
class KnownSet {
 public:
  explicit KnownSet(const std::vector<FieldListEntry>& entries);
  bool Contains(std::string_view name) const;

 private:
  std::unordered_set<std::string> folded_;
};

}  // namespace validator
