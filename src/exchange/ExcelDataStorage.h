// The fill of a workbook made from a template with the values of one fill (one generated document,
// or one retrieve): its Names sorted into single fields, repeating fields and row groups, the
// single fields written one cell each, then each row group record by record.
//
// What the fill expects of a row group (the designer writes it so): a workbook Name "QarnGroup" & n
// over whole rows of one sheet; its last row a closing row without fields; the row above it the
// record row with the plain repeating fields of one record; header rows with the group-by fields
// above the record row. One worksheet row per record.
//
// Progress goes to the server's progress window as (FillTotal, FillTotal x 0.2 + FillCounter x 0.8
// rounded half to even); each report lets window events run, which is when Cancel is seen. A
// cancel ends the fill with False and no message at the next check, leaving what was written.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/RepeatingField.h"
#include "exchange/records/PropertyCollection.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Constants.h"

namespace platform::excel {
class DefinedName;
class Range;
class Workbook;
class Worksheet;
}  // namespace platform::excel
namespace platform::system {
class Process;
}

namespace exchange {

using NameList = std::vector<std::shared_ptr<platform::excel::DefinedName>>;
// The first row of each group at classification, by the group Name's name.
using GroupStartRowMap = std::map<std::string, std::int32_t>;
// Rows of the records of a group, at positions row - last row + 2 (the template's record row is
// position 1); position 0 holds nothing.
using RecordRowList = std::vector<std::int32_t>;

// A progress report to the server's progress window (window events let run first).
void ReportFillProgress(platform::system::Process& process, std::int32_t total,
                        std::int32_t completed);

// What a write the workbook refused says: Excel's words, then what was refused (cells as
// "Sheet!A3:B6", rows as "Sheet!4:5", a sheet by its name), so that the user can find what stood
// in the way.
std::string RefusalText(const std::string& excelWords, const std::string& where);
// Cells as a refusal names them ("Customers!A3:B6"); empty when they cannot be read.
std::string CellsText(const platform::excel::Range& cells);

// A write of the fill (values, rows inserted, rows copied). A failure that is no refusal of the
// write (nothing to write to: its Name gave no cells) is passed over, as the fill passes over its
// steps. A write the workbook refuses ends the fill and is told (FillWorkbook), since without the
// rows or values refused the fill cannot be right: a refusal for room (7 "Out of memory") as Excel
// says it, any other (1004: part of an array, nonblank cells pushed off the sheet ...) with the
// cells that `where` names after Excel's words.
template <class Step, class Where>
void WriteOrTell(Step&& step, Where&& where) {
  namespace automation = platform::automation;
  try {
    step();
  } catch (const automation::AutomationError& error) {
    if (error.number() == automation::err::kOutOfMemory) throw;
    if (error.number() == platform::excel::kExcelError)
      throw automation::AutomationError(error.number(), error.source(),
                                        RefusalText(error.description(), where()));
  }
}

// The progress of one fill and the process it runs in.
struct WorkbookFill {
  platform::system::Process& process;
  platform::excel::Workbook& workbook;
  records::PropertyCollectionRef& values;
  std::int32_t FillTotal = 0;
  std::int32_t FillCounter = 0;

  bool Cancelled() const;
  // (FillTotal, FillTotal x 0.2 + FillCounter x 0.8 + extra, rounded half to even).
  void ReportProgress(double extra = 0) const;
};

// Label1 says the workbook is being filled; the Names sorted; the single fields filled; then each
// row group in the order of the workbook's Names: its GroupRowCountProperty (a Number property
// named like the group Name: the group's height before its own fill), its fields split, sorted and
// filled. fieldCount comes in as the caller's count of Names and goes back as FillTotal (that
// count, grown by each repeating field's records - 1, times 4). documentMode "1": every record has
// a document of its own. True when every step ran to its end. An error (a write the workbook
// refused among them, WriteOrTell): the window out of the topmost band, its description under the
// window's caption, False; what was written stays, for the caller to undo. The description shown
// is also left in `told` when one is given.
bool FillWorkbook(platform::system::Process& process, platform::excel::Workbook& workbook,
                  records::PropertyCollectionRef& values,
                  const platform::automation::Variant& RepeatingBlocks, std::int32_t& fieldCount,
                  const std::string& documentMode, std::string* told = nullptr);

// The workbook's Names sorted into the four lists. Per RepeatingBlocks column whose name a Name
// has: a RepeatingField (NumberOfRecords 1 in per-record mode, else the block's count); kept when
// its Name has a cell (once per name; fieldCount grows by the block's count - 1, in per-record mode
// too), else the Name deleted. Then every other Name in the workbook's order: a group Name into
// GroupNames and GroupStartRows; a Name on a backup sheet ("Qarn Duplicate of " ...) or without
// cells passed over; a single field (IsSingleField) into SingleFieldNames. Whatever cannot be read
// is passed over without a word. False only when cancelled.
bool ClassifyWorkbookNames(platform::system::Process& process, platform::excel::Workbook& workbook,
                           const platform::automation::Variant& RepeatingBlocks,
                           const std::string& documentMode, RepeatingFieldList& RepeatingFields,
                           NameList& SingleFieldNames, NameList& GroupNames,
                           GroupStartRowMap& GroupStartRows, std::int32_t& fieldCount);

// Whether the fill may write a Name's cell as a single field. Only the Names the designer makes for
// fields qualify: a field Name (no Qarn kind of its own), of the workbook (not of one sheet), named
// like an Office field name (1 to 15 ASCII letters and digits), over exactly one cell, whose
// comment, if it has one, does not contain "Write-only" (letter case counting: the cell's value
// only goes to the ERP). So filter-value cells, deletion marks, sub-group and rows blocks, backup
// Names and the Names a user or Excel defines (a print area) are never overwritten.
bool IsSingleField(const platform::excel::DefinedName& name);

// Each Name's cell gets the field's next queued value (TakeNextValue), counter + 1 and a progress
// report per Name. False when cancelled; errors reach FillWorkbook, a write the workbook refuses
// (1004) with the cell named after Excel's words.
bool FillSingleFields(WorkbookFill& fill, const NameList& SingleFieldNames);

// The repeating fields of one group: those whose Name lies on the sheet of that code name within
// firstRow .. lastRow once moved by rowShift (their ExcelRow moved so); group-by fields (type 1)
// and plain ones, in order; a group-by field sharing its row with a plain field becomes plain. An
// error while re-sorting the roles raises 513 with its description. False when cancelled.
bool SplitGroupFields(platform::system::Process& process, platform::excel::Workbook& workbook,
                      std::string_view sheetCodeName, std::int32_t firstRow, std::int32_t lastRow,
                      std::int32_t rowShift, const RepeatingFieldList& RepeatingFields,
                      RepeatingFieldList& GroupByFields, RepeatingFieldList& PlainFields);

// Orders GroupByFields top row first, then the records of the group by the keys of their group-by
// values (each value's first 100 characters, the first field's part 101 wide, each further 100):
// every plain field's queue, then every group-by field's, rewritten in that order: the order of a
// sorted list (keys ascending without regard to letter case, equal keys in record order), found
// as an index sort and applied as one move of the values. Group-by fields that differ in their
// record count: False, nothing moved. One record or no group-by field: nothing moves. False when
// cancelled; an error (a plain field with fewer values than records) reaches the caller.
bool SortGroupRecords(platform::system::Process& process, RepeatingFieldList& GroupByFields,
                      const RepeatingFieldList& PlainFields,
                      const records::PropertyCollectionRef& values);

// Fills one group: each plain field's values down its column (the record rows inserted once per
// row), then each group-by field's values into header cells, a new block (a separator row without
// fill, copies of the header rows from the field's row down, the first without a top border) at
// each change of value; "QarnSubGroup" Names over the blocks and "QarnRows" Names over the runs of
// record rows. A failing step is passed over, but a write the workbook refuses, which ends the fill
// told (WriteOrTell); a failure while reading what record rows to insert, or a cancel, ends it
// with False and no message.
bool FillRepeatingGroup(WorkbookFill& fill, platform::excel::DefinedName& group,
                        const RepeatingFieldList& RepeatingFields,
                        RepeatingFieldList& GroupByFields, RepeatingFieldList& PlainFields);

// Inserts `count` copies of templateRow below `row` in one insertion and marks every repeating
// field of that row (of that sheet) as done (InsertedLines count + 1), so that only the first field
// of a row inserts; records the new rows in the list; progress and FillCounter += 3 x records.
// False when the fields or the list cannot be read, or the progress not reported; an insert the
// workbook refuses raises, told (WriteOrTell).
bool InsertRecordRows(WorkbookFill& fill, std::int32_t count, std::int32_t row,
                      std::int32_t templateRow, std::int32_t lastRow,
                      const RepeatingFieldList& RepeatingFields,
                      platform::excel::Worksheet& worksheet, RecordRowList& recordRows);

// "QarnSubGroup" & id & "." & n over whole rows firstRow .. firstRow + rowCount - 1 of the sheet,
// id the number in the group's name from its 10th character, n the first free. Never fails: a
// Name that cannot be added is missing. `firstFree`, kept by a caller adding several, is where
// the search starts (every number below it taken), and is left on the number found.
void AddSubGroupName(platform::excel::Workbook& workbook, platform::excel::Worksheet& worksheet,
                     std::int32_t firstRow, std::int32_t rowCount, std::string_view groupName,
                     std::int32_t& firstFree);

// "QarnRows" & n over each run of consecutive record rows and the one row below it, n counting
// from the first free number; a number another Name holds is passed over for the next free one,
// never redefined. Never fails: a Name that cannot be added is missing.
void AddRowsName(platform::excel::Workbook& workbook, platform::excel::Worksheet& worksheet,
                 const RecordRowList& recordRows);

}  // namespace exchange
