// Runs a chain of edits (EditChainSteps.h) on workbooks read from one file (ChainBases.h) that
// differ only in the shortcuts their sheets take with formulas (Shortcuts.h): one with every
// shortcut off, which holds, follows, reads and writes a text per cell by the plain rules alone;
// one with every shortcut on; and, drawn with the chain, one with some of them. Each must read as
// the one with none after every step, refuse the same steps (and stay as it was), and save a file
// whose cells, read back with every shortcut off, read alike; reopened with its own shortcuts,
// it reads alike too.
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
#include "platform/excel/Shortcuts.h"
#include "platform/system/Machine.h"

namespace platform::ooxml::excel::chains {

// What a chain starts from: the file, and the shortcuts of the third workbook beside the one
// with all of them on and the one with none.
struct ChainSetup {
  std::string base;
  platform::excel::Shortcuts some;
};

// Where a chain first parts the workbooks.
struct Parting {
  std::size_t step = 0;  // the step's index; the chain's length when parted at its save
  std::string what;      // the step and what reads otherwise, for a reader
};

class ChainBench {
 public:
  // Excel on the machine, with workbooks as files; the files drawn hold a table unless told
  // otherwise (a table's part is read again by every edit, which a fuzzer's many short chains
  // may spare).
  explicit ChainBench(system::Machine& machine, bool withTable = true);

  // The file and the third workbook's shortcuts drawn from `choices`.
  ChainSetup Draw(Choices& choices) const;

  // From our base file, with every shortcut on and with none.
  std::optional<Parting> Run(std::span<const Step> chain);
  std::optional<Parting> Run(std::span<const Step> chain, const ChainSetup& setup);

  // From a chain that parts the workbooks, the shortest found that still does: cut after the
  // step that parts them, then pieces left out as long as it still parts them (delta debugging).
  std::vector<Step> Shortest(std::vector<Step> chain, const ChainSetup& setup);

  // The chain drawn from the seed, run: empty when the workbooks agree throughout, else its
  // seed, where it parts them and the shortest chain that still does.
  std::string RunSeed(std::uint64_t seed, const ChainSize& size);

 private:
  struct Books;
  // The workbook in `bytes`, read with `shortcuts`.
  std::shared_ptr<platform::excel::Workbook> Open(const std::string& bytes,
                                                  const platform::excel::Shortcuts& shortcuts);
  // Where a workbook first reads otherwise than `plain`, what the one with no shortcut reads.
  std::optional<std::string> Differ(Books& books, const std::string& plain) const;
  std::optional<Parting> Steps(Books& books, std::span<const Step> chain);
  std::optional<std::string> SaveAndReadBack(Books& books);

  system::Machine& machine_;
  std::shared_ptr<platform::excel::Application> excel_;
  std::string folder_;
  bool withTable_;
  long saves_ = 0;
};

}  // namespace platform::ooxml::excel::chains
