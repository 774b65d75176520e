// Merges and the other elements that name cells, saved so that every reader opens the file: whole
// rows and columns written by their corner cells ("A8:XFD8", "E1:E1048576") where the element
// takes cells, merges that never overlap or repeat after a paste, and a shift through part of a
// merged area refused as Excel refuses it, the workbook left as it was.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Constants.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

constexpr const char* kSheet = "xl/worksheets/sheet1.xml";

// What openpyxl reads of the first sheet of each file: its merges, linked cells, conditional
// formats' and validations' ranges, filter, selection and the formula of A1, a line each, and "--"
// after; "unreadable" and why for a file it cannot load.
constexpr const char* kReadSheets =
    "import openpyxl, sys\n"
    "def links(ws):\n"
    "  cells = sorted((c.row, c.column, c.coordinate) for row in ws.iter_rows() for c in row\n"
    "                 if c.hyperlink)\n"
    "  refs = [cell[2] for cell in cells]\n"
    "  return refs if len(refs) < 10 else ['%d cells %s..%s' % (len(refs), refs[0], refs[-1])]\n"
    "for path in sys.argv[1:]:\n"
    "  try:\n"
    "    ws = openpyxl.load_workbook(path).worksheets[0]\n"
    "    print('merges', *sorted(str(r) for r in ws.merged_cells.ranges))\n"
    "    print('links', *links(ws))\n"
    "    print('formats', *[str(f.sqref) for f in ws.conditional_formatting])\n"
    "    print('validations', *[str(v.sqref) for v in ws.data_validations.dataValidation])\n"
    "    print('filter', ws.auto_filter.ref)\n"
    "    print('selection', *[str(s.sqref) for s in ws.sheet_view.selection])\n"
    "    print('A1', ws['A1'].value)\n"
    "  except Exception as e:\n"
    "    print('unreadable', type(e).__name__, e)\n"
    "  print('--')\n";

// Each case's saved file is kept under a name of its own, and one run of openpyxl reads them all.
class EveryReaderOpensFile : public OutsideWorkbookTest {
 protected:
  std::string SavedBytes() {
    return machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx"));
  }
  // Keeps the file just saved for openpyxl to read.
  void KeepSaved() {
    const std::string kept =
        system::JoinPath(folder_, "Case" + std::to_string(kept_.size()) + ".xlsx");
    machine_->files().WriteFile(kept, SavedBytes());
    kept_.push_back(machine_->files().HostPath(kept).string());
  }
  // What openpyxl reads of each kept file, in the order they were kept; empty when there is no
  // openpyxl.
  std::vector<std::string> OpenpyxlReadsKept() {
    const std::string python = testing_support::PythonWithOpenpyxl();
    if (python.empty()) return {};
    std::string command = python + " -c \"" + kReadSheets + "\"";
    for (const std::string& file : kept_) command += " '" + file + "'";
    const std::string read = testing_support::CommandOutput(command + " 2>&1");
    std::vector<std::string> files;
    for (std::size_t at = 0, end; (end = read.find("--\n", at)) != std::string::npos; at = end + 3)
      files.push_back(read.substr(at, end - at));
    EXPECT_EQ(files.size(), kept_.size()) << read;
    files.resize(kept_.size());
    return files;
  }
  // openpyxl's line that starts with the word `what`, or all it read when it has none (a file
  // it could not load).
  static std::string OpenpyxlLine(const std::string& read, const std::string& what) {
    std::istringstream lines(read);
    for (std::string line; std::getline(lines, line);)
      if (line == what || line.starts_with(what + " ")) return line;
    return read;
  }

 private:
  std::vector<std::string> kept_;
};

bool Has(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

std::string Merges(const std::string& refs) {
  std::string xml = "<mergeCells>";
  for (std::size_t at = 0; at <= refs.size();) {
    const std::size_t end = std::min(refs.find(' ', at), refs.size());
    xml += "<mergeCell ref=\"" + refs.substr(at, end - at) + "\"/>";
    at = end + 1;
  }
  return xml + "</mergeCells>";
}

constexpr const char* kCells =
    R"(<sheetData><row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row>)"
    R"(<row r="4"><c r="A4"><v>4</v></c><c r="D4"><v>5</v></c></row></sheetData>)";

using SheetChange = std::function<void(Worksheet&)>;

// The areas of the part's `ref` and `sqref` attributes written as whole rows or columns ("9:9",
// "E:E"), which those attributes cannot take; empty when there are none.
std::string WholeLineRefs(const std::string& part) {
  const std::regex attribute(R"re((?:ref|sqref)="([^"]*)")re");
  const std::regex wholeLines(R"(\$?(\d+|[A-Z]+):\$?(\d+|[A-Z]+))");
  std::string found;
  for (auto it = std::sregex_iterator(part.begin(), part.end(), attribute);
       it != std::sregex_iterator(); ++it) {
    std::istringstream areas((*it)[1].str());
    for (std::string area; areas >> area;)
      if (std::regex_match(area, wholeLines)) found += area + " ";
  }
  return found;
}

class EveryReaderOpensWholeRows : public EveryReaderOpensFile {};

constexpr const char* kNotRead = "(not read)";

// Each element that names cells, over whole rows or columns and moved by an edit, is written by
// its corner cells; a formula keeps "10:10".
TEST_F(EveryReaderOpensWholeRows, ElementsNameCornerCells) {
  struct Case {
    const char* what;
    std::string body;  // the sheet's elements after its cells
    SheetChange edit;
    std::string saved;     // in the saved sheet part
    std::string openpyxl;  // openpyxl's line (the first that shows it read the file)
  } const cases[] = {
      {"a merge over a row, a row inserted above", Merges("A8:XFD8"),
       [](Worksheet& s) { s.Range("2:2")->Insert(); }, R"(<mergeCell ref="A9:XFD9"/>)",
       "merges A9:XFD9"},
      {"a merge over a row, a column inserted", Merges("A8:XFD8 A2:B2"),
       [](Worksheet& s) { s.Range("A:A")->Insert(); }, R"(<mergeCell ref="B2:C2"/>)",
       "merges A8:XFD8 B2:C2"},
      // Not read by openpyxl, which makes a cell of each of the million the merge holds.
      {"a merge over a column, a column inserted left of it", Merges("E1:E1048576"),
       [](Worksheet& s) { s.Range("B:B")->Insert(); }, R"(<mergeCell ref="F1:F1048576"/>)",
       kNotRead},
      {"a link over a row",
       R"(<hyperlinks><hyperlink ref="A12:XFD12" location="Sheet1!A1"/></hyperlinks>)",
       [](Worksheet& s) { s.Range("3:3")->Insert(); }, R"(<hyperlink ref="A13:XFD13")",
       "links 16384 cells A13..XFD13"},
      {"a conditional format over a row and a column",
       R"(<conditionalFormatting sqref="A5:XFD5 C1:C1048576"><cfRule type="expression" )"
       R"(priority="1"><formula>A5&gt;0</formula></cfRule></conditionalFormatting>)",
       [](Worksheet& s) { s.Range("A:A")->Insert(); },
       R"(<conditionalFormatting sqref="A5:XFD5 D1:D1048576">)", "formats A5:XFD5 D1:D1048576"},
      {"a validation over a column",
       R"(<dataValidations count="1"><dataValidation type="whole" sqref="B1:B1048576">)"
       R"(<formula1>0</formula1></dataValidation></dataValidations>)",
       [](Worksheet& s) { s.Range("A:A")->Insert(); }, R"(sqref="C1:C1048576")",
       "validations C1:C1048576"},
      {"a filter over columns", R"(<autoFilter ref="B1:C1048576"/>)",
       [](Worksheet& s) { s.Range("A:A")->Insert(); }, R"(<autoFilter ref="C1:D1048576"/>)",
       "filter C1:D1048576"},
      {"errors ignored over a row",
       R"(<ignoredErrors><ignoredError sqref="A6:XFD6" numberStoredAsText="1"/></ignoredErrors>)",
       [](Worksheet& s) { s.Range("2:3")->Insert(); }, R"(<ignoredError sqref="A8:XFD8")",
       "merges"},
      {"a row selected", "", [](Worksheet& s) { s.Range("9:9")->Select(); },
       R"(<selection activeCell="A9" sqref="A9:XFD9"/>)", "selection A9:XFD9"},
      {"a formula over a row keeps its form", "",
       [](Worksheet& s) {
         s.Range("A1")->SetFormula(automation::Variant("=SUM(9:9)"));
         s.Range("5:5")->Insert();
       },
       "<f>SUM(10:10)</f>", "A1 =SUM(10:10)"},
  };
  std::vector<const Case*> kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSave(MinimalWorkbook(kCells + c.body), c.edit);
    const std::string sheet = saved.ReadPart(kSheet);
    EXPECT_TRUE(Has(sheet, c.saved)) << sheet;
    EXPECT_EQ(WholeLineRefs(sheet), "") << sheet;
    if (c.openpyxl == kNotRead) continue;
    KeepSaved();
    kept.push_back(&c);
  }
  const auto read = OpenpyxlReadsKept();
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(kept[i]->what);
    const std::string& expected = kept[i]->openpyxl;
    EXPECT_EQ(OpenpyxlLine(read[i], expected.substr(0, expected.find(' '))), expected) << read[i];
  }
}

class EveryReaderOpensMerges : public EveryReaderOpensFile {};

constexpr const char* kLink =
    R"(<hyperlinks><hyperlink ref="A1" location="Sheet1!D9"/></hyperlinks>)";

// Pasted cells take the place of the merges they reach, and bring their source's: a merge pasted
// twice onto the same cells, or onto its own, stands once, and never over another; a link pasted
// twice stands once.
TEST_F(EveryReaderOpensMerges, APasteTakesAwayTheMergesItCovers) {
  struct Case {
    const char* what;
    SheetChange paste;
    std::string merges, links;  // as openpyxl reads them
  } const cases[] = {
      {"copied onto D1", [](Worksheet& s) { s.Range("A1:B2")->Copy(s.Range("D1")); },
       "merges A1:B2 D1:E2", "links A1 D1"},
      {"copied onto D1 twice",
       [](Worksheet& s) {
         s.Range("A1:B2")->Copy(s.Range("D1"));
         s.Range("A1:B2")->Copy(s.Range("D1"));
       },
       "merges A1:B2 D1:E2", "links A1 D1"},
      {"copied onto A2, half over itself",
       [](Worksheet& s) { s.Range("A1:B2")->Copy(s.Range("A2")); }, "merges A2:B3", "links A1 A2"},
      {"copied onto itself", [](Worksheet& s) { s.Range("A1:B2")->Copy(s.Range("A1")); },
       "merges A1:B2", "links A1"},
      {"pasted from the clipboard over a copy",
       [](Worksheet& s) {
         s.Range("A1:B2")->Copy(s.Range("D1"));
         s.Range("A1:B2")->Copy();
         s.Paste(s.Range("D1"));
       },
       "merges A1:B2 D1:E2", "links A1 D1"},
      {"inserted as copied cells beside itself",
       [](Worksheet& s) {
         s.Range("A1:B2")->Copy();
         s.Range("C1:D2")->Insert(xlToRight);
       },
       "merges A1:B2 C1:D2", "links A1 C1"},
      {"cells of another sheet pasted over it",
       [](Worksheet& s) {
         const auto sheets = s.workbook().Worksheets();
         const auto other = sheets->Add(nullptr, sheets->Item("Sheet1"));
         other->Range("A1:C3")->Copy(s.Range("A1"));
       },
       "merges", "links A1"},
  };
  for (const Case& c : cases) {
    OpenSaveBook(MinimalWorkbook(kCells + Merges("A1:B2") + kLink),
                 [&](Workbook& book) { c.paste(*book.Worksheets()->Item("Sheet1")); });
    KeepSaved();
  }
  const auto read = OpenpyxlReadsKept();
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(OpenpyxlLine(read[i], "merges"), cases[i].merges) << read[i];
    EXPECT_EQ(OpenpyxlLine(read[i], "links"), cases[i].links) << read[i];
  }
}

// Cells shifted through part of a merged area are refused with Excel's number and words, and the
// workbook saves as it would have unedited; a shift whose block spans the merges it reaches moves,
// grows or shrinks them whole, and whole rows and columns always go through.
TEST_F(EveryReaderOpensMerges, AShiftThroughPartOfAMergeIsRefused) {
  constexpr const char* kRefused = "refused";
  struct Case {
    const char* what;
    const char* cells;
    bool insert;  // else deleted
    std::optional<long> shift;
    std::string merges;  // as openpyxl reads them, or kRefused
  } const cases[] = {
      {"A1:A3 deleted, shifted up through A1:B2", "A1:A3", false, xlUp, kRefused},
      {"D1 inserted, shifted down through D4:E5", "D1", true, xlDown, kRefused},
      {"C4 inserted, shifted right through D4:E5", "C4", true, xlToRight, kRefused},
      {"B5 deleted, shifted left through D4:E5", "B5", false, xlToLeft, kRefused},
      {"A3 inserted, shifted down: A4:A5 moves", "A3", true, xlDown, "merges A1:B2 A5:A6 D4:E5"},
      {"A5 inserted, shifted down: A4:A5 grows", "A5", true, xlDown, "merges A1:B2 A4:A6 D4:E5"},
      {"A6 inserted, shifted down under every merge", "A6", true, xlDown,
       "merges A1:B2 A4:A5 D4:E5"},
      {"A1:B1 inserted, shifted down: both merges of A and B move", "A1:B1", true, xlDown,
       "merges A2:B3 A5:A6 D4:E5"},
      {"A2:B2 deleted, shifted up: A1:B2 shrinks", "A2:B2", false, xlUp,
       "merges A1:B1 A3:A4 D4:E5"},
      {"C4:C5 inserted, shifted right: D4:E5 moves", "C4:C5", true, xlToRight,
       "merges A1:B2 A4:A5 E4:F5"},
      {"B4:B5 deleted, shifted left: D4:E5 moves", "B4:B5", false, xlToLeft,
       "merges A1:B2 A4:A5 C4:D5"},
      {"row 2 inserted inside A1:B2", "2:2", true, std::nullopt, "merges A1:B3 A5:A6 D5:E6"},
      {"row 5 deleted: A4:A5 left one cell goes", "5:5", false, std::nullopt, "merges A1:B2 D4:E4"},
      {"column B deleted", "B:B", false, std::nullopt, "merges A1:A2 A4:A5 C4:D5"},
  };
  const std::string body = kCells + Merges("A1:B2 A4:A5 D4:E5");
  OpenSave(MinimalWorkbook(body));
  const std::string unedited = SavedBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool refused = false;
    OpenSave(MinimalWorkbook(body), [&](Worksheet& sheet) {
      try {
        if (c.insert)
          sheet.Range(c.cells)->Insert(c.shift);
        else
          sheet.Range(c.cells)->Delete(c.shift);
      } catch (const automation::AutomationError& e) {
        refused = true;
        EXPECT_EQ(e.number(), 1004);
        EXPECT_EQ(e.description(), "Cannot change part of a merged cell.");
      }
    });
    EXPECT_EQ(refused, c.merges == kRefused);
    if (refused) {
      EXPECT_TRUE(SavedBytes() == unedited);
    }
    KeepSaved();
  }
  const auto read = OpenpyxlReadsKept();
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string& merges = cases[i].merges;
    EXPECT_EQ(OpenpyxlLine(read[i], "merges"),
              merges == kRefused ? "merges A1:B2 A4:A5 D4:E5" : merges)
        << read[i];
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
