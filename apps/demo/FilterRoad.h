// The filter road as a designer walks it: a Word template's macro or the Excel add-in opens the
// filter editor through Marrowby's public class, the designer sets a condition in one of its rows
// and presses OK, and the ERP stores the template's filters.
//
// FilterWordField and FilterExcelField are what other roads of the demo call to put a filter on a
// template; WalkFilterRoad is the demo's own walk on the templates the design road made.
#pragma once

#include <string>
#include <string_view>

namespace desktop {
class Desktop;
}
namespace platform::excel {
class Application;
class Workbook;
}  // namespace platform::excel

namespace demo {

using desktop::Desktop;

// One condition row as the designer fills it.
struct FilterCondition {
  std::string field;      // the field's Office field name (its node in the editor's tree)
  int row = 0;            // the condition row, from 0
  int operatorCode = 1;   // 1 equals, 2 does not equal, 3 greater ... 7 is empty, 8 is not empty
  std::string value;      // the typed value, or with fromCell the cell ("Sheet1!$F$2")
  bool fromCell = false;  // Excel only: the value is the cell's
};

// What a Word template's macro does: "Marrowby.WordIntegrationImpl" created, FilterQarnData
// (template, field) called by name; the designer fills the row and presses OK. Throws when the
// editor did not open, or stayed open (the ERP refused: its message has been printed).
void FilterWordField(Desktop& desktop, std::string_view templateName,
                     const FilterCondition& condition);

// What the add-in does for a workbook of the template open in Excel:
// "Marrowby.ExcelIntegrationImpl" created, FilterQarnData(workbook, Excel, template, "") called by
// name; the designer clicks the field, fills the row and presses OK. Throws as FilterWordField
// does.
void FilterExcelField(Desktop& desktop, platform::excel::Workbook& workbook,
                      platform::excel::Application& excel, std::string_view templateName,
                      const FilterCondition& condition);

// The template's filters as the ERP stores them.
void PrintFilters(Desktop& desktop, std::string_view templateName);

// The demo's walk: a filter on the Word template's order number; in Excel, the customer group's
// stored cell filter given a cell of the template opened again (closed without saving, so the
// template file stays as the design road left it); the filters the ERP then stores.
void WalkFilterRoad(Desktop& desktop, std::string_view wordTemplate, std::string_view excelTemplate,
                    const std::string& excelPath);

}  // namespace demo
