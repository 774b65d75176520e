// What the add-in workbook's macros (module AddInCode) do: each runs the member of the system's
// public class it stands for, on the Excel that runs it and that Excel's active workbook, as the
// add-in's code calls them (late bound, every argument by reference):
//  - RetrieveData, UndoRetrieveQarnData and SaveToQarn: a new "Cellbarrow.ExchangeExcelData"'s
//    RetrieveData, UndoRetrieveData and SaveQarnRelatedData (Excel, the active workbook);
//  - NewQarnSpreadsheet, ToggleDeleteRecords, TestQarnTemplate, TestQarnTemplateInExcel, Publish,
//    GoToTemplate and CopyColumnWidthsToTemplate: a new "Knobwork.Contact"'s
//    NewSpreadsheetSelection, ToggleDeleteRecords, TestQarnTemplateInQarn, TestQarnTemplateInExcel,
//    PublishQarnTemplate, GoToTemplate and CopyColumnWidthsToTemplate (Excel);
//  - NewQarnTemplate, InsertQarnFields, InsertQarnFieldsWizard, FilterQarnData,
//    QarnFieldProperties and QarnTemplateProperties: a new "Marrowby.ExcelIntegrationImpl"'s
//    NewQarnTemplate (Excel), StartMarrowby and StartMarrowbyWizard (the workbook, Excel, its
//    name), FilterQarnData (the workbook, Excel, its name, the Name of the active cell or ""),
//    ShowBookmarkTree (the workbook, Excel, the Name of the active cell or "", the workbook's
//    name) and PropertiesQarnTemplate (the workbook's name, Excel);
//  - SetIgnoreEvents(ignore): the add-in's own flag for that Excel, which its event handlers heed;
//    False after True records the mode of that Excel's active workbook, which Knobwork may have
//    entered meanwhile, as that Excel's (AddInWorkbook.h, AddInEvents.h);
//  - ResetInteractiveProperties(path): the template the designer has just made opened for
//    editing (nothing for ""; a file that cannot be opened is passed over);
//    SetInteractiveProperties(interactive, screenUpdating, alerts): Excel's Interactive,
//    ScreenUpdating and DisplayAlerts, so a False, False, False run is undone by True, True, True;
//  - RemoveQarnGroupExpansion: the active workbook's filled row groups collapsed
//    (GroupExpansion.h);
//  - GetReferenceCell(location): gives the location back (the designer keeps the cell it had).
// With no active workbook the members get Nothing and an empty name, and their own error paths
// answer. A member's error reaches the macro's caller (Excel's Run) unchanged. The other macros
// of the module have no body here (README.md says why): they only record their runs.
// Its event handlers are in AddInEvents.h.
//
// When Excel opens the add-in, Excel runs its Auto_Open, which makes a "Knobwork.Contact" and has
// it put the File menu's new-template and new-workbook entries in place, the previous Excel's
// taken out first so they stand once; without Knobwork the add-in goes on without them. Like the
// add-in's code, each macro makes the object it calls for that one run, in the Excel that runs it
// (so Knobwork's Contact is that Excel's Knobwork's): all state that matters between runs is the
// servers' own.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "outside/AddInWorkbook.h"

namespace outside {

inline constexpr std::string_view kAutoOpen = "Auto_Open";

// The bodies of the add-in's macros, by macro name.
std::vector<std::pair<std::string_view, AddInWorkbook::Body>> AddInMacros();

}  // namespace outside
