// What a workbook file held that the model has no place for (themes, drawings, page setup,
// conditional formats, styles the model does not edit ...). The file format that read a workbook
// hangs its own record of these on the model (the workbook's and each sheet's `fileData`) and
// finds it again when it writes the workbook, so that they are written back unchanged. Nothing
// else looks inside: it is shared, never changed, and a copy of the model shares it too.
//
// Structural edits and sheet names are the exceptions to "unchanged": what the record names places
// with (a merge's range, a conditional format's formula, a chart's series, a picture's anchor)
// must follow the cells and the sheets' names. The workbook asks each record after each edit for
// its edited form and hangs that on instead, so a copy that shares the old record (a backup
// sheet, an undo's clone) keeps it as it was.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/TableColumns.h"

namespace platform::excel {

struct FormulaEdit;
struct PastedCells;

class FileData {
 public:
  virtual ~FileData() = default;

  // This record after a structural edit of the workbook, as held by the sheet `holder` (0: the
  // workbook's own record); `edit.onEditedSheet` says whether the holder is the edited sheet.
  // Null when nothing in it names a place the edit moved.
  virtual std::shared_ptr<const FileData> AfterEdit(std::uint64_t holder,
                                                    const FormulaEdit& edit) const {
    (void)holder;
    (void)edit;
    return nullptr;
  }

  // Why Excel refuses the structural edit of the sheet that holds this record (a shift through
  // part of what must move whole, such as a merged area or a table), in Excel's words; empty when
  // the record allows it. Asked before anything moves, so a refusal leaves the workbook as it was.
  virtual std::string Refusal(const FormulaEdit& edit) const {
    (void)edit;
    return {};
  }

  // The columns of this sheet's tables that the structural edit deletes, each such table with its
  // columns as they stand. Asked of the edited sheet's record before anything follows the edit,
  // so that every formula naming a deleted column can read "#REF!" (FormulaEdit carries them).
  virtual std::vector<DeletedTableColumns> DeletedColumns(const FormulaEdit& edit) const {
    (void)edit;
    return {};
  }

  // This record after cells were pasted onto the sheet `holder` (copies of a block put down one
  // beside the other, as Copy and Insert of copied cells do): what the record holds for the
  // copied cells (their conditional formats, merges, links) is what the pasted cells take, and
  // what stood where they land and cannot stand beside them (a merge) goes. `paste.sourceData`
  // is null when the copies came from another workbook. Null when nothing in it changes.
  virtual std::shared_ptr<const FileData> AfterPaste(std::uint64_t holder,
                                                     const PastedCells& paste) const {
    (void)holder;
    (void)paste;
    return nullptr;
  }

  // What AfterPaste would make of this record beyond what it holds (a merge or a link made again
  // on each copy, a conditional format's range grown by each), at the model's measure: asked
  // before anything is pasted, so that copies the model has no room for are refused whole.
  virtual std::uint64_t PasteBytes(std::uint64_t holder, const PastedCells& paste) const {
    (void)holder;
    (void)paste;
    return 0;
  }

  // This record, as held by the sheet `holder` (0: the workbook's own record), after the sheet
  // named `from` came to be named `to`: renamed, or copied with the holder, whose copy names the
  // copy where the original named the original. Null when nothing in it names that sheet.
  virtual std::shared_ptr<const FileData> AfterRename(std::uint64_t holder, std::string_view from,
                                                      std::string_view to) const {
    (void)holder;
    (void)from;
    (void)to;
    return nullptr;
  }

  // The tables a sheet's record holds: each one's name as it stands, and the name it was read
  // with, which the name of a copy of it is made from.
  struct Table {
    std::string name, original;
  };
  virtual std::vector<Table> Tables() const { return {}; }

  // This record, held by a copy of its sheet, with its tables named anew (new names by the names
  // they have now); null when it holds none of them.
  virtual std::shared_ptr<const FileData> WithTableNames(
      const std::map<std::string, std::string>& names) const {
    (void)names;
    return nullptr;
  }

  // This record, held by the sheet `holder`, with its table named `from` (without regard to
  // letter case) named `to`; null when it holds no table of that name.
  virtual std::shared_ptr<const FileData> WithTableRenamed(std::uint64_t holder,
                                                           std::string_view from,
                                                           std::string_view to) const {
    (void)holder;
    (void)from;
    (void)to;
    return nullptr;
  }

  // The header rows of this sheet's tables that have one and whose columns match their range.
  virtual std::vector<TableHeader> TableHeaders() const { return {}; }

  // This record, held by the sheet `holder`, after the columns of the table `renamed.table` took
  // new names from its header cells: the table's part names them so, where this sheet holds it,
  // and every formula the record keeps (tables' column formulas, conditional formats,
  // validations) names a renamed column by its new name. Null when nothing in it changes.
  virtual std::shared_ptr<const FileData> WithColumnsRenamed(
      std::uint64_t holder, const RenamedTableColumns& renamed) const {
    (void)holder;
    (void)renamed;
    return nullptr;
  }
};

}  // namespace platform::excel
