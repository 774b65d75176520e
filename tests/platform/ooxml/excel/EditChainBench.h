// Runs a chain of edits (EditChainSteps.h) on two workbooks opened from one file: one as the sheet
// model keeps it (a filled column's cells sharing one formula, texts written for another row than
// their cell's, rows an edit skips as known to hold plain formulas), and the same held eagerly:
// before and after every step each of its cells is given the formula it shows as its own, written
// for its own row, and no row is known as plain, so that every edit visits every row. The two
// must read alike after every step, refuse the same steps (and stay as they were), save the same
// parts byte for byte and read back alike.
//
// What is compared is only what the workbooks read as: each cell's formula, value, array range
// and validation, each sheet's name, each Name and what it refers to; never how a cell holds its
// formula.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "EditChainSteps.h"
#include "platform/excel/Application.h"
#include "platform/system/Machine.h"

namespace platform::ooxml::excel::chains {

// Where a chain first parts the two workbooks.
struct Parting {
  std::size_t step = 0;  // the step's index; the chain's length when parted at its save
  std::string what;      // the step and what reads otherwise, for a reader
};

class ChainBench {
 public:
  // Excel on the machine, with workbooks as files, and the workbook each chain starts from: two
  // sheets of a few numbers, the first with a table unless told otherwise (a table's part is
  // read again by every edit, which a fuzzer's many short chains may spare).
  explicit ChainBench(system::Machine& machine, bool withTable = true);

  std::optional<Parting> Run(std::span<const Step> chain);

  // From a chain that parts the workbooks, the shortest found that still does: cut after the
  // step that parts them, then pieces left out as long as it still parts them (delta debugging).
  std::vector<Step> Shortest(std::vector<Step> chain);

  // The chain drawn from the seed, run: empty when the workbooks agree throughout, else its
  // seed, where it parts them and the shortest chain that still does.
  std::string RunSeed(std::uint64_t seed, const ChainSize& size);

 private:
  struct Books;
  std::shared_ptr<platform::excel::Workbook> Open(const std::string& bytes, const char* name);
  // A new workbook of the base's content, named after `name`.
  std::shared_ptr<platform::excel::Workbook> Start(const char* name);
  std::optional<Parting> Steps(Books& books, std::span<const Step> chain);
  std::optional<std::string> SaveAndReadBack(Books& books, bool atEnd);

  system::Machine& machine_;
  std::shared_ptr<platform::excel::Application> excel_;
  std::string folder_;
  std::unique_ptr<platform::excel::WorkbookModel> base_;
  long saves_ = 0;
};

}  // namespace platform::ooxml::excel::chains
