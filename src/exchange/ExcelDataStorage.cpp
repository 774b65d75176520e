/*
 * Runs the fill of one workbook and holds the helpers its steps share: progress reports to the
 * progress window, cancel checks and the text of refused writes. FillWorkbook sets up a
 * WorkbookFill and runs FillNamesAndGroups. Its steps pass the fill along, so FillCounter and
 * FillTotal stay in one place. Any AutomationError they raise ends in FillWorkbook's handler,
 * which shows it and returns false.
 */
#include "exchange/ExcelDataStorage.h"

#include "common/TextLoader.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/GeneralFunctions.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Process.h"

namespace exchange {

namespace automation = platform::automation;
namespace forms = platform::forms;

namespace {

constexpr long kTextFillingWorkbook = 103;

std::shared_ptr<DocumentCreationPi> Window(platform::system::Process& process) {
  return forms::DefaultInstance<DocumentCreationPi>(process);
}

// Steps 1 to 6 of the fill; errors reach FillWorkbook's handler.
bool FillNamesAndGroups(WorkbookFill& fill, const automation::Variant& RepeatingBlocks,
                        std::int32_t& fieldCount, const std::string& documentMode) {
  auto& process = fill.process;
  auto window = Window(process);
  // Text 103 with %s replaced by the workbook's name. DoEvents lets the label paint and lets a
  // Cancel click run before the first check.
  window->Label1.SetCaption(automation::Replace(
      common::GetResourceString(process, kTextFillingWorkbook), "%s", fill.workbook.Name()));
  forms::DoEvents(process);
  if (fill.Cancelled()) return false;
  // Reports 1 of 10 until the real total is known.
  ReportFillProgress(process, 10, 1);
  if (fill.Cancelled()) return false;

  fill.FillCounter = 0;
  RepeatingFieldList RepeatingFields;
  NameList SingleFieldNames, GroupNames;
  GroupStartRowMap GroupStartRows;
  if (!ClassifyWorkbookNames(process, fill.workbook, RepeatingBlocks, documentMode, RepeatingFields,
                             SingleFieldNames, GroupNames, GroupStartRows, fieldCount))
    return false;
  // Each field counts four units of progress: 25 fields give FillTotal 100, which fieldCount also
  // returns to the caller.
  fill.FillTotal = fieldCount * 4;
  fieldCount = fill.FillTotal;
  if (!FillSingleFields(fill, SingleFieldNames)) return false;

  for (const auto& group : GroupNames) {
    const auto range = group->RefersToRange();
    const std::int32_t firstRow = range->Row();
    const auto rowCount = static_cast<std::int32_t>(range->Rows()->Count());
    const std::int32_t lastRow = firstRow + rowCount - 1;
    // Groups filled earlier may have moved this one. rowShift is how far its first row now lies
    // from where classification found it: found at row 10 and now at row 14 gives 4.
    const std::int32_t rowShift = firstRow - GroupStartRows.at(group->Name());
    // Stored before this group's own fill changes its height.
    GeneralFunctions::SetCustomDocumentProperty(fill.workbook, group->Name(),
                                                automation::Variant(rowCount),
                                                platform::office::msoPropertyTypeNumber);
    const std::string codeName = range->Worksheet()->CodeName();
    RepeatingFieldList GroupByFields, PlainFields;
    if (!SplitGroupFields(process, fill.workbook, codeName, firstRow, lastRow, rowShift,
                          RepeatingFields, GroupByFields, PlainFields))
      return false;
    if (!SortGroupRecords(process, GroupByFields, PlainFields, fill.values)) return false;
    if (!FillRepeatingGroup(fill, *group, RepeatingFields, GroupByFields, PlainFields))
      return false;
  }
  return true;
}

}  // namespace

bool WorkbookFill::Cancelled() const {
  return process.State<CellbarrowState>().CancelRequested;
}

void WorkbookFill::ReportProgress(double extra) const {
  // FillTotal 40 and FillCounter 10 give 8 + 8 = 16, so the first fifth of the bar is reached as
  // soon as the total is set.
  const double part = FillTotal * 0.2 + FillCounter * 0.8 + extra;
  ReportFillProgress(process, FillTotal,
                     static_cast<std::int32_t>(automation::RoundHalfEven(part)));
}

std::string RefusalText(const std::string& excelWords, const std::string& where) {
  // With no place to name, only Excel's words are returned.
  return where.empty() ? excelWords : excelWords + " (" + where + ")";
}

std::string CellsText(const platform::excel::Range& cells) {
  std::string text;
  automation::PassOver([&] {
    // A relative address without dollar signs; on any failure the text stays empty.
    text = platform::excel::QuoteSheetName(cells.Worksheet()->Name()) + "!" +
           cells.Address(false, false);
  });
  return text;
}

void ReportFillProgress(platform::system::Process& process, std::int32_t total,
                        std::int32_t completed) {
  Window(process)->UpdateProgressIndicator(total, completed);
}

bool FillWorkbook(platform::system::Process& process, platform::excel::Workbook& workbook,
                  records::PropertyCollectionRef& values,
                  const automation::Variant& RepeatingBlocks, std::int32_t& fieldCount,
                  const std::string& documentMode, std::string* told) {
  WorkbookFill fill{.process = process, .workbook = workbook, .values = values};
  try {
    return FillNamesAndGroups(fill, RepeatingBlocks, fieldCount, documentMode);
  } catch (const automation::AutomationError& error) {
    // told is set before the message box is shown.
    if (told) *told = error.description();
    ServerMsgBox(process, error.description(), forms::vbOKOnly);
    return false;
  }
}

}  // namespace exchange
