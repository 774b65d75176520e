// Pivot tables and their caches as cells are deleted under them, as Excel treats them: a cache
// whose source cells all went reads "#REF!" and keeps its records; a pivot table whose own cells
// all went is removed with its part, while its cache stays listed by the workbook.
#include <gtest/gtest.h>

#include <string>

#include "MinimalWorkbook.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/PartEdits.h"
#include "platform/ooxml/excel/SheetNameEdits.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

constexpr SheetId kData = 7;
constexpr const char* kSame = "(unchanged)";
constexpr const char* kGone = "(gone)";
constexpr const char* kMain =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

StructuralEdit Rows(long first, long last, Shift shift) {
  return {kData, Area::Rows(first, last), shift};
}
StructuralEdit Columns(long first, long last, Shift shift) {
  return {kData, Area::Columns(first, last), shift};
}

// A cache reading `ref` of `sheet`; `more` goes on its <worksheetSource> (another workbook's r:id).
std::string Cache(const std::string& sheet, const std::string& ref, const std::string& more = {}) {
  return std::string("<pivotCacheDefinition ") + kMain +
         R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" refreshOnLoad="1"><cacheSource type="worksheet"><worksheetSource ref=")" +
         ref + R"(" sheet=")" + sheet + "\"" + more +
         R"(/></cacheSource><cacheFields count="2"><cacheField name="Item" numFmtId="0"/><cacheField name="Qty" numFmtId="0"/></cacheFields></pivotCacheDefinition>)";
}

std::string Pivot(const std::string& ref) {
  return std::string("<pivotTableDefinition ") + kMain +
         R"( name="Totals" cacheId="1" dataCaption="Values"><location ref=")" + ref +
         R"(" firstHeaderRow="1" firstDataRow="1" firstDataCol="1"/></pivotTableDefinition>)";
}

std::string Text(const std::optional<std::string>& edited) {
  if (!edited) return kSame;
  return edited->empty() ? kGone : *edited;
}

std::string Written(const std::string& xml) {
  return SerializeXml(ParseXml(xml, ""));
}

// A cache's source follows its cells on the edited sheet of this workbook, and is lost once they
// all went.
TEST(EditsAsExcelPivots, ACacheSourceFollowsItsCells) {
  const std::string external = R"( r:id="rId1")";
  struct Case {
    const char* what;
    std::string before;
    StructuralEdit edit;
    std::string after;
  } const cases[] = {
      {"its rows all deleted", Cache("Data", "A1:B5"), Rows(1, 5, Shift::Up),
       Written(Cache("Data", "#REF!"))},
      {"its columns all deleted", Cache("Data", "A1:B5"), Columns(1, 3, Shift::Left),
       Written(Cache("Data", "#REF!"))},
      {"its cells shifted away whole", Cache("Data", "B2:C5"),
       StructuralEdit{kData, Area{1, 1, 9, 4}, Shift::Up}, Written(Cache("Data", "#REF!"))},
      {"part of it deleted", Cache("Data", "A1:B5"), Rows(3, 3, Shift::Up),
       Written(Cache("Data", "A1:B4"))},
      {"its sheet named in another case", Cache("DATA", "A1:B5"), Rows(1, 1, Shift::Down),
       Written(Cache("DATA", "A2:B6"))},
      {"lost already", Cache("Data", "#REF!"), Rows(1, 5, Shift::Up), kSame},
      {"another sheet's", Cache("Other", "A1:B5"), Rows(1, 5, Shift::Up), kSame},
      {"a sheet of another workbook", Cache("Data", "A1:B5", external), Rows(1, 5, Shift::Up),
       kSame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(EditPivotCachePart(c.before, "", {c.edit, "Data", false})), c.after);
  }
  // Another workbook's sheet keeps its name as this workbook's is renamed.
  EXPECT_FALSE(RenameSheetInPivotCache(Cache("Data", "A1:B5", external), "", "Data", "Facts"));
  EXPECT_TRUE(RenameSheetInPivotCache(Cache("Data", "A1:B5"), "", "Data", "Facts"));
}

// A pivot table stands where its cells went, and goes once they all went.
TEST(EditsAsExcelPivots, APivotTableGoesWithItsCells) {
  struct Case {
    const char* what;
    StructuralEdit edit;
    std::string after;
  } const cases[] = {
      {"its rows all deleted", Rows(3, 6, Shift::Up), kGone},
      {"rows around it deleted with it", Rows(1, 9, Shift::Up), kGone},
      {"its columns all deleted", Columns(1, 2, Shift::Left), kGone},
      {"rows above it deleted", Rows(1, 2, Shift::Up), Written(Pivot("A1:B4"))},
      {"rows inserted above it", Rows(1, 2, Shift::Down), Written(Pivot("A5:B8"))},
      {"rows under it deleted", Rows(7, 9, Shift::Up), kSame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(EditPivotTablePart(Pivot("A3:B6"), "", c.edit)), c.after);
  }
}

// A workbook whose sheet "Report" holds a pivot table over A1:B5 of its sheet "Data".
std::string PivotWorkbook() {
  const std::string ns =
      std::string(kMain) +
      R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
  std::string rows;
  for (int row = 1; row <= 5; ++row)
    rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
            "\" t=\"inlineStr\"><is><t>item" + std::to_string(row) + "</t></is></c><c r=\"B" +
            std::to_string(row) + "\"><v>" + std::to_string(row) + "</v></c></row>";
  return PackageOf({
      {"xl/workbook.xml", "",
       "<workbook " + ns +
           R"(><sheets><sheet name="Data" sheetId="1" r:id="rId1"/><sheet name="Report" sheetId="2" r:id="rId2"/></sheets>)"
           R"(<pivotCaches><pivotCache cacheId="1" r:id="rId4"/></pivotCaches></workbook>)"},
      {"xl/_rels/workbook.xml.rels", "",
       RelationshipsXml(
           {{"rId1", "worksheet", "worksheets/sheet1.xml"},
            {"rId2", "worksheet", "worksheets/sheet2.xml"},
            {"rId3", "styles", "styles.xml"},
            {"rId4", "pivotCacheDefinition", "pivotCache/pivotCacheDefinition1.xml"}})},
      {"xl/styles.xml", std::string(schemas::kStylesContentType),
       std::string("<styleSheet ") + kMain + ">" +
           StylesWith(
               R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellXfs>)") +
           "</styleSheet>"},
      {"xl/worksheets/sheet1.xml", kWorksheetType,
       "<worksheet " + ns + "><sheetData>" + rows + "</sheetData></worksheet>"},
      {"xl/worksheets/sheet2.xml", kWorksheetType,
       "<worksheet " + ns +
           R"(><sheetData><row r="3"><c r="A3" t="inlineStr"><is><t>Item</t></is></c></row></sheetData></worksheet>)"},
      {"xl/worksheets/_rels/sheet2.xml.rels", "",
       RelationshipsXml({{"rId1", "pivotTable", "../pivotTables/pivotTable1.xml"}})},
      {"xl/pivotTables/pivotTable1.xml",
       "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotTable+xml",
       Pivot("A3:B6")},
      {"xl/pivotTables/_rels/pivotTable1.xml.rels", "",
       RelationshipsXml(
           {{"rId1", "pivotCacheDefinition", "../pivotCache/pivotCacheDefinition1.xml"}})},
      {"xl/pivotCache/pivotCacheDefinition1.xml", std::string(schemas::kPivotCacheContentType),
       Cache("Data", "A1:B5")},
  });
}

constexpr const char* kPivotPart = "xl/pivotTables/pivotTable1.xml";
constexpr const char* kCachePart = "xl/pivotCache/pivotCacheDefinition1.xml";
constexpr const char* kReport = "xl/worksheets/sheet2.xml";

// Each pivot table as openpyxl reads the file: its sheet, place and its cache's source; "" for
// none.
std::string PivotsAsOpenpyxlReadsThem(const std::string& python, const std::string& path) {
  return testing_support::CommandOutput(
      python +
      " -c \"import openpyxl, sys\nbook = openpyxl.load_workbook(sys.argv[1])\n"
      "for sheet in book.worksheets:\n"
      "  for pivot in sheet._pivots:\n"
      "    source = pivot.cache.cacheSource.worksheetSource\n"
      "    print(sheet.title, pivot.location.ref, source.sheet, source.ref)\" '" +
      path + "' 2>&1");
}

class EditsAsExcelPivotsFile : public OutsideWorkbookTest {};

// Cells deleted or inserted through the object model, the workbook saved: its pivot table and
// cache as the parts hold them, and as another reader finds them.
TEST_F(EditsAsExcelPivotsFile, WhatASavedWorkbookHoldsOfItsPivotTable) {
  struct Case {
    const char* what;
    const char* sheet;
    const char* range;
    bool rows;
    bool insert;
    std::string cache;  // the source's ref
    std::string pivot;  // its place; "" when it went
  } const cases[] = {
      {"the source's rows all deleted", "Data", "1:5", true, false, "#REF!", "A3:B6"},
      {"the source's columns all deleted", "Data", "A:B", false, false, "#REF!", "A3:B6"},
      {"part of the source deleted", "Data", "2:3", true, false, "A1:B3", "A3:B6"},
      {"the pivot table's rows all deleted", "Report", "3:6", true, false, "A1:B5", ""},
      {"the pivot table's columns all deleted", "Report", "A:C", false, false, "A1:B5", ""},
      {"rows inserted above the pivot table", "Report", "1:2", true, true, "A1:B5", "A5:B8"},
  };
  const std::string python = testing_support::PythonWithOpenpyxl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSaveBook(PivotWorkbook(), [&](Workbook& book) {
      const auto range = book.Worksheets()->Item(c.sheet)->Range(c.range);
      if (c.insert)
        range->Insert(c.rows ? xlDown : xlToRight);
      else
        range->Delete(c.rows ? xlUp : xlToLeft);
    });
    EXPECT_EQ(Element(saved.ReadPart(kCachePart), "worksheetSource"),
              R"(<worksheetSource ref=")" + c.cache + R"(" sheet="Data"/>)");
    // The workbook still lists the cache, which stays whether or not a pivot table reads it.
    EXPECT_EQ(Element(saved.ReadPart("xl/workbook.xml"), "pivotCache"),
              R"(<pivotCache cacheId="1" r:id="rId4"/>)");
    const bool kept = !c.pivot.empty();
    EXPECT_EQ(saved.HasPart(kPivotPart), kept);
    EXPECT_EQ(saved.contentTypes().Override(kPivotPart) != nullptr, kept);
    EXPECT_EQ(
        saved.RelationshipsOf(kReport).FindByType(schemas::kPivotTableRelationship) != nullptr,
        kept);
    if (kept) {
      EXPECT_EQ(Element(saved.ReadPart(kPivotPart), "location"),
                R"(<location ref=")" + c.pivot +
                    R"(" firstHeaderRow="1" firstDataRow="1" firstDataCol="1"/>)");
    }
    if (python.empty()) continue;
    const std::string file = machine_->files().HostPath(system::JoinPath(folder_, "Saved.xlsx"));
    EXPECT_EQ(PivotsAsOpenpyxlReadsThem(python, file),
              kept ? "Report " + c.pivot + " Data " + c.cache + "\n" : "");
  }
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
}

}  // namespace
}  // namespace platform::ooxml::excel
