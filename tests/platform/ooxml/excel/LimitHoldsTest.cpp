// The model limit holds against everything a file or a program makes a sheet keep, not only its
// cells: the elements of a sheet's part around its cells, rows' and cells' own attributes, an
// element held whole for a moment, row formats and the sheet copies that carry them. Each is
// refused as too large (or 7 "Out of memory") within the limit's memory, or taken and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "ForeignWorkbook.h"
#include "LimitedDesktop.h"
#include "RepeatedPart.h"
#include "platform/excel/Excel.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackedEntry.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "tests/support/PeakMemory.h"

namespace platform::ooxml::excel {
namespace {

using ooxml_excel_testing::ErrorOf;
using testing_support::PeakMegabytes;

constexpr std::string_view kRoot =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// A sheet part made of `head`, then `unit` `times` over, then `tail`; and the sheet's comments
// part, when one is given.
struct Crafted {
  std::string head, unit;
  std::size_t times;
  std::string tail;
  std::string comments;
};

std::string Attribute(std::size_t bytes) {
  return " x=\"" + std::string(bytes, 'a') + "\"";
}

// `count` comments on cells of their own, by one author whose name is `authorBytes` long.
std::string CommentsOfOneAuthor(std::size_t authorBytes, long count) {
  std::string xml =
      "<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><authors>"
      "<author>" +
      std::string(authorBytes, 'a') + "</author></authors><commentList>";
  for (long row = 1; row <= count; ++row)
    xml += "<comment ref=\"A" + std::to_string(row) +
           "\" authorId=\"0\"><text><t>x</t></text></comment>";
  return xml + "</commentList></comments>";
}

class LimitHolds : public ooxml_excel_testing::LimitedDesktop {
 protected:
  // A small workbook (whose first sheet has a comment) with the parts crafted.
  std::string FileOf(const Crafted& part) {
    Package package = Package::FromBytes(ooxml_excel_testing::SmallWorkbook());
    const std::string sheet = "xl/worksheets/sheet1.xml";
    package.WritePart(
        sheet, ooxml_excel_testing::RepeatedPart(part.head, part.unit, part.times, part.tail));
    if (!part.comments.empty()) {
      const Relationship* comments =
          package.RelationshipsOf(sheet).FindByType(schemas::kCommentsRelationship);
      package.WritePart(*package.TargetPart(sheet, *comments), part.comments);
    }
    return package.Save();
  }
};

// Each crafted file under a limit of 16 MB: refused while the process grows by no more than the
// limit, a window and what the allocator keeps of what was freed, or opened and counted.
TEST_F(LimitHolds, CraftedFilesAreRefusedWithinTheLimitOrTakenAndCounted) {
  constexpr std::uint32_t kLimit = 16;
  const std::string root(kRoot);
  const struct Case {
    const char* what;
    Crafted part;
    bool taken;
    std::uint64_t counted = 0;  // at least, when taken
  } cases[] = {
      {"64 MB of small elements after sheetData",
       {root + "<sheetData/>", "<a/>", 16 << 20, "</worksheet>"},
       false},
      {"64 MB of small elements before sheetData",
       {root, "<a/>", 16 << 20, "<sheetData/></worksheet>"},
       false},
      {"a few small elements after sheetData",
       {root + "<sheetData/>", "<a/>", 16 << 10, "</worksheet>"},
       true},
      {"rows of a 1 KB attribute each, 64 MB",
       {root + "<sheetData>", "<row" + Attribute(1 << 10) + "/>", 64 << 10,
        "</sheetData></worksheet>"},
       false},
      {"a few rows of a 1 KB attribute each",
       {root + "<sheetData>", "<row" + Attribute(1 << 10) + "/>", 2000, "</sheetData></worksheet>"},
       true,
       2000 << 10},
      {"cells of a 10 KB attribute each, 64 MB",
       {root + "<sheetData>", "<row><c" + Attribute(10 << 10) + "/></row>", 6400,
        "</sheetData></worksheet>"},
       false},
      {"a few cells of a 10 KB attribute each",
       {root + "<sheetData>", "<row><c" + Attribute(10 << 10) + "/></row>", 200,
        "</sheetData></worksheet>"},
       true,
       200 * (10 << 10)},
      {"one row of 64 MB",
       {root + "<sheetData><row>", " ", 64 << 20, "</row></sheetData></worksheet>"},
       false},
      {"an inline text of 12 MB",
       {root + "<sheetData><row><c t=\"inlineStr\"><is><t>", "x", 12 << 20,
        "</t></is></c></row></sheetData></worksheet>"},
       false},
      {"comments by one author of a 1 MB name, 1 GB in all",
       {root + "<sheetData/>", "", 0, "</worksheet>", CommentsOfOneAuthor(1 << 20, 1000)},
       false},
      {"a few comments by one author of a 1 KB name",
       {root + "<sheetData/>", "", 0, "</worksheet>", CommentsOfOneAuthor(1 << 10, 1000)},
       true,
       1000 << 10},
      {"a column range whose attribute every column copies",
       {root + "<cols><col min=\"1\" max=\"16384\"" + Attribute(4 << 10) + "/></cols>", "", 0,
        "<sheetData/></worksheet>"},
       false},
  };
  SetLimit("MaxModelMegabytes", kLimit);
  auto excel = fixture_.CreateExcel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    machine().files().WriteFile(Path("Crafted.xlsx"), FileOf(c.part));
    const long before = PeakMegabytes();
    std::shared_ptr<platform::excel::Workbook> book;
    const auto error = ErrorOf([&] { book = excel->Workbooks()->Open(Path("Crafted.xlsx")); });
    EXPECT_LT(PeakMegabytes() - before, 2 * kLimit + 8) << "held past the limit";
    if (!c.taken) {
      EXPECT_EQ(error.number(), 1004);
      EXPECT_NE(error.description().find("too large for the memory"), std::string::npos)
          << error.description();
      EXPECT_EQ(excel->Workbooks()->Count(), 0) << "nothing half built is left open";
      if (book) book->Close(false);
      continue;
    }
    ASSERT_TRUE(book) << error.description();
    EXPECT_GE(book->model().account().held(), c.counted);
    book->Close(false);
  }
}

using platform::excel::Workbook;

void BoldRows(Workbook& book) {
  book.Worksheets()->Item(1)->Range("1:1048576")->Font()->SetBold(true);
}

// A program's formats and copies under a limit: a format over every row makes a row each, each
// copy of the sheet copies them, and a format over empty cells makes a cell each. Past the limit:
// 7, and the workbook as it was, its Saved flag too (the copies before the refused one stay).
TEST_F(LimitHolds, RowFormatsAndTheCopiesThatCarryThemAreCharged) {
  const struct Case {
    const char* what;
    std::uint32_t limit;
    std::function<void(Workbook&)> before, step;
    long sheetsAfter;
  } cases[] = {
      {"every row made bold", 32, {}, BoldRows, 1},
      {"a block of empty cells made bold",
       32,
       {},
       [](Workbook& b) { b.Worksheets()->Item(1)->Range("A1:J100000")->Font()->SetBold(true); },
       1},
      {"the sheet of bold rows copied, again and again", 160, BoldRows,
       [](Workbook& b) {
         for (int copy = 0; copy < 20; ++copy)
           b.Worksheets()->Item(1)->Copy(nullptr, b.Worksheets()->Item(b.Worksheets()->Count()));
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLimit("MaxModelMegabytes", c.limit);
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Add(automation::Variant(platform::excel::xlWBATWorksheet));
    if (c.before) c.before(*book);
    const bool saved = book->Saved();
    const long before = PeakMegabytes();
    const auto error = ErrorOf([&] { c.step(*book); });
    EXPECT_LT(PeakMegabytes() - before, static_cast<long>(c.limit) + 16) << "held past the limit";
    EXPECT_EQ(error.number(), 7);
    EXPECT_EQ(error.description(), "Out of memory");
    EXPECT_EQ(book->Worksheets()->Count(), c.sheetsAfter);
    EXPECT_EQ(book->Saved(), saved) << "the refused edit changed the workbook";
    EXPECT_TRUE(book->model().account().held() <= std::uint64_t{c.limit} << 20);
    book->Close(false);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
