// The workbook road over a template with what sits around a row group: a formula on the record
// row, a total under the group with a spacer row, a summary sheet naming the total, a merged
// footer, a conditional format on the record row, a table under the group and one beside it that
// the summary sheet names, and charts of the records beside them and on the summary sheet.
// Retrieved, refreshed and undone: the saved file, as another reader sees it, has every formula
// and range where Excel would have it, and the undo gives each back as it was before the
// retrieve, tables under their names. A retrieve takes backups that one cut short left set aside
// as old backups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "exchange/BackupSheets.h"
#include "platform/excel/ListObjects.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Sqlite.h"
#include "tests/exchange/RetrieveFixture.h"
#include "tests/support/CommandOutput.h"

namespace exchange {
namespace {

namespace ooxml = platform::ooxml;
using ::testing::Contains;
using ::testing::Not;

constexpr long kCustomers = 100;

// What openpyxl reads of each visible sheet: formulas, merges, conditional formats, tables and
// charts' series.
constexpr const char* kProfileScript = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    if sheet.sheet_state != "visible":
        continue
    print("sheet", sheet.title)
    for row in sheet.iter_rows():
        for cell in row:
            if isinstance(cell.value, str) and cell.value.startswith("="):
                print(cell.coordinate, cell.value)
    for merged in sorted(str(r) for r in sheet.merged_cells.ranges):
        print("merge", merged)
    for format in sheet.conditional_formatting:
        for rule in format.rules:
            print("format", format.sqref, " ".join(rule.formula))
    for table in sheet.tables.values():
        print("table", table.name, table.ref, table.autoFilter.ref if table.autoFilter else "")
    for chart in sheet._charts:
        for series in chart.series:
            print("chart", series.val.numRef.f)
)";

class StructuralEditsRoad : public RetrieveFixture {
 protected:
  StructuralEditsRoad() {
    ooxml::excel::InstallWorkbookFiles(machine());
    python_ = testing_support::PythonWithOpenpyxl();
    AddCustomers();
  }

  // The demo ERP's four customers and 96 more.
  void AddCustomers() {
    auto& db = erp.database();
    for (long n = 5; n <= kCustomers; ++n) {
      db.Prepare("INSERT INTO records (table_code, record_id) VALUES ('SACUSCUS', ?)")
          .Bind(1, std::int64_t{n})
          .Run();
      const std::string values[] = {std::to_string(1000 + n), "Customer " + std::to_string(n), "1"};
      for (int position = 1; position <= 3; ++position)
        db.Prepare(
              "INSERT INTO record_values (table_code, record_id, field, value) SELECT "
              "'SACUSCUS', ?1, name, ?3 FROM fields WHERE table_code = 'SACUSCUS' AND "
              "position = ?2")
            .Bind(1, std::int64_t{n})
            .Bind(2, std::int64_t{position})
            .Bind(3, values[position - 1])
            .Run();
    }
  }

  // A file at the root of the machine's drive C:, and where it lies on the host.
  static std::string PathOf(const std::string& name) { return "C:\\" + name; }
  std::filesystem::path HostPath(const std::string& name) { return test.root() / "c" / name; }

  // The demo workbook with the group's surroundings, kept in a file and opened from it, as a user
  // opens a workbook made from the template.
  WorkbookRef Template() {
    auto book = DemoWorkbook();
    Put(*book, "Customers", "C2", "Length");
    auto customers = book->Worksheets()->Item("Customers");
    customers->Range("C3")->SetFormula(Variant("=LEN(B3)"));
    Put(*book, "Customers", "A6", "Total");
    customers->Range("C6")->SetFormula(Variant("=SUM(C3:C5)"));
    Put(*book, "Customers", "A8", "End of the overview");
    Put(*book, "Customers", "A10", "Key");
    Put(*book, "Customers", "B10", "Value");
    auto summary = book->Worksheets()->Item("Summary");
    summary->Range("B4")->SetFormula(Variant("=Customers!C6"));
    summary->Range("B5")->SetFormula(Variant("=SUM(Customers!C3:C4)"));
    summary->Range("B6")->SetFormula(Variant("=ROWS(Side)"));
    const std::string path = PathOf("overview.xlsx");
    book->SaveAs(path);
    book->Close(false);
    auto package = ooxml::Package::Open(machine().files(), path);
    const std::string part = "xl/worksheets/sheet1.xml";
    std::string sheet = package.ReadPart(part);
    const std::string table = package.RelationshipsOf(part).Add(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table",
        "../tables/table1.xml");
    sheet.insert(sheet.find("</sheetData>") + 12,
                 R"(<mergeCells count="1"><mergeCell ref="A8:C8"/></mergeCells>)"
                 R"(<conditionalFormatting sqref="A3:C3"><cfRule type="expression" priority="1">)"
                 R"(<formula>$C3&gt;20</formula></cfRule></conditionalFormatting>)");
    const std::string side = package.RelationshipsOf(part).Add(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table",
        "../tables/table2.xml");
    sheet.insert(sheet.rfind("</worksheet>"), R"(<tableParts count="2"><tablePart r:id=")" + table +
                                                  R"("/><tablePart r:id=")" + side +
                                                  R"("/></tableParts>)");
    package.WritePart(part, WithRelationshipNamespace(sheet));
    AddTable(package, 1, "Records", "A10:B12", "Key", "Value");
    AddTable(package, 2, "Side", "E2:F4", "Code", "Note");
    AddChart(package, part, 1, "Customers!$C$3:$C$5");
    AddChart(package, "xl/worksheets/sheet2.xml", 2, "Customers!$C$3:$C$4");
    package.Save(machine().files(), path);
    return excel->Workbooks()->Open(path);
  }

  // Table `n`, its two columns named.
  static void AddTable(ooxml::Package& package, int n, const std::string& name,
                       const std::string& ref, const std::string& first,
                       const std::string& second) {
    package.WritePart(
        "xl/tables/table" + std::to_string(n) + ".xml",
        R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id=")" +
            std::to_string(n) + R"(" name=")" + name + R"(" displayName=")" + name + R"(" ref=")" +
            ref + R"("><autoFilter ref=")" + ref +
            R"("/><tableColumns count="2"><tableColumn id="1" name=")" + first +
            R"("/><tableColumn id="2" name=")" + second + R"("/></tableColumns></table>)",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml");
  }

  static std::string WithRelationshipNamespace(std::string sheet) {
    if (sheet.find("xmlns:r=") == std::string::npos)
      sheet.insert(
          sheet.find("<worksheet") + 10,
          R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")");
    return sheet;
  }

  // A bar chart of the cells `series` beside the sheet's cells, on a drawing of its own (drawing
  // and chart number `n`).
  static void AddChart(ooxml::Package& package, const std::string& sheetPart, int n,
                       const std::string& series) {
    const std::string drawingPart = "xl/drawings/drawing" + std::to_string(n) + ".xml";
    const std::string drawing = package.RelationshipsOf(sheetPart).Add(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing",
        "../drawings/drawing" + std::to_string(n) + ".xml");
    std::string sheet = package.ReadPart(sheetPart);
    const auto tables = sheet.find("<tableParts");
    sheet.insert(tables != std::string::npos ? tables : sheet.rfind("</worksheet>"),
                 R"(<drawing r:id=")" + drawing + R"("/>)");
    package.WritePart(sheetPart, WithRelationshipNamespace(sheet));
    const std::string chartPart = "xl/charts/chart" + std::to_string(n) + ".xml";
    const std::string chart = package.RelationshipsOf(drawingPart)
                                  .Add(
                                      "http://schemas.openxmlformats.org/officeDocument/2006/"
                                      "relationships/chart",
                                      "../charts/chart" + std::to_string(n) + ".xml");
    package.WritePart(
        drawingPart,
        R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" )"
        R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
        R"(<xdr:oneCellAnchor><xdr:from><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1)"
        R"(</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx="5400000" cy="2700000"/>)"
        R"(<xdr:graphicFrame macro=""><xdr:nvGraphicFramePr><xdr:cNvPr id="1" name="Chart 1"/>)"
        R"(<xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm/><a:graphic><a:graphicData )"
        R"(uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart )"
        R"(xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" r:id=")" +
            chart +
            R"("/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/>)"
            R"(</xdr:oneCellAnchor></xdr:wsDr>)",
        "application/vnd.openxmlformats-officedocument.drawing+xml");
    package.WritePart(
        chartPart,
        R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart">)"
        R"(<c:chart><c:plotArea><c:barChart><c:barDir val="col"/><c:grouping val="clustered"/>)"
        R"(<c:ser><c:idx val="0"/><c:order val="0"/><c:val><c:numRef><c:f>)" +
            series +
            R"(</c:f></c:numRef></c:val></c:ser><c:axId val="10"/><c:axId val="100"/>)"
            R"(</c:barChart><c:catAx><c:axId val="10"/><c:scaling><c:orientation val="minMax"/>)"
            R"(</c:scaling><c:axPos val="b"/><c:crossAx val="100"/></c:catAx><c:valAx>)"
            R"(<c:axId val="100"/><c:scaling><c:orientation val="minMax"/></c:scaling>)"
            R"(<c:axPos val="l"/><c:crossAx val="10"/></c:valAx></c:plotArea></c:chart>)"
            R"(</c:chartSpace>)",
        "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
  }

  // The workbook saved under `name`, as openpyxl reads it.
  std::vector<std::string> Profile(const WorkbookRef& book, const std::string& name) {
    book->SaveAs(PathOf(name));
    const auto script = HostPath("profile.py");
    std::ofstream(script) << kProfileScript;
    std::vector<std::string> lines;
    std::istringstream out(testing_support::CommandOutput(python_ + " " + script.string() + " '" +
                                                          HostPath(name).string() + "' 2>&1"));
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
  }

  std::string python_;
};

TEST_F(StructuralEditsRoad, FormulasAndRangesStandWhereExcelPutsThemAndTheUndoGivesThemBack) {
  if (python_.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  auto book = Template();
  const auto before = Profile(book, "before.xlsx");
  ASSERT_THAT(before, Contains("C6 =SUM(C3:C5)"));

  Retrieve(book);
  ASSERT_EQ(Text(*book, "Customers", "A102"), std::to_string(1000 + kCustomers));
  const auto retrieved = Profile(book, "retrieved.xlsx");
  for (const char* line :
       {"C3 =LEN(B3)", "C102 =LEN(B102)", "C105 =SUM(C3:C104)", "merge A107:C107",
        "format A3:C102 $C3>20", "table Records A109:B111 A109:B111", "table Side E2:F103 E2:F103",
        "B4 =Customers!C105", "B6 =ROWS(Side)", "B5 =SUM(Customers!C3:C103)",
        "chart Customers!$C$3:$C$104", "chart Customers!$C$3:$C$103"})
    EXPECT_THAT(retrieved, Contains(line));
  EXPECT_THAT(retrieved, Not(Contains("C103 =LEN(B103)")));

  // A refresh collapses the group and fills it again: everything where it stood.
  Retrieve(book);
  EXPECT_EQ(Profile(book, "refreshed.xlsx"), retrieved);
  Undo(book);
  EXPECT_EQ(Profile(book, "undone.xlsx"), retrieved);

  // Undone from the first retrieve, the template is as it was.
  auto fresh = Template();
  Retrieve(fresh);
  Undo(fresh);
  EXPECT_EQ(Profile(fresh, "template-undone.xlsx"), before);
}

class EditsAsExcelRetrieve : public StructuralEditsRoad {
 protected:
  static std::vector<std::string> TableNames(platform::excel::Workbook& book,
                                             const std::string& sheet) {
    std::vector<std::string> names;
    for (const auto& table : book.Worksheets()->Item(sheet)->ListObjects()->Items())
      names.push_back(table->Name());
    return names;
  }
  static std::vector<std::string> PropertyNames(platform::excel::Workbook& book) {
    std::vector<std::string> names;
    for (const auto& property : book.CustomDocumentProperties()->Items())
      if (property->Name().starts_with("Qarn Duplicate")) names.push_back(property->Name());
    return names;
  }
  // The workbook saved, closed and opened again, as a user comes back to it.
  WorkbookRef Reopened(const WorkbookRef& book) {
    const std::string path = book->FullName();
    book->Save();
    book->Close(false);
    return excel->Workbooks()->Open(path);
  }
  // The snapshot's lines of the sheets that are no backups, and of the Names on none.
  static std::vector<std::string> WithoutBackups(const std::vector<std::string>& snapshot) {
    std::vector<std::string> lines;
    bool backup = false;
    for (const std::string& line : snapshot) {
      // A cell's line is "A1=value"; a Name's, "Name =Sheet!$A$1".
      const bool cell = line.find('=') < line.find(' ');
      if (line.starts_with("sheet ")) backup = line.starts_with("sheet Qarn Duplicate");
      if (!(backup && cell) && line.find("Qarn Duplicate") == std::string::npos)
        lines.push_back(line);
    }
    return lines;
  }
};

// The table beside the group, which the summary names, and the one under it: a retrieve's backup
// names its copies anew and keeps their names; the undo, after one retrieve or a refresh, saved
// between or not, gives the tables the names they had and leaves no record behind.
TEST_F(EditsAsExcelRetrieve, TheUndoGivesTablesBackTheirNames) {
  struct Case {
    const char* what;
    std::function<WorkbookRef(const WorkbookRef&)> between;
  } const cases[] = {
      {"one retrieve", [](const WorkbookRef& book) { return book; }},
      {"a refresh",
       [this](const WorkbookRef& book) {
         Retrieve(book);
         return book;
       }},
      {"a refresh of the workbook saved and opened again",
       [this](const WorkbookRef& book) {
         auto reopened = Reopened(book);
         Retrieve(reopened);
         return Reopened(reopened);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto book = Template();
    const std::vector<std::string> names{"Records", "Side"};
    Retrieve(book);
    ASSERT_EQ(TableNames(*book, "Customers"), names);
    const auto backup = TableNames(*book, "Qarn Duplicate of Customers");
    EXPECT_THAT(backup, Not(Contains("Side")));
    EXPECT_EQ(BackupRecord(*book, "Qarn Duplicate of Customers:Tables"), "Records Side");

    book = c.between(book);
    Undo(book);
    EXPECT_EQ(SheetNames(*book), (std::vector<std::string>{"Customers", "Summary"}));
    EXPECT_EQ(TableNames(*book, "Customers"), names);
    EXPECT_EQ(
        platform::automation::CStr(book->Worksheets()->Item("Summary")->Range("B6")->Formula()),
        "=ROWS(Side)");
    EXPECT_THAT(PropertyNames(*book), ::testing::IsEmpty());
    book->Close(false);
  }
}

// Backups a retrieve cut short left set aside ("~" for the blank of the prefix), in the workbook
// or in its file: the next retrieve deletes them before it makes its backups, which copy the
// sheets only, and its undo gives back the workbook it found, its Names on its own sheets.
TEST_F(EditsAsExcelRetrieve, BackupsLeftSetAsideAreOldBackups) {
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved and opened again" : "as they were left");
    auto book = Template();
    Retrieve(book);
    const auto filled = WithoutBackups(Snapshot(*book));
    for (const auto& sheet : book->Worksheets()->Items())
      if (const std::string name = sheet->Name(); IsBackupSheetName(name))
        sheet->SetName(name.substr(0, kBackupPrefix.size() - 1) + "~" +
                       name.substr(kBackupPrefix.size()));
    if (saved) book = Reopened(book);

    Retrieve(book);
    EXPECT_EQ(SheetNames(*book), (std::vector<std::string>{"Customers", "Summary",
                                                           "Qarn Duplicate of Customers hidden",
                                                           "Qarn Duplicate of Summary hidden"}));
    EXPECT_EQ(BackupRecord(*book, "Qarn Duplicate of Customers"), "Customers");
    Undo(book);
    EXPECT_EQ(SheetNames(*book), (std::vector<std::string>{"Customers", "Summary"}));
    EXPECT_THAT(Snapshot(*book), ::testing::ElementsAreArray(filled));
    EXPECT_THAT(PropertyNames(*book), ::testing::IsEmpty());
    book->Close(false);
  }
}

}  // namespace
}  // namespace exchange
