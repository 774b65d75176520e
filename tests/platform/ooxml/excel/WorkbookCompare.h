// Compares two workbook models as a user would see them: sheets in order with their names, code
// names, visibility and selection; every cell's value, format, comment and validation; row and
// column formats and sizes; names; custom properties; the active sheet.
#pragma once

#include <gtest/gtest.h>

#include "platform/excel/WorkbookModel.h"

namespace ooxml_excel_testing {

// Types must match first. After that, only the alternative that a holds is read, so dereferencing
// b's Get of the same type is sound. Empty equals empty, and doubles compare exactly. A type
// outside the five listed gives false.
inline bool SameVariant(const platform::automation::Variant& a,
                        const platform::automation::Variant& b) {
  using platform::automation::Date;
  if (a.Type() != b.Type()) return false;
  if (a.IsEmpty()) return true;
  if (auto x = a.Get<bool>()) return *x == *b.Get<bool>();
  if (auto x = a.Get<std::int32_t>()) return *x == *b.Get<std::int32_t>();
  if (auto x = a.Get<double>()) return *x == *b.Get<double>();
  if (auto x = a.Get<Date>()) return *x == *b.Get<Date>();
  if (auto x = a.Get<std::string>()) return *x == *b.Get<std::string>();
  return false;
}

// Values alike as a user sees them: a text the same whether the cell's own or shared.
inline bool SameValue(const platform::excel::CellValue& a, const platform::excel::CellValue& b) {
  const auto textA = a.Text();
  const auto textB = b.Text();
  // If either value has text, both must have it and the texts must match; a text against a number
  // gives false.
  if (textA || textB) return textA && textB && *textA == *textB;
  return a == b;
}

inline void ExpectSameCells(const platform::excel::WorkbookModel& expectedBook,
                            const platform::excel::SheetModel& expected,
                            const platform::excel::WorkbookModel& actualBook,
                            const platform::excel::SheetModel& actual) {
  using namespace platform::excel;
  // The counts are asserted first so the two iterators, advanced together, never pass the end of
  // actual's rows. The ASSERTs return only from this helper, and ExpectSameWorkbook goes on to the
  // next sheet.
  ASSERT_EQ(expected.rows().size(), actual.rows().size()) << expected.name;
  for (auto e = expected.rows().begin(), a = actual.rows().begin(); e != expected.rows().end();
       ++e, ++a) {
    SCOPED_TRACE("row " + std::to_string(e->first));
    ASSERT_EQ(e->first, a->first);
    EXPECT_EQ(e->second.height, a->second.height);
    // Style indices belong to their own workbook, so each index is resolved to its CellStyle
    // through that workbook's table before comparing.
    EXPECT_TRUE(expectedBook.styles().Get(e->second.style) ==
                actualBook.styles().Get(a->second.style));
    // Cells are paired by position within the row, so the column check beneath catches any shift.
    ASSERT_EQ(e->second.cells.size(), a->second.cells.size());
    for (std::size_t i = 0; i < e->second.cells.size(); ++i) {
      const Cell& ec = e->second.cells[i];
      const Cell& ac = a->second.cells[i];
      SCOPED_TRACE("column " + std::to_string(ec.column));
      EXPECT_EQ(ec.column, ac.column);
      EXPECT_TRUE(SameValue(ec.value, ac.value));
      EXPECT_TRUE(expectedBook.styles().Get(ec.style) == actualBook.styles().Get(ac.style));
      // Presence is asserted before the comments are dereferenced. Sizes use EXPECT_DOUBLE_EQ,
      // which allows a few ULPs of difference.
      ASSERT_EQ(ec.comment() != nullptr, ac.comment() != nullptr);
      if (ec.comment()) {
        EXPECT_EQ(ec.comment()->text, ac.comment()->text);
        EXPECT_DOUBLE_EQ(ec.comment()->width, ac.comment()->width);
        EXPECT_DOUBLE_EQ(ec.comment()->height, ac.comment()->height);
        EXPECT_EQ(ec.comment()->visible, ac.comment()->visible);
      }
      ASSERT_EQ(ec.validation() != nullptr, ac.validation() != nullptr);
      if (ec.validation()) {
        EXPECT_TRUE(*ec.validation() == *ac.validation());
      }
    }
  }
  // Columns are checked the same way as rows: equal count first, then pairs in order.
  ASSERT_EQ(expected.columns().size(), actual.columns().size());
  for (auto e = expected.columns().begin(), a = actual.columns().begin();
       e != expected.columns().end(); ++e, ++a) {
    EXPECT_EQ(e->first, a->first);
    EXPECT_EQ(e->second.width, a->second.width) << "column " << e->first;
    EXPECT_TRUE(expectedBook.styles().Get(e->second.style) ==
                actualBook.styles().Get(a->second.style));
  }
}

inline void ExpectSameWorkbook(const platform::excel::WorkbookModel& expected,
                               const platform::excel::WorkbookModel& actual) {
  using namespace platform::excel;
  // Sheets are paired by index, so their order matters as much as their names.
  ASSERT_EQ(expected.sheets().size(), actual.sheets().size());
  for (std::size_t i = 0; i < expected.sheets().size(); ++i) {
    const SheetModel& e = *expected.sheets()[i];
    const SheetModel& a = *actual.sheets()[i];
    SCOPED_TRACE("sheet " + e.name);
    EXPECT_EQ(e.name, a.name);
    EXPECT_EQ(e.codeName, a.codeName);
    EXPECT_EQ(e.visible, a.visible);
    EXPECT_EQ(e.selection, a.selection);
    EXPECT_EQ(e.activeRow, a.activeRow);
    EXPECT_EQ(e.activeColumn, a.activeColumn);
    ExpectSameCells(expected, e, actual, a);
  }
  // The active sheet is compared by position, so the two models need not share sheet ids.
  EXPECT_EQ(expected.IndexOf(expected.activeSheet), actual.IndexOf(actual.activeSheet));

  // Both lists are sorted, so the i-th names should match. Each record is looked up and rendered
  // in its own model, so a target is compared as text rather than by internal ids.
  const auto& en = expected.SortedNames();
  const auto& an = actual.SortedNames();
  ASSERT_EQ(en.size(), an.size());
  for (std::size_t i = 0; i < en.size(); ++i) {
    const DefinedNameRecord& e = *expected.FindName(en[i]);
    const DefinedNameRecord& a = *actual.FindName(an[i]);
    EXPECT_EQ(expected.NameText(e), actual.NameText(a));
    EXPECT_EQ(e.visible, a.visible) << e.name;
    EXPECT_EQ(expected.FormatTarget(e.refersTo), actual.FormatTarget(a.refersTo)) << e.name;
  }

  // Properties are compared in entry order. Values go through SameVariant, which also requires the
  // types to match.
  const auto& ep = expected.properties()->entries();
  const auto& ap = actual.properties()->entries();
  ASSERT_EQ(ep.size(), ap.size());
  for (std::size_t i = 0; i < ep.size(); ++i) {
    EXPECT_EQ(ep[i].record.name, ap[i].record.name);
    EXPECT_EQ(ep[i].record.type, ap[i].record.type) << ep[i].record.name;
    EXPECT_TRUE(SameVariant(ep[i].record.value, ap[i].record.value)) << ep[i].record.name;
    EXPECT_EQ(ep[i].record.linkToContent, ap[i].record.linkToContent);
    EXPECT_EQ(ep[i].record.linkSource, ap[i].record.linkSource);
  }
}

}  // namespace ooxml_excel_testing
