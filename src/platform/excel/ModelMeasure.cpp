/*
 * Sums byte estimates for cells, rows and columns from the reader's per-item sizes plus their
 * texts. The free functions price single items for edits that charge. ModelMeasure walks whole
 * sheets and counts each shared text once by its address, with a one-entry cache ahead of an
 * open-addressing set of pointers.
 */
#include "platform/excel/ModelMeasure.h"

#include <algorithm>

#include "platform/excel/SheetModel.h"
#include "platform/ooxml/ModelLimits.h"

namespace platform::excel {
namespace {

std::uint64_t CommentBytes(const CellComment& c) {
  return c.text.size() + c.author.size() + c.fileText.size() + c.fileShape.size();
}

// What the cell carries besides its value and formula, each copy its own.
std::uint64_t ExtrasBytes(const Cell& cell) {
  const CellComment* comment = cell.comment();
  const CellValidation* validation = cell.validation();
  const std::string_view attributes = cell.fileAttributes();
  // A cell carrying none of these has no extras block and costs nothing beyond its own size and
  // text.
  if (!comment && !validation && !cell.error() && attributes.empty()) return 0;
  // Any one of them, even the error flag alone, costs the whole CellExtras struct.
  std::uint64_t bytes = sizeof(CellExtras) + attributes.size();
  if (comment) bytes += CommentBytes(*comment);
  if (validation) bytes += ValidationModelBytes(*validation);
  return bytes;
}

// The formula's texts, whoever else holds them.
std::uint64_t FormulaBytes(const CellFormula& f) {
  return f.text.size() + f.fileAttributes.size();
}

}  // namespace

std::uint64_t ValidationModelBytes(const CellValidation& v) {
  return v.formula1.size() + v.formula2.size() + v.inputTitle.size() + v.inputMessage.size() +
         v.errorTitle.size() + v.errorMessage.size();
}

std::uint64_t ColumnModelBytes(const ColumnData& column) {
  return ooxml::kColumnModelBytes + column.fileAttributes.size();
}

std::uint64_t CellOwnBytes(const Cell& cell) {
  const auto text = cell.value.OwnText();
  // Only text the value holds itself is counted; a null OwnText adds nothing.
  return ooxml::kCellModelBytes + (text ? text->size() : 0) + ExtrasBytes(cell);
}

std::uint64_t CellModelBytes(const Cell& cell) {
  const CellFormula* formula = cell.formula();
  return CellOwnBytes(cell) + (formula ? FormulaBytes(*formula) : 0);
}

std::uint64_t CellFreedBytes(const Cell& cell) {
  std::uint64_t bytes = CellOwnBytes(cell);
  // Formula texts are given back only when this cell alone holds the formula and that text is held
  // alone too; otherwise erasing the cell leaves them in memory.
  if (const CellFormula* f = cell.formula(); f && cell.FormulaAlone()) {
    if (f->text.Alone()) bytes += f->text.size();
    if (f->fileAttributes.Alone()) bytes += f->fileAttributes.size();
  }
  return bytes;
}

std::uint64_t SheetCopyBytes(const SheetModel& sheet) {
  std::uint64_t bytes = 0;
  for (const auto& [row, data] : sheet.rows()) {
    bytes += ooxml::kRowModelBytes;
    // Formula texts and row attributes are left out, as the copy refers to the same ones.
    for (const Cell& cell : data.cells) bytes += CellOwnBytes(cell);
  }
  for (const auto& [column, data] : sheet.columns()) bytes += ColumnModelBytes(data);
  return bytes;
}

void ModelMeasure::Add(const SheetModel& sheet) {
  for (const auto& [row, data] : sheet.rows()) Add(data);
  for (const auto& [column, data] : sheet.columns()) bytes_ += ColumnModelBytes(data);
}

void ModelMeasure::Add(const RowData& row) {
  bytes_ += ooxml::kRowModelBytes;
  // The attributes are shared by the row's copies.
  if (row.fileAttributes) AddShared(row.fileAttributes.get(), row.fileAttributes->size());
  for (const Cell& cell : row.cells) Add(cell);
}

void ModelMeasure::Add(const Cell& cell) {
  bytes_ += CellOwnBytes(cell);
  const CellFormula* f = cell.formula();
  if (!f) return;
  const bool alone = cell.FormulaAlone();
  // A text held only by this cell, through a formula only it holds, is added directly without
  // touching the set. Anything else goes through AddShared by identity, and an empty text has
  // none, so it adds nothing.
  for (const HeldText* text : {&f->text, &f->fileAttributes}) {
    if (alone && text->Alone())
      bytes_ += text->size();
    else
      AddShared(text->Identity(), text->size());
  }
}

void ModelMeasure::AddShared(const void* text, std::uint64_t size) {
  // Cells met in turn down a filled column mostly hold the same text, so the last pointer answers
  // before any set lookup. Null stands for an empty text of size 0.
  if (!text || text == last_) return;
  last_ = text;
  if (!Seen(text)) bytes_ += size;
}

bool ModelMeasure::Seen(const void* text) {
  // Grows before the load passes one half, to double the size and at least 64 slots, reinserting
  // the old entries. The size stays a power of two, so the mask works, and an empty slot always
  // remains, so the probe below ends. Example: with 32 entries in 64 slots, the 33rd gives 66 > 64
  // and the table grows to 128.
  if (2 * (seenCount_ + 1) > seen_.size()) {
    std::vector<const void*> old(std::max<std::size_t>(64, 2 * seen_.size()), nullptr);
    old.swap(seen_);
    // Zeroed because reinserting the kept entries counts them again.
    seenCount_ = 0;
    for (const void* kept : old)
      if (kept) Seen(kept);
  }
  const std::size_t mask = seen_.size() - 1;
  const auto key = reinterpret_cast<std::uintptr_t>(text);
  // The address is shifted right by four and multiplied before masking to the table size; a taken
  // slot steps to the next one, wrapping at the end.
  for (std::size_t at = (key >> 4) * 0x9E3779B97F4A7C15ull & mask;; at = (at + 1) & mask) {
    if (seen_[at] == text) return true;
    if (!seen_[at]) {
      seen_[at] = text;
      ++seenCount_;
      return false;
    }
  }
}

}  // namespace platform::excel
