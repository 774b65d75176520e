/*
 * Gives workbook Names to the rows a save wrote. Sub-group Names are numbered per group as
 * "QarnSubGroup<id>.<n>" and rows Names as "QarnRows<n>", each taking the first number no existing
 * Name holds. NameExists probes by lookup, FirstFreeNumber counts upward from a start, and
 * AddRowsNameOver defines the Name over whole rows. The callers' Add steps run inside PassOver.
 */
#include <string>

#include "exchange/ExcelDataStorage.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

namespace exchange {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::PassOver;

namespace {

constexpr std::string_view kSubGroupPrefix = "QarnSubGroup";
constexpr std::string_view kRowsPrefix = "QarnRows";
// "QarnGroup" is 9 characters: the group's number follows.
constexpr std::size_t kGroupIdStart = 9;

// Existence is learned only from whether the lookup throws an AutomationError.
bool NameExists(excel::Workbook& workbook, const std::string& name) {
  try {
    workbook.Names()->Item(name);
    return true;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

// The first number from `from` on for which prefix & number is no Name of the workbook.
std::int32_t FirstFreeNumber(excel::Workbook& workbook, std::string_view prefix,
                             std::int32_t from = 0) {
  std::int32_t n = from;
  while (NameExists(workbook, std::string(prefix) + std::to_string(n))) ++n;
  return n;
}

// A workbook Name over whole rows first .. last of the sheet.
void AddRowsNameOver(excel::Workbook& workbook, excel::Worksheet& sheet, const std::string& name,
                     std::int32_t first, std::int32_t last) {
  PassOver([&] {
    workbook.Names()->Add(
        name, automation::Variant(sheet.Range(std::to_string(first) + ":" + std::to_string(last))));
  });
}

}  // namespace

void AddSubGroupName(excel::Workbook& workbook, excel::Worksheet& worksheet, std::int32_t firstRow,
                     std::int32_t rowCount, std::string_view groupName, std::int32_t& firstFree) {
  PassOver([&] {
    const std::string tail =
        groupName.size() > kGroupIdStart ? std::string(groupName.substr(kGroupIdStart)) : "";
    // The group's number is read from the text after "QarnGroup": "QarnGroup12" gives 12 and
    // prefix "QarnSubGroup12.", while a shorter name gives an empty tail.
    const auto id = automation::CLng(automation::Variant(automation::Val(tail)));
    const std::string prefix = std::string(kSubGroupPrefix) + std::to_string(id) + ".";
    const std::int32_t n = FirstFreeNumber(workbook, prefix, firstFree);
    // Handing back the number used lets the next call's search start there rather than at 0.
    firstFree = n;
    AddRowsNameOver(workbook, worksheet, prefix + std::to_string(n), firstRow,
                    firstRow + rowCount - 1);
  });
}

void AddRowsName(excel::Workbook& workbook, excel::Worksheet& worksheet,
                 const RecordRowList& recordRows) {
  // The element at index 0 is never part of a run, so fewer than two elements leave nothing to
  // name.
  if (recordRows.size() < 2) return;
  std::int32_t n = FirstFreeNumber(workbook, kRowsPrefix);
  const auto addRun = [&](std::int32_t first, std::int32_t last) {
    // A number another Name holds is passed over, never redefined.
    n = FirstFreeNumber(workbook, kRowsPrefix, n);
    AddRowsNameOver(workbook, worksheet, std::string(kRowsPrefix) + std::to_string(n), first, last);
    n += 1;
  };
  std::int32_t start = recordRows[1];
  for (std::size_t k = 2; k < recordRows.size(); ++k) {
    if (recordRows[k] > recordRows[k - 1] + 1) {
      // A run also covers the row after its last record: rows 5, 6, 7 and 10 give Names over 5:8
      // and 10:11.
      addRun(start, recordRows[k - 1] + 1);
      start = recordRows[k];
    }
  }
  addRun(start, recordRows.back() + 1);
}

}  // namespace exchange
