// The files the chains of edits start from (EditChainBench.h): ours, two sheets of a few numbers;
// and files as other writers leave them, where columns of formulas stand at random beside the
// numbers: written a text per cell (as libraries that write no shared formulas write a column
// filled down, now and then with one cell that reads otherwise), or as a spreadsheet's shared
// groups (t="shared" with ref and si), groups that do not read as a column filled down among them.
// The formulas stand mostly where the sheet keeps its rows apart (the row store's blocks of 256),
// at the sheet's last rows and columns, and beside array formulas.
#pragma once

#include <span>
#include <string>

#include "EditChainSteps.h"

namespace platform::ooxml::excel::chains {

// "Data" with numbers in A1:C5 and, `withTable`, the table Table1 over J1:L4 (Item, Qty, Price);
// "Summary" with numbers in B1:B5.
std::string BaseWorkbook(bool withTable);

// Ours, with these cells beside its numbers on "Data": each a cell's reference ("F200") and what
// its <c> holds after its attributes ("><f>A200*2</f>").
struct BaseCell {
  std::string cell, content;
};
std::string BaseWorkbookWith(std::span<const BaseCell> cells, bool withTable = true);

// A base drawn from `choices`: ours, or the same with formulas as another writer writes them.
std::string DrawBase(Choices& choices, bool withTable);

}  // namespace platform::ooxml::excel::chains
