// The insertion driver: writes the fields that the designer has just added to the template model
// into the open document, root table by root table, depth first (a table occurrence's own fields,
// then each child's subtree). Fields loaded from the ERP (`FromQarn`) stand in the document already
// and are passed over.
//
// Excel: each root's fields go into a row group of their own (or into the group at the insert
// location), a node's group-by fields before its other fields (ExcelFieldCells.h). Word: fields of
// a table occurrence in table mode (`Repeating` 3, or a template that makes one document for all
// records) become columns of a field table, the others form fields on lines of their own
// (WordFieldWriter.h). The column counter is shared down a root's walk, so a table-mode child
// continues its parent's field table, while a form field in between makes the next table-mode
// field start a new table.
#pragma once

#include <cstdint>
#include <memory>

namespace model {
class TableNode;
}
namespace platform::excel {
class DefinedName;
}
namespace platform::system {
class Process;
}

namespace designer::writer {

// Writes the new fields of the model until `count` fields have been written (the insert passes the
// number of chosen fields), with the Office application's screen updating off meanwhile. In Excel
// it first finds the group at the insert location and the first free group number. Errors while
// preparing are shown (critical, title 135) and skip the writing; screen updating comes back on
// in any case (a failure to switch it back is not shown again).
void InsertSelectedFields(platform::system::Process& process, std::int32_t count);

// The walk below one table occurrence; `column` and `first` belong to the root's walk, `group` to
// the whole insert. An error is shown (critical, title 135) and the rest of this occurrence and its
// children is skipped.
void InsertTableFields(platform::system::Process& process, const model::TableNode& node,
                       std::int16_t& column, bool& first, std::int32_t count, bool inGroup,
                       std::shared_ptr<platform::excel::DefinedName>& group);

// Whether the occurrence's fields go into Word as columns of a field table.
bool IsTableMode(platform::system::Process& process, const model::TableNode& node);

}  // namespace designer::writer
