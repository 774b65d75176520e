/*
 * Runs one chain of edits on two or three workbooks opened from the same file, each with different
 * shortcuts, and reports where their readings first part. Run opens the workbooks and compares
 * them as read. Steps then applies each step to every workbook, checking that all end alike and
 * read alike, and that a refused step changed nothing. Save-and-reopen steps, and the end of the
 * chain, go through SaveAndReadBack. Books owns the workbooks and closes those still open.
 * Shortest trims a chain that parts them, and RunSeed draws, runs and trims a chain from one seed.
 */
#include "EditChainBench.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <sstream>
#include <utility>

#include "ChainBases.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbooks.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/system/FileSystem.h"

namespace platform::ooxml::excel::chains {
namespace {

namespace x = platform::excel;

// Each shortcut by name, to draw a workbook's and to say which it takes.
constexpr std::array<std::pair<const char*, bool x::Shortcuts::*>, 8> kSwitches = {{
    {"filledColumnsHeldOnce", &x::Shortcuts::filledColumnsHeldOnce},
    {"textsForOtherRows", &x::Shortcuts::textsForOtherRows},
    {"plainRowsSkipped", &x::Shortcuts::plainRowsSkipped},
    {"fileGroupsHeldOnce", &x::Shortcuts::fileGroupsHeldOnce},
    {"formulasJoinedOnRead", &x::Shortcuts::formulasJoinedOnRead},
    {"rowNumbersTold", &x::Shortcuts::rowNumbersTold},
    {"savedAsSharedGroups", &x::Shortcuts::savedAsSharedGroups},
    {"groupsFollowOnce", &x::Shortcuts::groupsFollowOnce},
}};

// The shortcuts on, by name.
std::string Listed(const x::Shortcuts& shortcuts) {
  // The names are joined by ", " in kSwitches order, and the result is empty when no switch is on.
  std::string names;
  for (const auto& [name, on] : kSwitches)
    if (shortcuts.*on) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

// Numbers go through to_chars, which gives the shortest text that reads back to the same double
// (0.1 gives "0.1"). Logicals give TRUE or FALSE, text is quoted, and any other value gives an
// empty string.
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
  // Each cell's line is "A1 <formula text> | <value>", with the array range and the validation
  // added when there are any.
  std::string text;
  for (const auto& sheet : book.model().sheets()) {
    text += "sheet " + sheet->name + "\n";
    for (const auto& [row, data] : std::as_const(*sheet).rows())
      for (const x::Cell& cell : data.cells) {
        const x::CellValidation* validation = cell.validation();
        // Cells with no formula, value or validation are skipped, so a cell held empty in one
        // workbook and absent in another read alike.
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
  // Names come after every sheet, each with what it refers to.
  for (const auto& name : book.Names()->Items())
    text += "name " + name->Name() + " " + name->RefersTo() + "\n";
  return text;
}

// The first line that differs, as each reading (a workbook's and the one's with no shortcut, or
// one's now and before) has it.
std::string FirstDifference(const std::string& lean, const std::string& eager, const char* first,
                            const char* second = "none") {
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
  // Returns 0 on success and the AutomationError's number on a refusal. Any other std::exception
  // gives -1, with its message left in `what`.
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

}  // namespace

// The workbooks of a run, closed as it ends: the first with no shortcut, the one the others are
// compared with.
struct ChainBench::Books {
  // One workbook under comparison, with a name for reports and the shortcuts it was opened with.
  struct Book {
    std::string name;
    x::Shortcuts shortcuts;
    std::shared_ptr<x::Workbook> workbook;
  };
  std::vector<Book> books;
  // Closes each open workbook without saving, and swallows AutomationError so that one failing
  // close neither stops the others nor throws out of the destructor.
  ~Books() {
    for (Book& book : books) try {
        if (book.workbook && !book.workbook->closed()) book.workbook->Close(false);
      } catch (const automation::AutomationError&) {
      }
  }
};

// Installs the workbook files, creates the Chains folder under Documents and starts Excel through
// its ProgID, with alerts off for every workbook it opens.
ChainBench::ChainBench(system::Machine& machine, bool withTable)
    : machine_(machine),
      folder_(system::JoinPath(machine.DocumentsFolder(), "Chains")),
      withTable_(withTable) {
  InstallWorkbookFiles(machine_);
  machine_.files().CreateFolders(folder_);
  excel_ =
      std::dynamic_pointer_cast<x::Application>(machine_.classes().CreateObject(x::kExcelProgId));
  excel_->SetDisplayAlerts(false);
}

ChainSetup ChainBench::Draw(Choices& choices) const {
  // The base file is drawn first, then each switch in kSwitches order, each on when Below(2) draws
  // 0. RunSeed then draws the chain from the same choices, so one seed rebuilds the same setup and
  // chain.
  ChainSetup setup{DrawBase(choices, withTable_), {}};
  for (const auto& [name, on] : kSwitches) setup.some.*on = choices.Below(2) == 0;
  return setup;
}

std::shared_ptr<x::Workbook> ChainBench::Open(const std::string& bytes,
                                              const x::Shortcuts& shortcuts) {
  // Each workbook opened takes a new ChainN.xlsx name from the shared saves_ counter, so no two
  // open workbooks share a name.
  return excel_->AddWorkbook(ReadWorkbook(bytes, ModelLimitsOf(machine_), shortcuts),
                             "Chain" + std::to_string(++saves_) + ".xlsx", folder_);
}

std::optional<Parting> ChainBench::Run(std::span<const Step> chain) {
  // A default Shortcuts is the same set as "every shortcut", so this run opens only two workbooks.
  return Run(chain, ChainSetup{BaseWorkbook(withTable_), {}});
}

std::optional<Parting> ChainBench::Run(std::span<const Step> chain, const ChainSetup& setup) {
  Books books;
  // The workbook with none comes first, because Differ, Steps and SaveAndReadBack all compare
  // against the front one.
  books.books.push_back({"none", x::Shortcuts::None(), nullptr});
  books.books.push_back({"every shortcut", x::Shortcuts{}, nullptr});
  // A third workbook is added only when the drawn set is neither all shortcuts nor none.
  if (!(setup.some == x::Shortcuts{}) && !(setup.some == x::Shortcuts::None()))
    books.books.push_back({"the shortcuts " + Listed(setup.some), setup.some, nullptr});
  for (auto& book : books.books) book.workbook = Open(setup.base, book.shortcuts);
  // A parting found before any step is reported at step 0 as "as read".
  if (auto differ = Differ(books, Reading(*books.books.front().workbook)))
    return Parting{0, "as read: " + *differ};
  if (auto parted = Steps(books, chain)) return parted;
  // A parting at the final save is reported at chain.size(), one past the last step.
  if (auto parted = SaveAndReadBack(books)) return Parting{chain.size(), *parted};
  return std::nullopt;
}

std::optional<std::string> ChainBench::Differ(Books& books, const std::string& plain) const {
  // Checks the workbooks after the first in order and returns the first difference found.
  for (std::size_t k = 1; k < books.books.size(); ++k)
    if (const std::string now = Reading(*books.books[k].workbook); now != plain)
      return FirstDifference(now, plain, books.books[k].name.c_str());
  return std::nullopt;
}

std::optional<Parting> ChainBench::Steps(Books& books, std::span<const Step> chain) {
  // Holds the first workbook's reading after the last step that was made, so that a refused step
  // can be checked for having changed nothing.
  std::string before = Reading(*books.books.front().workbook);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Step& step = chain[i];
    const auto parted = [&](std::string what) {
      return Parting{i, "step " + std::to_string(i + 1) + " (" + Describe(step) + "): " + what};
    };
    if (step.kind == StepKind::kSaveReopen) {
      if (auto differ = SaveAndReadBack(books)) return parted(*differ);
      // The save replaced the workbooks, so the baseline is read again from the reopened one.
      before = Reading(*books.books.front().workbook);
      continue;
    }
    std::vector<long> ended;
    std::string what;
    // Every workbook attempts the step, even after one has failed. `what` keeps the last message
    // of an exception that was not an AutomationError.
    for (auto& book : books.books) ended.push_back(Attempt(*book.workbook, step, what));
    for (std::size_t k = 0; k < ended.size(); ++k) {
      if (ended[k] < 0) return parted(books.books[k].name + " raised " + what);
      if (ended[k] != ended.front())
        return parted(books.books[k].name + " ends with " + std::to_string(ended[k]) +
                      ", none with " + std::to_string(ended.front()));
    }
    std::string now = Reading(*books.books.front().workbook);
    if (auto differ = Differ(books, now)) return parted(*differ);
    // A step refused alike by all must leave the reading unchanged. Only the first workbook is
    // checked here, since Differ has already matched the others to it.
    if (ended.front() != 0 && now != before)
      return parted("refused with " + std::to_string(ended.front()) +
                    " yet changed: " + FirstDifference(now, before, "now", "before"));
    before = std::move(now);
  }
  return std::nullopt;
}

std::optional<std::string> ChainBench::SaveAndReadBack(Books& books) {
  std::vector<std::string> saved;
  std::vector<long> refused;
  for (auto& book : books.books) {
    const std::string path =
        system::JoinPath(folder_, "Saved" + std::to_string(++saves_) + ".xlsx");
    refused.push_back(0);
    saved.emplace_back();
    try {
      book.workbook->SaveAs(path);
    } catch (const automation::AutomationError& error) {
      refused.back() = error.number();
      // A refused save leaves its entry in `saved` empty and its file unread.
      continue;
    }
    saved.back() = machine_.files().ReadFile(path);
  }
  for (std::size_t k = 1; k < refused.size(); ++k)
    if (refused[k] != refused.front())
      return "the save of " + books.books[k].name + " ends with " + std::to_string(refused[k]) +
             ", none's with " + std::to_string(refused.front());
  // When every save was refused alike, there is nothing to compare, and the workbooks stay open as
  // they were.
  if (refused.front() != 0) return std::nullopt;
  // Each file read with no shortcut, whatever wrote it: its cells read alike. The workbook with
  // none reads its own file so when it opens it again.
  for (auto& book : books.books) book.workbook->Close(false);
  books.books.front().workbook = Open(saved.front(), x::Shortcuts::None());
  const std::string plain = Reading(*books.books.front().workbook);
  for (std::size_t k = 1; k < saved.size(); ++k) {
    // Each other file is read with no shortcut, compared with the first file's reading and closed,
    // then opened again with its own shortcuts for the final check.
    auto read = Open(saved[k], x::Shortcuts::None());
    const std::string reading = Reading(*read);
    read->Close(false);
    if (reading != plain)
      return "the saved files read: " +
             FirstDifference(reading, plain, books.books[k].name.c_str());
    books.books[k].workbook = Open(saved[k], books.books[k].shortcuts);
  }
  if (auto differ = Differ(books, plain)) return "read back: " + *differ;
  return std::nullopt;
}

std::vector<Step> ChainBench::Shortest(std::vector<Step> chain, const ChainSetup& setup) {
  // Each run costs a chain: the search stops after this many.
  constexpr int kRuns = 400;
  int runs = 0;
  const auto parts = [&](std::vector<Step>& candidate) {
    ++runs;
    const auto parted = Run(candidate, setup);
    // A run that parts the workbooks at an earlier step drops the steps after it. Ten steps
    // parting at index 6 become seven, while a parting at the save, with step equal to the size,
    // cuts nothing.
    if (parted && parted->step + 1 < candidate.size()) candidate.resize(parted->step + 1);
    return parted.has_value();
  };
  parts(chain);
  std::size_t pieces = 2;
  while (chain.size() >= 2 && runs < kRuns) {
    // Piece size rounds up, so seven steps in two pieces give pieces of four and three. Each
    // candidate leaves one piece out.
    const std::size_t piece = (chain.size() + pieces - 1) / pieces;
    bool cut = false;
    for (std::size_t from = 0; from < chain.size() && runs < kRuns; from += piece) {
      std::vector<Step> candidate(chain.begin(), chain.begin() + static_cast<long>(from));
      candidate.insert(candidate.end(),
                       chain.begin() + static_cast<long>(std::min(chain.size(), from + piece)),
                       chain.end());
      if (parts(candidate)) {
        chain = std::move(candidate);
        // After a successful cut, the search goes back to coarser pieces, though never fewer than
        // two.
        pieces = std::max<std::size_t>(pieces - 1, 2);
        cut = true;
        break;
      }
    }
    if (cut) continue;
    // Once single steps have been tried and none can be left out, the chain is as short as this
    // search makes it.
    if (pieces >= chain.size()) break;
    // Otherwise the pieces are halved in size, at most one step each.
    pieces = std::min(chain.size(), pieces * 2);
  }
  return chain;
}

std::string ChainBench::RunSeed(std::uint64_t seed, const ChainSize& size) {
  SeededChoices choices(seed);
  const ChainSetup setup = Draw(choices);
  const std::vector<Step> chain = DrawChain(choices, size);
  const auto parted = Run(chain, setup);
  // An empty result means the workbooks agreed through every step and the final save.
  if (!parted) return {};
  const std::vector<Step> shortest = Shortest(chain, setup);
  // The shortest chain is run again to report where it parts. A chain trimmed at the run limit may
  // no longer part them, and that is reported too.
  const auto again = Run(shortest, setup);
  return "The chain of seed " + std::to_string(seed) + " parts the workbooks at " + parted->what +
         "\nThe shortest chain found that parts them (" + std::to_string(shortest.size()) +
         " steps, " + (again ? again->what : std::string("no longer parting")) + "):\n" +
         Describe(shortest);
}

}  // namespace platform::ooxml::excel::chains
