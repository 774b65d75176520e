// Formula texts as a sheet keeps them (A1 style, without "="): moving the relative references of
// a formula copied elsewhere, and the cells of a shared formula (a group of cells that a file
// writes as one formula and its range) given formulas of their own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/excel/ModelAccount.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

// The formula with its relative references (cells, ranges, whole columns "B:B" and whole rows
// "2:2", in any sheet) moved by (rows, columns), as a copied formula's references move; "$" keeps
// a row or column. Texts in quotes, sheet names, names, functions and table columns stay as they
// are. A reference with a part moved off the sheet becomes #REF!.
std::string ShiftReferences(std::string_view formula, long rows, long columns);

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

// Before cells of `areas` change: every shared formula with a cell among them has each of its
// cells get the formula it shows as its own, so that no cell refers to a group that changed.
// All of them at once, charged as above.
void UnshareFormulas(SheetModel& sheet, std::span<const Area> areas, ModelAccount& account);

// Before the cells of `areas` are erased: the shared formulas they cut have each cell left
// outside them get the formula it shows as its own (a group erased whole costs nothing). Charged
// as above; the cells among the areas are the caller's to erase at once.
void UnshareFormulasAround(SheetModel& sheet, std::span<const Area> areas, ModelAccount& account);

}  // namespace platform::excel
