#include "EditChainBench.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <sstream>
#include <utility>

#include "MinimalWorkbook.h"
#include "TableWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbooks.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"

namespace platform::ooxml::excel::chains {
namespace {

namespace x = platform::excel;

constexpr const char* kMain =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// "Data" with numbers in A1:C5 and, `withTable`, the table Table1 over J1:L4 (Item, Qty, Price);
// "Summary" with numbers in B1:B5.
std::string BaseWorkbook(bool withTable) {
  std::string rows;
  for (int r = 1; r <= 5; ++r) {
    const std::string n = std::to_string(r);
    rows += "<row r=\"" + n + "\">";
    for (const char* column : {"A", "B", "C"})
      rows += "<c r=\"" + std::string(column) + n + "\"><v>" + std::to_string(10 * r) + "</v></c>";
    if (!withTable) {
    } else if (r == 1) {
      for (const char* head : {"J1\"><is><t>Item", "K1\"><is><t>Qty", "L1\"><is><t>Price"})
        rows += "<c t=\"inlineStr\" r=\"" + std::string(head) + "</t></is></c>";
    } else if (r <= 4) {
      for (const char* column : {"J", "K", "L"})
        rows += "<c r=\"" + std::string(column) + n + "\"><v>" + std::to_string(r) + "</v></c>";
    }
    rows += "</row>";
  }
  const std::string table = TablePart(
      "Table1", "J1:L4",
      R"(<tableColumns count="3"><tableColumn id="1" name="Item"/><tableColumn id="2" name="Qty"/>)"
      R"(<tableColumn id="3" name="Price"/></tableColumns>)");
  std::string summary = "<sheetData>";
  for (int r = 1; r <= 5; ++r)
    summary += "<row r=\"" + std::to_string(r) + "\"><c r=\"B" + std::to_string(r) + "\"><v>" +
               std::to_string(r) + "</v></c></row>";
  if (!withTable) {
    std::vector<FixturePart> parts = DataAndSummaryParts();
    parts.push_back(
        {"xl/worksheets/sheet1.xml", kWorksheetType,
         std::string("<worksheet ") + kMain + "><sheetData>" + rows + "</sheetData></worksheet>"});
    parts.push_back(
        {"xl/worksheets/sheet2.xml", kWorksheetType,
         std::string("<worksheet ") + kMain + ">" + summary + "</sheetData></worksheet>"});
    return PackageOf(parts);
  }
  return WorkbookWithTable(rows, table, summary + "</sheetData>");
}

// Each cell given the formula it shows as its own, written for its own row, and no row known
// as plain: what a sheet without lean cells holds. A file's shared formulas are taken apart too.
void HoldEagerly(x::Workbook& book) {
  for (const auto& sheet : book.model().sheets()) {
    x::UnshareFormulas(*sheet, book.model().account());
    for (auto&& [row, data] : sheet->RowsInPlace())
      for (x::Cell& cell : data.cells) {
        const x::CellFormula* held = cell.formula();
        if (!held) continue;
        x::CellFormula own = *held;
        x::Settle(own, row);
        own.text = std::string(own.text);  // a text of its own, held with no other cell
        *cell.OwnFormula() = std::move(own);
      }
    sheet->plainRows().ForgetAll();
  }
}

std::string ValueText(const x::CellValue& value) {
  if (const auto number = value.Number()) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, std::end(digits), *number).ptr);
  }
  if (const auto logical = value.Logical()) return *logical ? "TRUE" : "FALSE";
  if (const auto text = value.Text()) return "\"" + std::string(*text) + "\"";
  return {};
}

// What the workbook reads as, a line a cell or a Name.
std::string Reading(x::Workbook& book) {
  std::string text;
  for (const auto& sheet : book.model().sheets()) {
    text += "sheet " + sheet->name + "\n";
    for (const auto& [row, data] : std::as_const(*sheet).rows())
      for (const x::Cell& cell : data.cells) {
        const x::CellValidation* validation = cell.validation();
        if (!cell.formula() && !cell.HasValue() && !validation) continue;
        text += x::FormatArea(x::Area::Cell(row, cell.column), false, false) + " " +
                x::CellFormulaText(*sheet, row, cell.column) + " | " + ValueText(cell.value);
        // An array formula's cells are what it reads as; a shared group's index is only how
        // the cells hold their formula.
        if (const x::CellFormula* f = cell.formula();
            f && x::FileAttribute(f->fileAttributes, "t") == "array")
          text += " | array " + std::string(x::FileAttribute(f->fileAttributes, "ref"));
        if (validation) text += " | valid " + validation->formula1 + " " + validation->formula2;
        text += "\n";
      }
  }
  for (const auto& name : book.Names()->Items())
    text += "name " + name->Name() + " " + name->RefersTo() + "\n";
  return text;
}

// The first line that differs, as each reading (the lean workbook's and the eager's, or the lean
// one's now and before) has it.
std::string FirstDifference(const std::string& lean, const std::string& eager,
                            const char* first = "lean", const char* second = "eager") {
  std::istringstream a(lean), b(eager);
  std::string x, y;
  for (long line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "no difference";
    if (!moreA) x = "(nothing)";
    if (!moreB) y = "(nothing)";
    if (!moreA || !moreB || x != y)
      return "line " + std::to_string(line) + ": " + first + " reads \"" + x + "\", " + second +
             " \"" + y + "\"";
  }
}

// The step made, and how it ended: 0, the number of the error raised, or -1 for anything else
// (`what` says what).
long Attempt(x::Workbook& book, const Step& step, std::string& what) {
  try {
    Apply(book, step);
  } catch (const automation::AutomationError& error) {
    return error.number();
  } catch (const std::exception& error) {
    what = error.what();
    return -1;
  }
  return 0;
}

// The first part the two saved files hold otherwise.
std::optional<std::string> PartsDiffer(const std::string& lean, const std::string& eager) {
  if (lean == eager) return std::nullopt;
  const Package a = Package::FromBytes(lean), b = Package::FromBytes(eager);
  if (a.PartNames() != b.PartNames()) return "the saved files hold different parts";
  for (const std::string& part : a.PartNames())
    if (a.ReadPart(part) != b.ReadPart(part)) return "the saved part " + part + " differs";
  return std::nullopt;
}

}  // namespace

// The two workbooks of a run, closed as it ends.
struct ChainBench::Books {
  std::shared_ptr<x::Workbook> lean, eager;
  ~Books() {
    for (auto* book : {&lean, &eager}) try {
        if (*book && !(*book)->closed()) (*book)->Close(false);
      } catch (const automation::AutomationError&) {
      }
  }
};

ChainBench::ChainBench(system::Machine& machine, bool withTable)
    : machine_(machine), folder_(system::JoinPath(machine.DocumentsFolder(), "Chains")) {
  InstallWorkbookFiles(machine_);
  machine_.files().CreateFolders(folder_);
  excel_ =
      std::dynamic_pointer_cast<x::Application>(machine_.classes().CreateObject(x::kExcelProgId));
  excel_->SetDisplayAlerts(false);
  // Read once: each run starts from copies of it, as a file opened again would be.
  auto base = Open(BaseWorkbook(withTable), "Base");
  base_ = base->model().Clone();
  base->Close(false);
}

std::shared_ptr<x::Workbook> ChainBench::Start(const char* name) {
  return excel_->AddWorkbook(base_->Clone(), name + std::to_string(++saves_) + ".xlsx", folder_);
}

std::shared_ptr<x::Workbook> ChainBench::Open(const std::string& bytes, const char* name) {
  const std::string path = system::JoinPath(folder_, name + std::to_string(++saves_) + ".xlsx");
  machine_.files().WriteFile(path, bytes);
  return excel_->Workbooks()->Open(path);
}

std::optional<Parting> ChainBench::Run(std::span<const Step> chain) {
  Books books;
  books.lean = Start("Lean");
  books.eager = Start("Eager");
  HoldEagerly(*books.eager);
  if (auto parted = Steps(books, chain)) return parted;
  if (auto parted = SaveAndReadBack(books, true)) return Parting{chain.size(), *parted};
  return std::nullopt;
}

std::optional<Parting> ChainBench::Steps(Books& books, std::span<const Step> chain) {
  std::string before = Reading(*books.lean);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Step& step = chain[i];
    const auto parted = [&](std::string what) {
      return Parting{i, "step " + std::to_string(i + 1) + " (" + Describe(step) + "): " + what};
    };
    if (step.kind == StepKind::kSaveReopen) {
      if (auto differ = SaveAndReadBack(books, false)) return parted(*differ);
      before = Reading(*books.lean);
      continue;
    }
    std::string leanWhat, eagerWhat;
    const long lean = Attempt(*books.lean, step, leanWhat);
    const long eager = Attempt(*books.eager, step, eagerWhat);
    HoldEagerly(*books.eager);
    if (lean < 0 || eager < 0) return parted("raised " + leanWhat + eagerWhat);
    if (lean != eager)
      return parted("lean ends with " + std::to_string(lean) + ", eager with " +
                    std::to_string(eager));
    std::string now = Reading(*books.lean);
    if (const std::string eagerNow = Reading(*books.eager); now != eagerNow)
      return parted(FirstDifference(now, eagerNow));
    if (lean != 0 && now != before)
      return parted("refused with " + std::to_string(lean) +
                    " yet changed: " + FirstDifference(now, before, "now", "before"));
    before = std::move(now);
  }
  return std::nullopt;
}

std::optional<std::string> ChainBench::SaveAndReadBack(Books& books, bool atEnd) {
  std::string saved[2];
  long refused[2] = {0, 0};
  std::shared_ptr<x::Workbook>* both[2] = {&books.lean, &books.eager};
  for (int k = 0; k < 2; ++k) {
    auto& book = *both[k];
    const std::string path =
        system::JoinPath(folder_, (k ? "Eager" : "Lean") + std::to_string(++saves_) + ".xlsx");
    try {
      book->SaveAs(path);
    } catch (const automation::AutomationError& error) {
      refused[k] = error.number();
      continue;
    }
    saved[k] = machine_.files().ReadFile(path);
  }
  if (refused[0] != refused[1])
    return "the save ends with " + std::to_string(refused[0]) + " and " +
           std::to_string(refused[1]);
  if (refused[0] != 0) return std::nullopt;
  if (auto differ = PartsDiffer(saved[0], saved[1])) return differ;
  for (int k = 0; k < 2; ++k) {
    (*both[k])->Close(false);
    *both[k] = Open(saved[k], k ? "Eager" : "Lean");
  }
  if (!atEnd) HoldEagerly(*books.eager);
  const std::string lean = Reading(*books.lean), eager = Reading(*books.eager);
  if (lean != eager) return "read back: " + FirstDifference(lean, eager);
  return std::nullopt;
}

std::vector<Step> ChainBench::Shortest(std::vector<Step> chain) {
  // Each run costs a chain: the search stops after this many.
  constexpr int kRuns = 400;
  int runs = 0;
  const auto parts = [&](std::vector<Step>& candidate) {
    ++runs;
    const auto parted = Run(candidate);
    if (parted && parted->step + 1 < candidate.size()) candidate.resize(parted->step + 1);
    return parted.has_value();
  };
  parts(chain);
  std::size_t pieces = 2;
  while (chain.size() >= 2 && runs < kRuns) {
    const std::size_t piece = (chain.size() + pieces - 1) / pieces;
    bool cut = false;
    for (std::size_t from = 0; from < chain.size() && runs < kRuns; from += piece) {
      std::vector<Step> candidate(chain.begin(), chain.begin() + static_cast<long>(from));
      candidate.insert(candidate.end(),
                       chain.begin() + static_cast<long>(std::min(chain.size(), from + piece)),
                       chain.end());
      if (parts(candidate)) {
        chain = std::move(candidate);
        pieces = std::max<std::size_t>(pieces - 1, 2);
        cut = true;
        break;
      }
    }
    if (cut) continue;
    if (pieces >= chain.size()) break;
    pieces = std::min(chain.size(), pieces * 2);
  }
  return chain;
}

std::string ChainBench::RunSeed(std::uint64_t seed, const ChainSize& size) {
  SeededChoices choices(seed);
  const std::vector<Step> chain = DrawChain(choices, size);
  const auto parted = Run(chain);
  if (!parted) return {};
  const std::vector<Step> shortest = Shortest(chain);
  const auto again = Run(shortest);
  return "The chain of seed " + std::to_string(seed) + " parts the workbooks at " + parted->what +
         "\nThe shortest chain found that parts them (" + std::to_string(shortest.size()) +
         " steps, " + (again ? again->what : std::string("no longer parting")) + "):\n" +
         Describe(shortest);
}

}  // namespace platform::ooxml::excel::chains
