// What a workbook's model may still grow by: the machine's model limit (ooxml/ModelLimits.h) less
// what the model holds now. Every workbook keeps to the machine's limit, made new or read.
//
// What the model holds is measured when an edit has something to charge, not kept as a running
// sum: the cells, rows and columns of every sheet, hidden ones included, at the reader's measure
// (ModelMeasure.h), and what lies outside them as the file reader counted it. So whatever an edit
// takes away (cells deleted, cleared, written or pasted over, a sheet deleted, an undo putting a
// backup back) is given back at that measure by the next charge, without a word from that edit, and
// a workbook filled and emptied all day holds what it holds now. The measure walks every cell once
// for each edit that charges something (copies pasted or inserted, a shared formula taken apart),
// which a retrieve does once a row group: about a tenth of a second for a sheet of 100,000
// records of ten cells, and twice that with its backup, whose formulas the walk meets twice and
// counts once. Edits that charge nothing measure nothing.
//
// An edit that makes more of the model than it was handed (the cells of a shared formula given
// formulas of their own, FormulaText.h; every copy of a block pasted or inserted, with the texts
// its formulas make, once for the copies that hold a formula between them, less what the copies
// cover, and the formulas of cells copied out of a shared group, CellBlock.h and
// CopiedFormulas.h; a sheet copied, WorkbookModel.h; the rows, columns and cells a format makes,
// StyleEdits.h) works out what it would make, charges it and only then changes the workbook: past
// the limit it is refused with 7 "Out of memory", as Excel refuses an edit it has no memory for,
// and nothing changes. What a caller hands over to be put down (a value, a formula) is not
// charged, but once in the sheets it is held like the rest.
//
// Small charges are taken without a measure while their sum since the last measure stays under
// kUnmeasuredBytes: a row inserted among columns of formulas makes a few short texts, and need not
// walk every cell of the workbook. So the model may go past its limit by less than that sum, and
// no further: the charge that would take the sum past it measures, and is refused past the room.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ooxml/ModelLimits.h"

namespace platform::excel {

class WorkbookModel;

inline constexpr std::uint64_t kUnmeasuredBytes = 64 * 1024;

class ModelAccount {
 public:
  // Of no workbook (a sheet edited on its own): it holds what it is charged, under the default
  // limit.
  ModelAccount() = default;
  // The account of `model`, under the default limit until the machine's is set.
  explicit ModelAccount(const WorkbookModel& model) : model_(&model) {}
  // The same limit and the same outside the cells, for another model (a copy of the workbook).
  ModelAccount(const WorkbookModel& model, const ModelAccount& terms)
      : model_(&model), limit_(terms.limit_), outside_(terms.outside_) {}

  // The model limit it keeps to.
  std::uint64_t limit() const { return limit_; }
  void SetLimit(std::uint64_t limitBytes) { limit_ = limitBytes; }
  // The file reader's: the model it built holds `heldBytes` at the reader's measure; what of that
  // lies outside the cells stays counted as long as the workbook is open.
  void Open(std::uint64_t heldBytes);

  // What the model holds now, with what this account was charged for and is not yet made.
  std::uint64_t held() const;
  // What may still be charged.
  std::uint64_t room() const;
  // Raises 7 when `bytes` do not fit in the room left; else counts them as held. An edit charges
  // a copy of its workbook's account, which counts what it charged until the edit has made it
  // and goes with the edit: the workbook's own account holds nothing the sheets do not.
  void Charge(std::uint64_t bytes);

 private:
  std::uint64_t CellBytes() const;

  const WorkbookModel* model_ = nullptr;
  std::uint64_t limit_ = ooxml::ModelLimits{}.maxModelBytes;
  std::uint64_t outside_ = 0;  // what the reader counted beyond the cells
  std::uint64_t charged_ = 0;  // charged and not yet made
  // Charged since the model was last measured, shared by the copies an edit charges.
  std::shared_ptr<std::uint64_t> unmeasured_ = std::make_shared<std::uint64_t>(0);
};

// 7 "Out of memory", for an edit the model has no room for.
[[noreturn]] void RaiseOutOfMemory();

}  // namespace platform::excel
