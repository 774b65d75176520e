// The Word table-mode check that runs before the field selection dialog opens from Word: every
// field of a table-mode table that the template model already holds must lie inside a Word table,
// because the field writer puts such tables' fields into the columns of a Word table. A table node
// is in table mode when it repeats (Repeating 3) or when the template makes one document for all
// records (MultiDocument off).
//
// The check looks only at the model the process holds when it runs: usually none yet (the field
// selection dialog loads it after it opens), so it finds misplaced fields only after an earlier
// dialog of the process (a field properties dialog, the filter editor, a field selection dialog)
// has loaded the template.
#pragma once

#include <memory>

#include "platform/automation/Collection.h"

namespace model {
class TableNode;
}
namespace platform::system {
class Process;
}

namespace designer::entry {

// What one check works with; refilled and reset by every check.
struct TableModeCheckState {
  explicit TableModeCheckState(platform::system::Process&) {}

  // The document's bookmark names (item and key) that no field examined so far has matched.
  platform::automation::Collection DocumentBookmarks;
  // A field outside a table was reported.
  bool FieldOutsideTable = false;
};

// On WordDocument and WordApplication's selection. Each field found outside a table is shown, one
// by one with the selection on it: text 144 with "%s" replaced by its form field's result, critical
// icon, title 135. True when none was found. Errors: the description under title 162 with the
// critical icon; an error of the check's own steps gives false (the selection is then restored
// only when the error came after the walk), an error within one table ends that table's branch.
bool CheckTableModeFields(platform::system::Process& process);

// One table node and, while bookmark names remain unmatched, its child nodes (each judged by its
// own mode). A field is matched to a bookmark whose name equals its Office field name exactly.
void CheckTableModeFieldsOfTable(platform::system::Process& process,
                                 const std::shared_ptr<model::TableNode>& node);

}  // namespace designer::entry
