// Chains of edits a program could make on a workbook through the object model, drawn at random:
// formulas filled down by one write (relative, fixed, mixed, naming another sheet, several sheets,
// whole rows and columns, Names, a table's columns, texts that look like references, error
// literals, lower-case texts, texts near the longest a cell holds), in every column up to the
// last, cells written into filled columns, arrays of values written over them, rows, columns and
// cells inserted and deleted every way, copies inserted, pasted and copied onto cells, clears,
// array formulas, sheet copies, renames and deletions, Names added and deleted, tables renamed,
// validations, and a save and reopen. The rows edited are drawn mostly where the sheet keeps its
// rows apart (the row store's blocks of 256), at the ends of what was filled, at the top and at the
// sheet's last rows. A step is data, so that a chain can be printed, run again and cut shorter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/excel/CellAddress.h"
#include "platform/excel/Workbook.h"

namespace platform::ooxml::excel::chains {

using platform::excel::Area;

// Where a chain's choices come from: a seeded generator, or a fuzzer's bytes.
class Choices {
 public:
  virtual ~Choices() = default;
  // A number from 0 through n - 1 (n > 0).
  virtual long Below(long n) = 0;
  // Whether choices are left to make another step of.
  virtual bool More() const = 0;
};

class SeededChoices final : public Choices {
 public:
  explicit SeededChoices(std::uint64_t seed) : random_(seed) {}
  long Below(long n) override {
    return static_cast<long>(random_() % static_cast<std::uint64_t>(n));
  }
  bool More() const override { return true; }

 private:
  std::mt19937_64 random_;
};

// Each choice takes a byte (0 once they run out).
class ByteChoices final : public Choices {
 public:
  explicit ByteChoices(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  long Below(long n) override {
    if (next_ >= bytes_.size()) return 0;
    return static_cast<long>(bytes_[next_++] % static_cast<unsigned long>(n));
  }
  bool More() const override { return next_ < bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

enum class StepKind {
  kFill,         // Range(area).Formula = text
  kValue,        // Range(area).Value = text (a number when it reads as one)
  kInsert,       // Range(area).Insert shift (0: as Excel decides; whole rows and columns)
  kDelete,       // Range(area).Delete shift
  kCopyInsert,   // Range(source).Copy, then Range(area).Insert shift: the copies inserted
  kPaste,        // Range(source).Copy, then the sheet's Paste onto Range(area)
  kCopyTo,       // Range(source).Copy Range(area)
  kClear,        // Range(area).ClearContents
  kArray,        // Range(area).FormulaArray = text
  kCopySheet,    // the sheet copied after the last sheet
  kRename,       // the sheet named text
  kName,         // Names.Add text, the sheet's area (a Name of the sheet when shift is 1)
  kValidate,     // Range(area).Validation.Add whole numbers between text and "=A3"
  kSaveReopen,   // the workbook saved, closed and opened again
  kValues,       // Range(area).Value = an array of numbers, one for each cell
  kClearAll,     // Range(area).Clear
  kDeleteName,   // Names(text).Delete
  kDeleteSheet,  // the sheet deleted
  kRenameTable,  // the sheet's first table named text
};

struct Step {
  StepKind kind = StepKind::kValue;
  long sheet = 1;  // the sheet's index, counted round the sheets the workbook has at the step
  Area area{1, 1, 1, 1};
  // A second block of the range, as a selection of two ("3:4,8:9"), for a structural edit.
  std::optional<Area> also;
  Area source{1, 1, 1, 1};
  std::string text;
  long shift = 0;
};

// The step as a program would write it ("Sheet(1).Range("F127").Delete xlUp").
std::string Describe(const Step& step);
// The steps, one a line, numbered.
std::string Describe(std::span<const Step> chain);

// How large a chain and its fills may grow.
struct ChainSize {
  std::size_t steps = 30;
  long longestFill = 2000;
};

// A chain drawn from `choices`: `size.steps` steps, fewer when the choices run out first.
std::vector<Step> DrawChain(Choices& choices, const ChainSize& size);

// Makes the step on the workbook, as a program would; raises what the workbook raises. A save
// and reopen is the caller's (it changes the workbook object): it does nothing here.
void Apply(platform::excel::Workbook& book, const Step& step);

}  // namespace platform::ooxml::excel::chains
