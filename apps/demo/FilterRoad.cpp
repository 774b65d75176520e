/*
 * Drives Marrowby's filter editor as a designer would. A public integration class is created and
 * FilterQarnData is called on it by name; ShownEditor waits for the editor that call opens;
 * FillAndPressOk picks the field's node, sets the operator, value type and value of one condition
 * row, and presses OK. PrintFilters then reads back what the ERP's database holds. The editor must
 * unload on OK, and staying loaded counts as failure. WalkFilterRoad does this once for the Word
 * template and once for an Excel workbook.
 */
#include "apps/demo/FilterRoad.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "apps/desktop/Desktop.h"
#include "apps/marrowby/Marrowby.h"
#include "designer/filter/frmFilterData.h"
#include "erpsim/Install.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/Forms.h"
#include "platform/system/Sqlite.h"

namespace demo {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using designer::filter::frmFilterData;

// The editor of the running Marrowby process, once its start-up has loaded the template.
std::shared_ptr<frmFilterData> ShownEditor(Desktop& desktop) {
  auto process = desktop.machine().RunningProcess(marrowby::kExeName);
  auto editor = process ? forms::FindDefaultInstance<frmFilterData>(*process) : nullptr;
  // Waits until OK turns enabled or the form unloads; a false result from RunUntil or an unloaded
  // editor both throw.
  if (!editor ||
      !desktop.RunUntil([&] { return editor->cmdOK.Enabled() || !editor->IsLoaded(); }) ||
      !editor->IsLoaded())
    throw std::runtime_error("the filter editor did not open");
  return editor;
}

// The designer types over what the box holds.
template <class Box>
void TypeOver(Box& box, const std::string& text) {
  box.UserFocus();
  // Selecting from 0 over the whole text makes the typing replace the box's contents instead of
  // inserting into them.
  box.SetSelStart(0);
  box.SetSelLength(static_cast<long>(box.Text().size()));
  box.UserType(text);
}

// The designer's hand on the editor: the field, the row, OK.
void FillAndPressOk(Desktop& desktop, frmFilterData& editor, const FilterCondition& condition) {
  if (forms::Node* node = editor.trvFilterData.Nodes().Find(condition.field)) {
    // The node is clicked only when it is not already the selected one.
    if (editor.trvFilterData.SelectedItem() != node) editor.trvFilterData.UserClickNode(*node);
  } else {
    throw std::runtime_error("the filter editor shows no field " + condition.field);
  }
  const int row = condition.row;
  // The operator is selected only when the list shows a different index.
  if (editor.ctlConstraint(row).ListIndex() != condition.operatorCode)
    editor.ctlConstraint(row).UserSelect(condition.operatorCode);
  // List index 1 of the filter type marks a cell value; only then does the value go into
  // txtLocation.
  if (condition.fromCell && editor.ctlFilterType(row).ListIndex() != 1)
    editor.ctlFilterType(row).UserSelect(1);
  if (condition.fromCell)
    TypeOver(editor.txtLocation(row), condition.value);
  else if (!condition.value.empty())
    TypeOver(editor.ctlField(row), condition.value);
  std::cout << "  " << editor.frameFilter.Caption() << ", row " << row << ": operator "
            << editor.ctlConstraint(row).Text() << ", "
            << (condition.fromCell ? "the value of cell " : "") << condition.value << "\n";
  std::cout << "  pressed " << editor.cmdOK.Caption() << "\n";
  // OK is clicked at the boundary of the editor's own process.
  editor.process().RunAtBoundary([&] { editor.cmdOK.UserClick(); });
  // An editor still loaded after OK means the filters were not stored.
  if (editor.IsLoaded()) throw std::runtime_error("the filter editor did not store the filters");
}

void CallFilterQarnData(automation::ObjectRef& marrowby, std::vector<Variant> arguments) {
  automation::CallByName(marrowby, "FilterQarnData", automation::CallKind::Method, arguments);
}

}  // namespace

void FilterWordField(Desktop& desktop, std::string_view templateName,
                     const FilterCondition& condition) {
  auto marrowby = desktop.machine().classes().CreateObject("Marrowby.WordIntegrationImpl");
  // For Word the arguments are the template name and the field name.
  CallFilterQarnData(marrowby, {Variant(std::string(templateName)), Variant(condition.field)});
  FillAndPressOk(desktop, *ShownEditor(desktop), condition);
}

void FilterExcelField(Desktop& desktop, platform::excel::Workbook& workbook,
                      platform::excel::Application& excel, std::string_view templateName,
                      const FilterCondition& condition) {
  auto marrowby = desktop.machine().classes().CreateObject("Marrowby.ExcelIntegrationImpl");
  // For Excel the arguments are the workbook, Excel, the template name and an empty string; the
  // field is picked in the editor's tree afterwards.
  CallFilterQarnData(marrowby,
                     {Variant(workbook.shared_from_this()), Variant(excel.shared_from_this()),
                      Variant(std::string(templateName)), Variant(std::string())});
  FillAndPressOk(desktop, *ShownEditor(desktop), condition);
}

void PrintFilters(Desktop& desktop, std::string_view templateName) {
  auto& db = erpsim::InstallErp(desktop.machine())->database();
  std::cout << "  the ERP's filters of " << templateName << "\n";
  // The LEFT JOIN keeps filters with no matching property row. Rows come in group, sequence and
  // filter-id order.
  auto filters = db.Prepare(
      "SELECT p.reference, f.filter_id, f.and_or, f.filter_type, f.filter, f.fixed_value "
      "FROM template_filters f LEFT JOIN template_properties p ON p.template = f.template AND "
      "p.group_id = f.group_id AND p.sequence = f.sequence WHERE f.template = ?1 "
      "ORDER BY f.group_id, f.sequence, f.filter_id");
  filters.Bind(1, templateName);
  // The and/or word is printed only from filter id 2 on, "and" for "1" and "or" otherwise. A
  // fixed_value of 2 adds the cell note, so a second cell filter might print "#2: and operator 1
  // 'x' (from a cell)".
  while (filters.Step())
    std::cout << "    " << filters.Text(0) << " #" << filters.Int(1) << ": "
              << (filters.Int(1) > 1 ? (filters.Text(2) == "1" ? "and " : "or ") : "")
              << "operator " << filters.Text(3) << " '" << filters.Text(4) << "'"
              << (filters.Int(5) == 2 ? " (from a cell)" : "") << "\n";
}

void WalkFilterRoad(Desktop& desktop, std::string_view wordTemplate, std::string_view excelTemplate,
                    const std::string& excelPath) {
  std::cout << "Word: a filter on " << wordTemplate << "\n";
  // Row 0 of the Word template, operator 3, with a typed value.
  FilterWordField(desktop, wordTemplate,
                  {.field = "OrderNumber", .row = 0, .operatorCode = 3, .value = "5000"});
  PrintFilters(desktop, wordTemplate);

  std::cout << "\nExcel: a filter on " << excelTemplate << "\n";
  auto& machine = desktop.machine();
  auto excel = platform::excel::StartUsersExcel(machine);
  auto book = excel->Workbooks()->Open(excelPath, /*editable=*/true);
  // Row 1 takes its value from a cell, so the cell address goes into the location box.
  FilterExcelField(desktop, *book, *excel, excelTemplate,
                   {.field = "CustomerGroup",
                    .row = 1,
                    .operatorCode = 1,
                    .value = "Sheet1!$F$2",
                    .fromCell = true});
  const auto cell = book->Names()->Item("QarnFiltersOnThisCell0")->RefersToRange();
  std::cout << "  the workbook's cell " << cell->Address() << " is named QarnFiltersOnThisCell0"
            << " and holds " << automation::CStr(cell->Value()) << "\n";
  PrintFilters(desktop, excelTemplate);
  book->Close(false);
  excel->Quit();
}

}  // namespace demo
