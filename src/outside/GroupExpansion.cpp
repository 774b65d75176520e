/*
 * Undoes a fill of the workbook's row groups: each Name starting with QarnGroup whose height is
 * recorded in a custom document property of the same name is shrunk back to that height.
 * RemoveGroupExpansion first checks every group, raising 1004 before anything changes. It then
 * collapses the groups from the bottom of each sheet up. Each collapse deletes the fill's Names
 * inside the group, clears its single-cell field Names and deletes its inserted rows.
 */
#include "outside/GroupExpansion.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/office/DocumentProperties.h"

namespace outside {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
using excel::QuoteSheetName;
using NameRef = std::shared_ptr<excel::DefinedName>;

constexpr std::string_view kGroupPrefix = "QarnGroup";
// Names that describe filled rows only: the fill's blocks and the user's deletion marks.
constexpr std::string_view kSubGroupPrefix = "QarnSubGroup";
constexpr std::string_view kRowsPrefix = "QarnRows";
constexpr std::string_view kDestroyPrefix = "QarnDestroy";
constexpr std::string_view kFilterCellPrefix = "QarnFiltersOnThisCell";
constexpr long kCannotPlace = 1004;
constexpr const char* kSource = "AddInCode";
constexpr std::size_t kLongestFieldName = 15;

// Where a Name's cells lie.
struct Place {
  std::string sheet;
  long first = 0;
  long last = 0;
  bool oneCell = false;
};

std::optional<Place> PlaceOf(const excel::DefinedName& name) {
  try {
    const auto range = name.RefersToRange();
    const long first = range->Row();
    const long rows = static_cast<long>(range->Rows()->Count());
    // e.g. a Name on rows 5 to 7 gives first 5 and last 7; a Name whose range cannot be read gives
    // no place.
    return Place{range->Worksheet()->Name(), first, first + rows - 1, range->Count() == 1};
  } catch (const automation::AutomationError&) {
    return std::nullopt;
  }
}

bool DescribesFilledRows(std::string_view name) {
  return name.starts_with(kSubGroupPrefix) || name.starts_with(kRowsPrefix) ||
         name.starts_with(kDestroyPrefix);
}

// A field's Name as the designer writes it: letters and digits, at most 15, no Name of the
// system's own kinds.
bool IsFieldName(std::string_view name) {
  if (name.empty() || name.size() > kLongestFieldName) return false;
  if (name.starts_with(kGroupPrefix) || DescribesFilledRows(name) ||
      name.starts_with(kFilterCellPrefix))
    return false;
  return std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A row group the fill has filled: its Name, its place and the height its template had.
struct FilledGroup {
  NameRef name;
  std::string text;
  Place place;
  long templateHeight = 0;

  long Height() const { return place.last - place.first + 1; }
  // Rows counted as inserted lie between the group's first templateHeight - 1 rows and its last
  // row: rows 10 to 14 from a 2-row template have rows 11 to 13 inserted. With Height equal to
  // templateHeight, FirstInserted passes LastInserted and none were inserted.
  long FirstInserted() const { return place.first + templateHeight - 1; }
  long LastInserted() const { return place.last - 1; }
  bool Holds(const Place& other) const {
    return other.sheet == place.sheet && other.first >= place.first && other.last <= place.last;
  }
  bool Inserted(const Place& other) const {
    return other.sheet == place.sheet && other.first >= FirstInserted() &&
           other.last <= LastInserted();
  }
};

std::optional<long> RecordedHeight(excel::Workbook& workbook, const std::string& group) {
  try {
    // The property's name is the group's Name; any automation error while reading it gives no
    // height.
    return automation::CLng(workbook.CustomDocumentProperties()->Item(group)->Value());
  } catch (const automation::AutomationError&) {
    return std::nullopt;
  }
}

std::vector<FilledGroup> FilledGroups(excel::Workbook& workbook,
                                      const std::vector<NameRef>& names) {
  std::vector<FilledGroup> groups;
  for (const auto& name : names) {
    std::string text = name->Name();
    if (!text.starts_with(kGroupPrefix)) continue;
    const auto height = RecordedHeight(workbook, text);
    const auto place = PlaceOf(*name);
    // Groups without a recorded height or a readable place are left as they stand.
    if (height && place) groups.push_back({name, std::move(text), *place, *height});
  }
  return groups;
}

// Raises 1004 when the group cannot be collapsed without losing a Name.
void CheckPlaces(const FilledGroup& group, const std::vector<NameRef>& names) {
  // e.g. a 3-row group whose recorded template had 5 rows raises here, and so does any template
  // height below 2.
  if (group.templateHeight < 2 || group.templateHeight > group.Height())
    automation::Raise(kCannotPlace, kSource,
                      group.text + " has " + std::to_string(group.Height()) +
                          " rows, its template had " + std::to_string(group.templateHeight) +
                          ": its rows cannot be put back as the template had them.");
  // Nothing was inserted, so no Name can be lost.
  if (group.FirstInserted() > group.LastInserted()) return;
  for (const auto& name : names) {
    const std::string text = name->Name();
    // The group's own Name and the fill's Names are skipped, since Collapse deletes those; only a
    // Name lying wholly within the inserted rows raises.
    if (text == group.text || DescribesFilledRows(text)) continue;
    const auto place = PlaceOf(*name);
    if (place && group.Inserted(*place))
      automation::Raise(kCannotPlace, kSource,
                        "The Name " + text + " lies in rows that filling " + group.text +
                            " inserted: its rows cannot be put back as the template had them.");
  }
}

// A change of the group's cells; Excel's refusal of it (1004) names the cells refused after
// Excel's words, so that the user can find what stands in the way.
template <class Change>
void ChangeCells(const std::string& cells, Change&& change) {
  try {
    change();
  } catch (const automation::AutomationError& error) {
    // Only Excel's own error gets the cells appended; any other error passes on unchanged.
    if (error.number() != excel::kExcelError) throw;
    throw automation::AutomationError(error.number(), error.source(),
                                      error.description() + " (" + cells + ")");
  }
}

void Collapse(excel::Workbook& workbook, const FilledGroup& group) {
  // The sheet is taken from the group's own Name before any Name is deleted.
  const auto sheet = group.name->RefersToRange()->Worksheet();
  // The Names are read again rather than taken from RemoveGroupExpansion's list, since earlier
  // collapses have deleted some.
  for (const auto& name : workbook.Names()->Items()) {
    const std::string text = name->Name();
    const auto place = PlaceOf(*name);
    if (!place || !group.Holds(*place)) continue;
    if (DescribesFilledRows(text)) {
      // A deletion mark's rows lose their strikethrough before the mark goes.
      if (text.starts_with(kDestroyPrefix))
        name->RefersToRange()->EntireRow()->Font()->SetStrikethrough(false);
      name->Delete();
    } else if (place->oneCell && IsFieldName(text)) {
      const auto cell = name->RefersToRange();
      ChangeCells(QuoteSheetName(place->sheet) + "!" + cell->Address(false, false),
                  [&] { cell->ClearContents(); });
    }
  }
  if (group.FirstInserted() > group.LastInserted()) return;
  const std::string rows =
      std::to_string(group.FirstInserted()) + ":" + std::to_string(group.LastInserted());
  // The whole rows from FirstInserted to LastInserted go; a refusal names them as the sheet and
  // "11:13" in the example above.
  ChangeCells(QuoteSheetName(group.place.sheet) + "!" + rows,
              [&] { sheet->Range(rows)->EntireRow()->Delete(); });
}

}  // namespace

void RemoveGroupExpansion(excel::Workbook& workbook) {
  const auto names = workbook.Names()->Items();
  auto groups = FilledGroups(workbook, names);
  // Every group is checked before any is collapsed, so a raise leaves the workbook unchanged.
  for (const auto& group : groups) CheckPlaces(group, names);
  // From the bottom of each sheet up, so a collapse moves no group still to come.
  std::ranges::sort(groups, [](const FilledGroup& a, const FilledGroup& b) {
    // Swapping a's and b's first rows in the tuples sorts first rows descending within a sheet,
    // while sheets stay ascending by name: groups at rows 20 and 5 of one sheet collapse in that
    // order.
    return std::tie(a.place.sheet, b.place.first) < std::tie(b.place.sheet, a.place.first);
  });
  for (const auto& group : groups) Collapse(workbook, group);
}

}  // namespace outside
