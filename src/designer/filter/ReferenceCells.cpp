/*
 * Ties Excel cells to filters that take their value from a worksheet cell. A reference
 * "Sheet!$COL$ROW" is first checked by IsValidCellReference, then split into sheet, column and row
 * by ReferencedCell. MarkReferenceCell gives the cell a workbook Name of kCellFilterPrefix plus a
 * number, borders, a grey pattern, a note line, a number format by field type and, for
 * enumerations, a validation list. It returns the Name and the cell value joined by "|". The
 * workbook's Names are the only link kept between a cell and its filter: FilterNameOf finds it
 * again by prefix and exact address, and UnmarkReferenceCell removes the marks and that Name.
 */
#include "designer/filter/ReferenceCells.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "designer/filter/FilterTexts.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ResumeNext.h"
#include "platform/automation/Text.h"
#include "platform/excel/Excel.h"

namespace designer::filter {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::ResumeNext;
using automation::Variant;

namespace {

// Bounds of the accepted addresses: rows 1 to 65536 here, columns A to IV in IsColumn.
constexpr long kMaxRow = 65536;
constexpr long kLightGrey = 15;
constexpr long kWhite = 2;
constexpr long kNoColour = 0;

bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// A column of one letter A to Z or two AA to IV, in either case.
bool IsColumn(std::string_view column) {
  // Any letters pass std::isalpha; case is folded only for the two-letter bound.
  if (column.empty() || column.size() > 2 || !std::all_of(column.begin(), column.end(), IsLetter))
    return false;
  if (column.size() == 1) return true;
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(column[0])));
  const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(column[1])));
  // Worked: "HZ" passes because H comes before I, "IV" passes, "IW" fails.
  return first < 'I' || (first == 'I' && second <= 'V');
}

bool IsRow(std::string_view row) {
  // At most five digits, so std::stol cannot overflow; "0" and "65537" are refused by the range
  // check.
  if (row.empty() || row.size() > 5 ||
      !std::all_of(row.begin(), row.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const long number = std::stol(std::string(row));
  return number >= 1 && number <= kMaxRow;
}

bool SheetExists(excel::Application& excel, const std::string& name) {
  try {
    // Item raises for an unknown sheet, which counts as absent.
    return excel.ActiveWorkbook()->Worksheets()->Item(name) != nullptr;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

std::shared_ptr<excel::Names> NamesOf(excel::Application& excel) {
  return excel.ActiveWorkbook()->Names();
}

bool RefersExactlyTo(const excel::DefinedName& name, const excel::Range& cell) {
  try {
    // A Name does not count if its range raises, lies on another sheet, or covers a different
    // address.
    const auto range = name.RefersToRange();
    return range->Worksheet()->Name() == cell.Worksheet()->Name() &&
           range->Address() == cell.Address();
  } catch (const automation::AutomationError&) {
    return false;
  }
}

// The workbook's filter Name on the cell, whatever other Name the cell carries; null for none.
std::shared_ptr<excel::DefinedName> FilterNameOf(excel::Application& excel,
                                                 const excel::Range& cell) {
  // Names are searched in order, and the first prefixed Name on exactly this cell wins.
  for (const auto& name : NamesOf(excel)->Items())
    if (name->Name().starts_with(kCellFilterPrefix) && RefersExactlyTo(*name, cell)) return name;
  return nullptr;
}

bool NameExists(excel::Application& excel, const std::string& text) {
  try {
    return NamesOf(excel)->Item(text) != nullptr;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

// The first n from 0 for which the workbook has no Name of that text in any letter case: a Name
// in other letter case is the same Name to Excel, and taking its number would move its cell.
long FreeFilterNumber(excel::Application& excel) {
  // Worked: with Names 0 and 2 present the result is 1, so numbers freed by unmarking are reused.
  long n = 0;
  while (NameExists(excel, std::string(kCellFilterPrefix) + std::to_string(n))) ++n;
  return n;
}

void SetBorder(excel::Range& cell, long index, long weight) {
  // Each group of formatting calls runs under ResumeNext, so a failure in one border or in the
  // interior does not keep the other marks from being applied.
  ResumeNext([&] {
    auto border = cell.Borders(index);
    border->SetLineStyle(excel::xlContinuous);
    border->SetWeight(weight);
    border->SetColorIndex(excel::xlAutomatic);
  });
}

void ApplyMarks(excel::Range& cell, const std::string& note) {
  for (long diagonal : {excel::xlDiagonalDown, excel::xlDiagonalUp})
    ResumeNext([&] { cell.Borders(diagonal)->SetLineStyle(excel::xlNone); });
  SetBorder(cell, excel::xlEdgeLeft, excel::xlThin);
  SetBorder(cell, excel::xlEdgeTop, excel::xlThin);
  SetBorder(cell, excel::xlEdgeBottom, excel::xlMedium);
  SetBorder(cell, excel::xlEdgeRight, excel::xlMedium);
  ResumeNext([&] {
    auto interior = cell.Interior();
    interior->SetColorIndex(kLightGrey);
    interior->SetPattern(excel::xlGray75);
    interior->SetPatternColorIndex(kWhite);
  });
  ResumeNext([&] {
    const std::string existing = cell.NoteText();
    // The marking's note goes on its own line after any existing note; UnmarkReferenceCell removes
    // exactly that "\n" plus note suffix.
    cell.SetNoteText(existing.empty() ? note : existing + "\n" + note);
  });
}

std::string NumberFormatOf(const std::string& type, const CellMarking& marking) {
  if (type == "long") return "0";
  if (type == "double") return "0.00";
  if (type == "date") return marking.dateFormat;
  if (type == "time") return marking.dateTimeFormat;
  // "@" is the text format, used for "string", "enum" and any other type.
  return "@";
}

std::vector<std::string> LowerEnumerationTexts(const model::FilterNode& field) {
  std::vector<std::string> texts;
  if (field.QarnEnumerates)
    for (const auto& item : *field.QarnEnumerates)
      texts.push_back(automation::LCase(BeforeBar(automation::CStr(item.value))));
  return texts;
}

std::string Join(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += texts[i];
  }
  return joined;
}

// An "enum" cell offers the enumeration texts in lower case; a value the user chose among them
// stays, any other gives way to the first text.
void MakeEnumerationList(excel::Range& cell, bool newlyMarked, const model::FilterNode& field,
                         const CellMarking& marking, const auto& step) {
  const auto texts = LowerEnumerationTexts(field);
  const std::string message = marking.enumMessage + " " + Join(texts, ", ");
  step([&] {
    // The cell's value is compared with the lower-case texts, so a value written in other case
    // counts as not chosen and is replaced.
    const std::string current = automation::CStr(cell.Value(), marking.locale);
    const bool chosen = std::find(texts.begin(), texts.end(), current) != texts.end();
    if (newlyMarked || !chosen) cell.SetValue(Variant(texts.empty() ? std::string() : texts[0]));
  });
  auto validation = cell.Validation();
  // The old validation is deleted before Add, so the list replaces whatever rule the cell had.
  step([&] { validation->Delete(); });
  step([&] {
    // The list source is joined with "," alone, while the error message shows the same texts
    // joined with ", ".
    validation->Add(excel::xlValidateList, excel::xlValidAlertStop, excel::xlBetween,
                    Join(texts, ","));
  });
  // Blanks are refused only when the marking says the filter is mandatory.
  step([&] { validation->SetIgnoreBlank(!marking.isMandatory()); });
  step([&] { validation->SetInCellDropdown(true); });
  step([&] { validation->SetInputTitle(""); });
  step([&] { validation->SetInputMessage(""); });
  step([&] { validation->SetErrorTitle(marking.enumErrorTitle); });
  step([&] { validation->SetErrorMessage(message); });
  step([&] { validation->SetShowInput(true); });
  step([&] { validation->SetShowError(true); });
}

}  // namespace

bool IsValidCellReference(excel::Application& excel, const std::string& reference) {
  const auto bang = reference.find('!');
  // Worked: "Sheet1!$B$12" passes the sheet check, and its address "$B$12" has the second "$" at
  // 2, so column "B" and row "12" are checked. "Sheet1!B12" fails on the missing leading "$".
  if (bang == std::string::npos || !SheetExists(excel, reference.substr(0, bang))) return false;
  const std::string_view address = std::string_view(reference).substr(bang + 1);
  if (!address.starts_with('$')) return false;
  const auto second = address.find('$', 1);
  if (second == std::string_view::npos) return false;
  return IsColumn(address.substr(1, second - 1)) && IsRow(address.substr(second + 1));
}

std::shared_ptr<excel::Range> ReferencedCell(excel::Application& excel,
                                             const std::string& reference) {
  const auto bang = reference.find('!');
  // Raises 5 when there is no "!" or fewer than three characters follow it, since the letter count
  // reads the character three places after the "!".
  if (bang == std::string::npos || bang + 3 >= reference.size())
    automation::Raise(automation::err::kInvalidProcedureCall);
  const std::string sheet = reference.substr(0, bang);
  // Sheet1!$A$7: one letter when a "$" stands three places after the "!", else two.
  const std::size_t letters = reference[bang + 3] == '$' ? 1 : 2;
  const std::string column = reference.substr(bang + 2, letters);
  // Worked: "Sheet1!$AB$7" has "B" three places after the "!", giving two letters "AB" and the row
  // text after the next "$", "7".
  const std::string row = reference.substr(bang + 3 + letters);
  return excel.ActiveWorkbook()->Worksheets()->Item(sheet)->Range(column + row);
}

std::string MarkReferenceCell(excel::Application& excel, const std::string& reference,
                              const model::FilterNode& field, const CellMarking& marking) {
  const auto cell = ReferencedCell(excel, reference);
  std::shared_ptr<excel::DefinedName> marked;
  // A failing search leaves marked null, so the cell is then handled as unmarked.
  ResumeNext([&] { marked = FilterNameOf(excel, *cell); });
  long n = 0;
  if (marked) {
    // The number is read back from the existing Name so that re-marking keeps that Name. The marks
    // and note are not applied again, so the note is not added twice.
    n = static_cast<long>(automation::Val(marked->Name().substr(kCellFilterPrefix.size())));
  } else {
    ApplyMarks(*cell, marking.note);
    // A new cell gets the marks before its Name and takes the lowest free number.
    n = FreeFilterNumber(excel);
  }
  // A cell marked before keeps what it has when a step fails; a new one reports the failure.
  const auto step = [&](const auto& statement) {
    if (marked)
      ResumeNext(statement);
    else
      statement();
  };
  const std::string name = std::string(kCellFilterPrefix) + std::to_string(n);
  step([&] { cell->SetName(name); });
  step([&] { cell->SetNumberFormat(Variant(NumberFormatOf(field.QarnType, marking))); });
  // Passing !marked makes a newly marked cell start from the first enumeration text.
  if (field.QarnType == "enum") MakeEnumerationList(*cell, !marked, field, marking, step);
  std::string value;
  // The value is read last, after the format and any enumeration value were set, so the returned
  // text shows what the cell now holds.
  step([&] { value = automation::CStr(cell->Value(), marking.locale); });
  return name + "|" + value;
}

std::string ReferenceCellName(excel::Application& excel, const std::string& reference) {
  // Gives an empty text when the cell carries no filter Name; a malformed reference raises from
  // ReferencedCell.
  const auto name = FilterNameOf(excel, *ReferencedCell(excel, reference));
  return name ? name->Name() : std::string();
}

void UnmarkReferenceCell(excel::Application& excel, const std::string& reference,
                         const std::string& note) {
  const auto cell = ReferencedCell(excel, reference);
  // Every border line goes, including the diagonals that ApplyMarks only cleared.
  for (long border : {excel::xlDiagonalDown, excel::xlDiagonalUp, excel::xlEdgeLeft,
                      excel::xlEdgeTop, excel::xlEdgeBottom, excel::xlEdgeRight})
    cell->Borders(border)->SetLineStyle(excel::xlNone);
  for (long edge : {excel::xlEdgeLeft, excel::xlEdgeTop, excel::xlEdgeBottom, excel::xlEdgeRight})
    cell->Borders(edge)->SetColorIndex(excel::xlNone);
  auto interior = cell->Interior();
  interior->SetColorIndex(kNoColour);
  interior->SetPattern(excel::xlNone);
  interior->SetPatternColorIndex(kNoColour);
  // Only the line the marking added goes; a note of the user's stays.
  const std::string existing = cell->NoteText();
  // Worked: with note "Filter", an existing "Mine\nFilter" becomes "Mine" and an existing "Filter"
  // is emptied; any other note stays.
  if (existing == note)
    cell->SetNoteText("");
  else if (existing.ends_with("\n" + note))
    cell->SetNoteText(existing.substr(0, existing.size() - note.size() - 1));
  // The filter Name is deleted last, after the cell's marks are gone.
  if (auto name = FilterNameOf(excel, *cell)) name->Delete();
}

}  // namespace designer::filter
