// What a model holds, at the measure the file reader charges it by (ooxml/ModelLimits.h): each
// cell that exists, with its own text, its formula's texts, and whatever else it carries (a
// comment, a validation, attributes the file wrote for it); each row that exists (its format and
// height) with the attributes the file wrote for it, and each column's entry. A text of the shared
// string table is the table's and not the cell's; what lies outside the sheets' rows and columns
// (formats, Names, the elements of a sheet's part, parts kept unread) stays as the reader counted
// it.
//
// A formula's texts held once for many cells (a column filled down, a cell and its copies, a
// sheet and its copy) are counted once for the whole model, as they take memory once: a walk over
// the model keeps a ModelMeasure, which remembers the shared texts it has counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::excel {

struct Cell;
struct CellValidation;
struct ColumnData;
struct RowData;
class SheetModel;

// What a copy of the cell makes beyond what it refers to: the cell, its own value's text, and
// what it carries besides its formula (a copy refers to the formula's texts the cell refers to).
std::uint64_t CellOwnBytes(const Cell& cell);
// The cell with all it refers to, as a cell pasted or written anew holds it.
std::uint64_t CellModelBytes(const Cell& cell);
// What erasing the cell gives back: its own bytes, and its formula's texts where nothing else
// holds them.
std::uint64_t CellFreedBytes(const Cell& cell);

// What a copy of the sheet makes (SheetModel's copy): each cell's own bytes, each row (whose
// file attributes the copy shares) and each column's entry.
std::uint64_t SheetCopyBytes(const SheetModel& sheet);
// A column's entry, with the attributes the file wrote for it (each copy its own).
std::uint64_t ColumnModelBytes(const ColumnData& column);
// The texts of a validation, which each cell it is on holds a copy of.
std::uint64_t ValidationModelBytes(const CellValidation& validation);

class ModelMeasure {
 public:
  // A walk over every cell of the sheet: some 50 milliseconds for a million.
  void Add(const SheetModel& sheet);
  void Add(const RowData& row);
  void Add(const Cell& cell);
  std::uint64_t bytes() const { return bytes_; }

 private:
  // The bytes of a text that others may hold too, the first time it is met.
  void AddShared(const void* text, std::uint64_t size);

  // Whether the text was met before; remembers it.
  bool Seen(const void* text);

  std::uint64_t bytes_ = 0;
  // Shared texts counted: the last one apart, as the cells of a column met one after the other
  // mostly hold the same; the others in an open table (a walk may meet a million, one per cell
  // of a sheet and its copy, and a node apiece would cost more than the walk).
  const void* last_ = nullptr;
  std::vector<const void*> seen_;
  std::size_t seenCount_ = 0;
};

}  // namespace platform::excel
