// A Range: cells of one worksheet, one or more areas. Members that read one cell read the first
// cell of the first area; Row, Column and Rows.Count are those of the first area, as Excel gives
// them.
//
// A Range object follows its cells: rows or cells inserted above or inside it move or widen it,
// and when its cells are deleted the object raises 424 on use. (The selection, unlike a Range
// object, stays at its address.)
//
// Properties that can differ from cell to cell (Text, NumberFormat, Font.Bold ...) give Null when
// the cells of the range differ.
//
// A write of values or formulas, and a clear, into some cells of an array formula and not the
// others (in any one of the range's areas) is refused as Excel refuses it (1004, "You can't
// change part of an array.") before any area changes; the whole array may be written or cleared.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Reference.h"

namespace platform::excel {

class Border;
class Comment;
class DefinedName;
class Font;
class Interior;
class Validation;
class Workbook;
class Worksheet;

class Range : public automation::Object {
 public:
  // How Count, Item and For Each see the range: cells, rows or columns.
  enum class Mode { Cells, Rows, Columns };

  Range(std::shared_ptr<excel::Worksheet> sheet, std::shared_ptr<Reference> reference,
        Mode mode = Mode::Cells);
  std::string TypeName() const override { return "Range"; }

  long Row() const;
  long Column() const;
  // Cells (or rows, or columns in those modes) of all areas.
  long long Count() const;
  std::shared_ptr<excel::Range> Rows();
  std::shared_ptr<excel::Range> Rows(long index);
  std::shared_ptr<excel::Range> Columns();
  std::shared_ptr<excel::Range> Columns(long index);
  std::shared_ptr<excel::Range> Cells();
  // Relative to the first cell: Cells(1, 1) is that cell; may reach beyond the range.
  std::shared_ptr<excel::Range> Cells(long row, long column);
  std::shared_ptr<excel::Range> Item(long row, long column = 1) { return Cells(row, column); }
  std::vector<std::shared_ptr<excel::Range>> Areas();
  // For Each: cells row by row, or rows, or columns, by the mode.
  std::vector<std::shared_ptr<excel::Range>> Items();

  std::string Address(bool rowAbsolute = true, bool columnAbsolute = true,
                      long referenceStyle = xlA1, bool external = false) const;
  std::string AddressLocal(bool rowAbsolute = true, bool columnAbsolute = true,
                           long referenceStyle = xlA1, bool external = false) const {
    return Address(rowAbsolute, columnAbsolute, referenceStyle, external);
  }

  // One cell's value, or a 2-D array (1-based) of the first area's values.
  automation::Variant Value() const;
  // A value for every cell, or a 2-D array (a 1-D array fills each row) laid over the range.
  void SetValue(const automation::Variant& value);
  // The first cell's formula ("=..."), or its value as text when it has none. Setting a text
  // that starts with "=" gives every cell the formula (relative references written for the first
  // cell); its value is not calculated here. 1004 for a formula that is not UTF-8
  // (IsHoldableFormula), nothing changed.
  automation::Variant Formula() const;
  void SetFormula(const automation::Variant& formula);
  // True when every cell holds a formula, False when none does, Null otherwise.
  automation::Variant HasFormula() const;
  // The value as the cell's number format shows it; Null when the cells show different texts.
  automation::Variant Text() const;
  automation::Variant NumberFormat() const;
  // A code, or a number (0 gives "0").
  void SetNumberFormat(const automation::Variant& format);
  automation::Variant NumberFormatLocal() const;
  void SetNumberFormatLocal(const automation::Variant& format);
  void ClearContents();
  void Clear();

  std::shared_ptr<excel::Font> Font();
  std::shared_ptr<excel::Interior> Interior();
  // xlDiagonalDown (5) to xlInsideHorizontal (12); 1004 for another index.
  std::shared_ptr<excel::Border> Borders(long index);

  // The first cell's comment, or Nothing.
  automation::ObjectVariable<excel::Comment> Comment();
  // 1004 when the first cell has a comment already.
  std::shared_ptr<excel::Comment> AddComment(std::string_view text = {});
  std::string NoteText() const;
  void SetNoteText(std::string_view text);
  void ClearComments();
  std::shared_ptr<excel::Validation> Validation();

  // Inserts cells of the range's size, shifting the others down (xlDown) or right (xlToRight);
  // whole rows always shift down and whole columns right; left out, Excel decides by the shape.
  // While copied cells wait on the clipboard, the copies are inserted instead, whole, even inside
  // their own source. A range of several blocks of whole rows apart takes rows above each block,
  // and of whole columns apart columns left of each, as Excel inserts a selection of them; any
  // other range of several areas, or copies for one, is refused (1004, "This command cannot be
  // used on multiple selections.") with nothing changed.
  void Insert(std::optional<long> shift = std::nullopt);
  // Deletes the cells, shifting the others up (xlUp) or left (xlToLeft). Several areas go as
  // Insert takes them: every block of whole rows, or of whole columns, else refused alike.
  void Delete(std::optional<long> shift = std::nullopt);
  // Excel's words were Delete called now with `shift`, empty when the cells would go: whatever
  // Delete refuses (part of an array, of a table or of a merged cell cut, several areas it does
  // not take, a range that is gone), asked without changing anything. Our own: it lets a caller
  // that must not act unless the deletion goes ask before it acts.
  std::string DeleteRefusal(std::optional<long> shift = std::nullopt);
  std::shared_ptr<excel::Range> EntireRow();
  std::shared_ptr<excel::Range> EntireColumn();
  std::shared_ptr<excel::Range> Offset(long rows, long columns = 0);
  std::shared_ptr<excel::Range> Resize(std::optional<long> rows, std::optional<long> columns = {});

  // 1004 when the sheet is not the active sheet of the active workbook.
  void Select();
  // Within the selection moves the active cell; else selects the range.
  void Activate();

  // The defined name whose reference is exactly this range; 1004 when there is none.
  std::shared_ptr<DefinedName> Name() const;
  // Adds (or redefines) a workbook name referring to the range.
  void SetName(std::string_view name);

  automation::Variant ColumnWidth() const;
  void SetColumnWidth(double width);

  // Copies the cells to the clipboard (Excel then waits in copy mode), or straight onto a
  // destination's first area, filled as a paste fills it: with as many copies as it holds when
  // it holds a whole number of them in each direction, else one from its first cell. An array
  // formula is copied whole, as an array formula of the same size; 1004 "You can't change part
  // of an array." for a range holding part of one, or a destination whose copies would. 7 "Out
  // of memory", nothing changed, for copies (or a clipboard text) past what the model may hold;
  // a paste costs what its copies write and what the destination holds, not the count of copies.
  void Copy();
  void Copy(const std::shared_ptr<excel::Range>& destination);

  std::shared_ptr<excel::Worksheet> Worksheet() const;
  std::shared_ptr<excel::Worksheet> Parent() const { return Worksheet(); }

  // Used by the object model; reference() raises 424 when the cells were deleted.
  const Reference& reference() const;
  SheetModel& sheet() const;
  Workbook& workbook() const;

 private:
  const Area& First() const;
  // Which way Delete shifts the cells beyond, as Excel decides it from `shift` and the shape.
  Shift DeleteDirection(std::optional<long> shift);
  std::shared_ptr<excel::Range> Make(std::vector<Area> areas, Mode mode = Mode::Cells) const;
  // After the range's cells were written: the tables whose headers they hold name their columns
  // by them (WorkbookModel::FollowHeaderWrites).
  void FollowHeaderWrites();

  std::shared_ptr<excel::Worksheet> sheet_;
  std::shared_ptr<Reference> reference_;
  Mode mode_;
};

}  // namespace platform::excel
