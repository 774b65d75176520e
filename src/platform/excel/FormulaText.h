// Formula texts as a sheet keeps them (A1 style, without "="): moving the relative references of
// a formula copied elsewhere, and the cells of a shared formula (a group of cells that a file
// writes as one formula and its range) given formulas of their own.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/ModelAccount.h"
#include "platform/excel/PlainRows.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

// Whether a formula or a Name's text can be held: UTF-8 throughout, as a sheet name must be. A
// file writes any character in its escape, but bytes that are no character have none, so the
// object model refuses such a text (1004) before anything changes.
bool IsHoldableFormula(std::string_view formula);

// The formula with its relative references (cells, ranges, whole columns "B:B" and whole rows
// "2:2", in any sheet) moved by (rows, columns), as a copied formula's references move; "$" keeps
// a row or column. Texts in quotes, sheet names, names, functions and table columns stay as they
// are. A reference with a part moved off the sheet becomes #REF!.
std::string ShiftReferences(std::string_view formula, long rows, long columns);

// The formula with the rows of every reference to its own sheet (one without a sheet's name)
// moved by `rows`, fixed ones too: what a formula names once whole rows inserted or deleted above
// moved its cell and every place it names alike. Whole columns stay as they are.
std::string MoveRows(std::string_view formula, long rows);

// When every reference of a formula standing in row `row` names that row or whole columns of its
// own sheet, so that whole rows inserted or deleted anywhere move it with all it names: how far
// right it names (PlainRows.h; its `held` is its `named`). nullopt for any other formula, and for
// one naming any sheet ("!").
std::optional<PlainReach> PlainFormulaReach(std::string_view formula, long row);

// Whether each cell from `top` through `bottom` of a column reads `text`, written for `top`, alike
// as the text filled down to it (ShiftReferences) and as a text written for another row (MoveRows):
// then the cells may hold the text once, and a file may write it once for them as a shared
// formula. The two differ in a fixed row or another sheet's row at once, and in a reference run
// off the sheet only further down: the second and the last row tell. A text written otherwise
// than a moved text writes it (a reference in lower case) reads so in its own row alone.
bool ReadsAsFilled(std::string_view text, long top, long bottom);

// Whether the text is written as moving a text writes it: a reference written otherwise ("a1" for
// "A1") reads so in its own row alone, so no other row may hold the text with it.
bool WrittenAsMoved(std::string_view text);

// The formula's text as the cell of row `row` shows it (see CellFormula::row and `filled`).
std::string FormulaAt(const CellFormula& formula, long row);

// How far from the row its text is written for each row that moves with the cell reading it lies
// (a text filled down: its relative rows; else the rows of its own sheet), sorted, each once.
std::vector<long> MovingRowOffsets(const CellFormula& formula);

// Whether a cell of row `row` whose formula is `text` reads as `above`, the formula of the cell
// above it, moved down one row: as that formula moved to row `row` and as `aboveShows` (the text
// the cell above shows) copied one row down. Such a cell may hold `above` with the cells above,
// as a spreadsheet groups a column written a cell at a time. A formula written for whichever row
// holds it (row 0), carrying a file's attributes, or written otherwise than a moved text writes
// it, is joined by none.
bool ReadsAsMovedDown(const CellFormula& above, std::string_view aboveShows, long row,
                      std::string_view text);
// Gives the formula of a cell of row `row` the text that cell shows, written for that row.
void Settle(CellFormula& formula, long row);

// The value of an attribute in attributes as a file writes them (`t="shared" si="0"`); "" when
// absent.
std::string_view FileAttribute(std::string_view attributes, std::string_view name);

// The formula a cell shows ("" when it has none): a cell of a shared formula shows the group's
// formula moved to it.
std::string CellFormulaText(const SheetModel& sheet, long row, long column);

// Before cells move (rows or columns inserted or deleted): the cells of every shared formula of
// the sheet get the formula they show as their own, since a group's range would no longer fit
// its cells. What that makes is measured against the room of `account` before any cell changes:
// past it, 7 "Out of memory" and the sheet is as it was. Costs nothing for a sheet without shared
// formulas.
void UnshareFormulas(SheetModel& sheet, ModelAccount& account);

// A shared group's text: the first cell in the sheet's order that holds it, and the text as that
// cell shows it. Every other cell of the group shows it moved by the cell's distance from that one.
// The text is the cell's own (no copy of a long one), valid while the sheet's cells stay as they
// are, unless it was written for another row: then it is `moved`, made for the cell.
struct SharedGroupText {
  long row = 0, column = 0;
  std::string_view text;
  std::string moved;
};
// By the group's index (`si`).
using SharedGroupTexts = std::map<std::string, SharedGroupText, std::less<>>;

// Whether a formula is a cell of a file's shared group (`t="shared"`).
bool IsFileShared(const CellFormula& formula);

// The text the cell (row, column) of the group `first` shows: a text of the cell's own where it
// has one (as CellFormulaText), whatever its group's, else the group's text moved to the cell.
std::string GroupCellText(const CellFormula& formula, const SharedGroupText& first, long row,
                          long column);

// The sheet's shared groups whose text (as its cell holds it) `mayName` takes; none, without a look
// at the cells, for a sheet without shared formulas.
SharedGroupTexts GroupTextsNaming(const SheetModel& sheet,
                                  const std::function<bool(std::string_view)>& mayName);

// Takes apart the sheet's shared groups of these indexes, each of their cells getting the formula
// it shows as its own, the other groups left whole. Charged as above.
void UnshareGroups(SheetModel& sheet, const std::set<std::string, std::less<>>& indexes,
                   ModelAccount& account);

// Before cells of `areas` change: every shared formula with a cell among them has each of its
// cells get the formula it shows as its own, so that no cell refers to a group that changed.
// All of them at once, charged as above.
void UnshareFormulas(SheetModel& sheet, std::span<const Area> areas, ModelAccount& account);

// Before the cells of `areas` are erased: the shared formulas they cut have each cell left
// outside them get the formula it shows as its own (a group erased whole costs nothing). Charged
// as above; the cells among the areas are the caller's to erase at once.
void UnshareFormulasAround(SheetModel& sheet, std::span<const Area> areas, ModelAccount& account);

}  // namespace platform::excel
