/*
 * Keeps the designer's process-wide state in the process's DesignerContext. These are the group id
 * counter, the main table and document mode for new occurrences, and the Excel sheet and cell of
 * the last insert location.
 */
#include "model/PublicDeclarations.h"

#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/TreeView.h"
#include "platform/system/Process.h"

namespace model {

std::int32_t IsQualifiedKind(std::int32_t kind) {
  switch (kind) {
    case 1:
    case 3:
    case 4:
    case 6:
      return 0;
    default:
      return 1;
  }
}

std::int32_t NewGroupId(platform::system::Process& process) {
  // Pre-increment: a MaxGroupId of 7 becomes 8 and 8 is returned.
  return ++process.State<DesignerContext>().MaxGroupId;
}

void RegisterGroupId(platform::system::Process& process, std::int32_t id) {
  auto& context = process.State<DesignerContext>();
  if (id > context.MaxGroupId) context.MaxGroupId = id;
}

std::int32_t RepeatingForKind(platform::system::Process& process, std::int32_t kind,
                              std::string_view tableCode, std::int32_t parentRepeating) {
  const auto& context = process.State<DesignerContext>();
  switch (kind) {
    case 1:
      // Any other root, or the main table when the template does not make one document per record,
      // repeats (3).
      return tableCode == context.MainTable && context.MultiDocument ? 1 : 3;
    case 2:
    case 3:
      return 1;
    case 4:
    case 5:
    case 6:
      return parentRepeating;
    default:
      return 0;
  }
}

void GoToExcelCell(platform::system::Process& process, std::string_view location) {
  using platform::automation::Raise;
  using platform::automation::Variant;
  namespace err = platform::automation::err;
  auto& context = process.State<DesignerContext>();
  const auto bang = location.find('!');
  // Nothing is set yet when this raises.
  if (bang == std::string_view::npos) Raise(err::kInvalidProcedureCall);
  // ExcelSheet is stored before the "$" check, so a location with "!" but no two "$" still leaves
  // the sheet name set.
  context.ExcelSheet = std::string(location.substr(0, bang));

  const auto first = location.find('$');
  // The second "$" is sought only after a first one is found.
  const auto second = first == std::string_view::npos ? first : location.find('$', first + 1);
  if (second == std::string_view::npos) Raise(err::kInvalidProcedureCall);
  const auto& excel = context.ExcelApplication;
  // Example: "Sheet1!$C$5" gives first 7 and second 9, so the letters are "C" and ExcelCell[1] is
  // the column number Excel gives for them, 3. Val reads "5" into ExcelCell[0], the row. Text
  // after the row's leading digits is ignored by Val.
  const std::string letters(location.substr(first + 1, second - first - 1));
  context.ExcelCell[1] = excel->Cells(Variant(), Variant(letters))->Column();
  context.ExcelCell[0] =
      platform::automation::CLng(Variant(platform::automation::Val(location.substr(second + 1))));

  excel->ActiveWorkbook()->Worksheets()->Item(context.ExcelSheet)->Activate();
  excel->ActiveSheet()->Cells(context.ExcelCell[0], context.ExcelCell[1])->Select();
}

bool TreeNodeExists(const platform::forms::TreeView& fieldSelectionTree, std::string_view key) {
  try {
    // Indexing the nodes by key fails when no node has it. Expanded is read only to reach the
    // node.
    fieldSelectionTree.Nodes()(platform::automation::Variant(key)).Expanded();
    return true;
  } catch (const platform::automation::AutomationError&) {
    return false;
  }
}

}  // namespace model
