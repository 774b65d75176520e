// A copy of a sheet takes its tables, drawing (with its charts) and external links into parts of
// its own, as they stood when it was copied, and keeps them when its original goes: a retrieve's
// backups and its undo.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MinimalWorkbook.h"
#include "TemplateWithKeptParts.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Constants.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

constexpr const char* kTableType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table";
constexpr const char* kHyperlinkType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// The part of the sheet `name`.
std::string SheetPart(const Package& package, const std::string& name) {
  const pugi::xml_document workbook = package.ReadXml("xl/workbook.xml");
  for (pugi::xml_node sheet : ChildByLocalName(workbook.document_element(), "sheets").children())
    if (name == sheet.attribute("name").value())
      return *package.TargetPart(
          "xl/workbook.xml",
          *package.RelationshipsOf("xl/workbook.xml").Find(sheet.attribute("r:id").value()));
  ADD_FAILURE() << "no sheet " << name;
  return {};
}

// The part a relationship of `source` of the type leads to, and its id.
std::pair<std::string, std::string> Related(const Package& package, const std::string& source,
                                            std::string_view type) {
  const Relationship* relationship = package.RelationshipsOf(source).FindByType(type);
  if (!relationship) return {};
  return {relationship->id, package.TargetPart(source, *relationship).value_or("")};
}

bool Has(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

// The text of the chart on the sheet `name`'s drawing.
std::string ChartOf(const Package& package, const std::string& name) {
  const std::string drawing =
      Related(package, SheetPart(package, name), schemas::kDrawingRelationship).second;
  const std::string chart =
      Related(package, drawing,
              "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart")
          .second;
  return chart.empty() ? std::string() : package.ReadPart(chart);
}

// Each table as openpyxl reads the file: its sheet, name and range, and the charts of its sheet.
std::string TablesAsOpenpyxlReadsThem(const std::string& python, const std::string& path) {
  return testing_support::CommandOutput(
      python +
      " -c \"import openpyxl, sys\nbook = openpyxl.load_workbook(sys.argv[1])\n"
      "for sheet in book.worksheets:\n"
      "  for table in sheet.tables.values():\n"
      "    print(sheet.title, table.name, table.ref, len(sheet._charts))\" '" +
      path + "' 2>&1");
}

class StructuralEditsCopies : public OutsideWorkbookTest {
 protected:
  std::string OpenpyxlTables() {
    const std::string python = testing_support::PythonWithOpenpyxl();
    if (python.empty()) return {};
    return TablesAsOpenpyxlReadsThem(
        python, machine_->files().HostPath(system::JoinPath(folder_, "Saved.xlsx")));
  }
};

void InsertIntoOriginal(Workbook& book) {
  book.Worksheets()->Item("Data")->Range("4:8")->Insert(xlDown);
}

// As a retrieve and its undo: the sheets copied together, records inserted into the original,
// the originals deleted and the copies named back.
void UndoneRetrieve(Workbook& book) {
  book.Worksheets()->Copy(book.Worksheets()->Items(), nullptr, book.Worksheets()->Item(2));
  InsertIntoOriginal(book);
  book.Worksheets()->Item("Data")->Delete();
  book.Worksheets()->Item("Summary")->Delete();
  book.Worksheets()->Item("Data (2)")->SetName("Data");
  book.Worksheets()->Item("Summary (2)")->SetName("Summary");
}

// Copied, then five records inserted into the original: each copy has its own table under a new
// name, drawing, chart and link, as they were when it was copied; the original's moved.
TEST_F(StructuralEditsCopies, ACopyTakesItsTablesDrawingAndLinks) {
  struct Case {
    const char* what;
    std::function<void(Workbook&)> copy;
    std::vector<std::pair<std::string, std::string>> copies;  // sheet, table
    std::string openpyxl;
  } const cases[] = {
      {"the sheet copied",
       [](Workbook& book) {
         const auto data = book.Worksheets()->Item("Data");
         data->Copy(nullptr, data);
       },
       {{"Data (2)", "Records2"}},
       "Data Records E1:F14 1\nData (2) Records2 E1:F9 1\n"},
      {"the sheets copied",
       [](Workbook& book) {
         book.Worksheets()->Copy(book.Worksheets()->Items(), nullptr, book.Worksheets()->Item(2));
       },
       {{"Data (2)", "Records2"}},
       "Data Records E1:F14 1\nData (2) Records2 E1:F9 1\n"},
      {"the copy copied again",
       [](Workbook& book) {
         const auto data = book.Worksheets()->Item("Data");
         data->Copy(nullptr, data);
         const auto copy = book.Worksheets()->Item("Data (2)");
         copy->Copy(nullptr, copy);
       },
       {{"Data (2)", "Records2"}, {"Data (3)", "Records3"}},
       "Data Records E1:F14 1\nData (2) Records2 E1:F9 1\nData (3) Records3 E1:F9 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSaveBook(TemplateWithKeptParts(), [&](Workbook& book) {
      c.copy(book);
      InsertIntoOriginal(book);
    });
    EXPECT_TRUE(Has(saved.ReadPart("xl/tables/table1.xml"),
                    R"(name="Records" displayName="Records" ref="E1:F14")"));
    EXPECT_TRUE(Has(saved.ReadPart("xl/drawings/drawing1.xml"), "<xdr:row>15</xdr:row>"));
    for (const auto& [name, tableName] : c.copies) {
      SCOPED_TRACE(name);
      const std::string part = SheetPart(saved, name);
      const std::string sheet = saved.ReadPart(part);
      const auto [tableId, table] = Related(saved, part, kTableType);
      EXPECT_NE(table, "xl/tables/table1.xml");
      EXPECT_EQ(saved.ContentTypeOf(table), schemas::kTableContentType);
      EXPECT_TRUE(Has(sheet, "<tablePart r:id=\"" + tableId + "\"/>")) << sheet;
      EXPECT_TRUE(Has(saved.ReadPart(table), "name=\"" + tableName + "\" displayName=\"" +
                                                 tableName +
                                                 R"(" ref="E1:F9"><autoFilter ref="E1:F9"/>)"))
          << saved.ReadPart(table);

      const auto [drawingId, drawing] = Related(saved, part, schemas::kDrawingRelationship);
      EXPECT_NE(drawing, "xl/drawings/drawing1.xml");
      EXPECT_TRUE(Has(sheet, "<drawing r:id=\"" + drawingId + "\"/>")) << sheet;
      EXPECT_TRUE(Has(saved.ReadPart(drawing), "<xdr:row>10</xdr:row>"));
      const auto chart =
          Related(saved, drawing,
                  "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart")
              .second;
      EXPECT_NE(chart, "xl/charts/chart1.xml");
      EXPECT_EQ(saved.ContentTypeOf(chart), schemas::kChartContentType);
      EXPECT_EQ(Related(saved, drawing, schemas::kImageRelationship).second, "xl/media/image1.png");

      const Relationship* link = saved.RelationshipsOf(part).FindByType(kHyperlinkType);
      ASSERT_TRUE(link);
      EXPECT_EQ(link->target, "https://example.com/records");
      EXPECT_EQ(link->targetMode, TargetMode::External);
      EXPECT_TRUE(Has(sheet, R"(<hyperlink ref="D10" r:id=")" + link->id + "\"/>")) << sheet;
      EXPECT_TRUE(Has(sheet, R"(<hyperlink ref="B9" location="Summary!A1")")) << sheet;
    }
    if (const std::string read = OpenpyxlTables(); !read.empty()) {
      EXPECT_EQ(read, c.openpyxl);
    }
  }
  if (testing_support::PythonWithOpenpyxl().empty())
    GTEST_SKIP() << "python3-openpyxl is not installed";
}

// A retrieve's undo: the filled original deleted and its copy named back; the copy's table,
// drawing and link stay, and what only the original had goes.
TEST_F(StructuralEditsCopies, TheCopyKeepsItsPartsWhenTheOriginalGoes) {
  const Package saved = OpenSaveBook(TemplateWithKeptParts(), [](Workbook& book) {
    const auto data = book.Worksheets()->Item("Data");
    data->Copy(nullptr, data);
    InsertIntoOriginal(book);
    data->Delete();
    book.Worksheets()->Item("Data (2)")->SetName("Data");
  });
  const std::string part = SheetPart(saved, "Data");
  const std::string table = Related(saved, part, kTableType).second;
  EXPECT_TRUE(Has(saved.ReadPart(table), R"(name="Records2" displayName="Records2" ref="E1:F9")"));
  EXPECT_FALSE(saved.HasPart("xl/tables/table1.xml"));
  EXPECT_FALSE(saved.HasPart("xl/drawings/drawing1.xml"));
  EXPECT_FALSE(saved.HasPart("xl/charts/chart1.xml"));
  EXPECT_TRUE(saved.HasPart("xl/media/image1.png"));
  EXPECT_TRUE(Has(ChartOf(saved, "Data"), "<c:f>Data!$A$2:$A$9</c:f>")) << ChartOf(saved, "Data");
  EXPECT_TRUE(saved.RelationshipsOf(part).FindByType(kHyperlinkType));
  const std::string read = OpenpyxlTables();
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(read, "Data Records2 E1:F9 1\n");
}

// What the file kept names sheets by their names, as formulas do: it follows a sheet renamed, and
// a group's copies name each other, so that edits of the originals leave them as they were and
// naming them back (a retrieve's undo) gives back what the originals had.
TEST_F(StructuralEditsCopies, KeptFormulasFollowTheSheetsNames) {
  struct Case {
    const char* what;
    std::function<void(Workbook&)> edit;
    std::vector<std::pair<std::string, std::string>> charts;  // sheet, series
    std::string summary, summaryFormula;                      // a sheet, its rule's formula
  } const cases[] = {
      {"the sheet renamed",
       [](Workbook& book) { book.Worksheets()->Item("Data")->SetName("Records Sheet"); },
       {{"Records Sheet", "'Records Sheet'!$A$2:$A$9"}},
       "Summary",
       "'Records Sheet'!$A$10&gt;0"},
      {"both copied together, then records inserted into the original",
       [](Workbook& book) {
         book.Worksheets()->Copy(book.Worksheets()->Items(), nullptr, book.Worksheets()->Item(2));
         InsertIntoOriginal(book);
       },
       {{"Data", "Data!$A$2:$A$14"}, {"Data (2)", "'Data (2)'!$A$2:$A$9"}},
       "Summary (2)",
       "'Data (2)'!$A$10&gt;0"},
      {"the copy of one, then records inserted into the original",
       [](Workbook& book) {
         const auto data = book.Worksheets()->Item("Data");
         data->Copy(nullptr, data);
         InsertIntoOriginal(book);
       },
       {{"Data", "Data!$A$2:$A$14"}, {"Data (2)", "'Data (2)'!$A$2:$A$9"}},
       "Summary",
       "Data!$A$15&gt;0"},
      {"copied together, filled, the originals deleted and the copies named back",
       UndoneRetrieve,
       {{"Data", "Data!$A$2:$A$9"}},
       "Summary",
       "Data!$A$10&gt;0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSaveBook(TemplateWithKeptParts(), c.edit);
    for (const auto& [sheet, series] : c.charts)
      EXPECT_TRUE(Has(ChartOf(saved, sheet), "<c:f>" + series + "</c:f>")) << sheet << "\n"
                                                                           << ChartOf(saved, sheet);
    const std::string summary = saved.ReadPart(SheetPart(saved, c.summary));
    EXPECT_TRUE(Has(summary, "<formula>" + c.summaryFormula + "</formula>")) << summary;
  }
}

// A copied table takes its new name as its sheet is copied, and the copies' formulas that named
// it name the copy, as Excel does; named back after the originals went (a retrieve's undo), the
// formulas and the table still agree.
TEST_F(StructuralEditsCopies, CopiedFormulasNameTheCopiedTable) {
  struct Case {
    const char* what;
    std::function<void(Workbook&)> edit;
    std::string data, summary;  // the formulas of Data!G1 and Summary!B1 after
    std::string openpyxl;
  } const cases[] = {
      {"the sheet copied",
       [](Workbook& book) {
         const auto data = book.Worksheets()->Item("Data");
         data->Copy(nullptr, data);
         book.Worksheets()->Item("Data")->SetName("Original");
         book.Worksheets()->Item("Data (2)")->SetName("Data");
       },
       "=ROWS(Records2)", "=SUM(Records[Key])",
       "Original Records E1:F9 1\nData Records2 E1:F9 1\n"},
      {"both copied together, the originals deleted and the copies named back", UndoneRetrieve,
       "=ROWS(Records2)", "=SUM(Records2[Key])", "Data Records2 E1:F9 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSaveBook(TemplateWithKeptParts(), [&](Workbook& book) {
      book.Worksheets()->Item("Data")->Range("G1")->SetFormula(
          automation::Variant("=ROWS(Records)"));
      book.Worksheets()->Item("Summary")->Range("B1")->SetFormula(
          automation::Variant("=SUM(Records[Key])"));
      c.edit(book);
      EXPECT_EQ(automation::CStr(book.Worksheets()->Item("Data")->Range("G1")->Formula()), c.data);
      EXPECT_EQ(automation::CStr(book.Worksheets()->Item("Summary")->Range("B1")->Formula()),
                c.summary);
    });
    if (const std::string read = OpenpyxlTables(); !read.empty()) {
      EXPECT_EQ(read, c.openpyxl);
    }
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
