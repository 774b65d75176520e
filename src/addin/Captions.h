// The bars and controls Knobwork works on, and how each is named.
//
// The add-in workbook's three toolbars and their buttons belong to the add-in; Knobwork finds them
// by their captions, numbered texts of the GetPrestow group (LoadPrestowText, General.h), which the
// language switch renames by the same numbers. Controls are found by caption on their bar:
//
//   bar 1, NewTemplateToolbar: buttons 10 (new template), 12 (new workbook), 16, 17, 18 (the
//          template designer's);
//   bar 2, DesignToolbar: 20 (insert fields), 22 (insert wizard), 23 (field properties),
//          33 (filters), 37 (test in the ERP), 38 (test in Excel), 40 (publish);
//   bar 3, RuntimeToolbar: 11 (new template), 41 (save to the ERP), 42 (retrieve), 43 (undo the
//          retrieve), 44 (mark or unmark rows for deletion).
//
// The entries Knobwork adds to Excel's menus take their captions from the same numbers: 11, 13, 14
// and 15 on File; 21 and 24 on Insert; the Tools submenu 30 with 31, 37, 38 and 39; 23 and 32 on
// "Cell"; 41 to 44 on Data. Numbers 5 to 9, 19 and 25 to 29 are not used.
//
// What Knobwork makes itself is named by its own texts (GetKnobwork): the test workbook's bar 250
// with buttons 251 and 254 and the File entry 253; the field-fetching bar 205 with buttons 203,
// 206, 207, 201 and 202, the File entry 204 and the "Cell" entry 203.
//
// Excel's own bars are found by their fixed names, and its built-in menus and commands by control
// Id.
#pragma once

#include <string_view>

namespace addin {

// Prestow texts of the add-in workbook's bars.
inline constexpr long kNewTemplateToolbar = 1;
inline constexpr long kDesignToolbar = 2;
inline constexpr long kRuntimeToolbar = 3;

// Prestow captions of the add-in's buttons and of the entries Knobwork adds, at design time and
// for new templates and workbooks.
namespace prestow {
inline constexpr long kNewTemplateButton = 10;
inline constexpr long kNewTemplateEntry = 11;
inline constexpr long kNewWorkbookButton = 12;
inline constexpr long kNewWorkbookEntry = 13;
inline constexpr long kNewWorkbookOnlyEntry = 14;  // while the designer is not installed
inline constexpr long kTemplatePropertiesEntry = 15;
inline constexpr long kOpenTemplateButton = 16;
inline constexpr long kSaveTemplateButton = 17;
inline constexpr long kTemplatePropertiesButton = 18;
inline constexpr long kInsertFieldsButton = 20;
inline constexpr long kInsertFieldsEntry = 21;
inline constexpr long kInsertWizardButton = 22;
inline constexpr long kFieldProperties = 23;  // bar 2's button and the "Cell" entry
inline constexpr long kInsertWizardEntry = 24;
inline constexpr long kToolsSubmenu = 30;
inline constexpr long kFilterToolsEntry = 31;
inline constexpr long kFilterCellEntry = 32;
inline constexpr long kFilterButton = 33;
inline constexpr long kTestInErp = 37;    // bar 2's button and the Tools entry
inline constexpr long kTestInExcel = 38;  // likewise
inline constexpr long kPublishEntry = 39;
inline constexpr long kPublishButton = 40;
}  // namespace prestow

// Knobwork texts of the bars Knobwork makes.
inline constexpr long kTestWorkbookToolbar = 250;
inline constexpr long kFieldFetchingToolbar = 205;

// Excel's bars.
inline constexpr std::string_view kWorksheetMenuBar = "Worksheet Menu Bar";
inline constexpr std::string_view kFileBar = "File";
inline constexpr std::string_view kCellBar = "Cell";

// Control Ids on "Worksheet Menu Bar" and on "File".
inline constexpr long kFileMenuId = 30002;
inline constexpr long kInsertMenuId = 30005;
inline constexpr long kToolsMenuId = 30007;
inline constexpr long kDataMenuId = 30011;
inline constexpr long kFileNewId = 18;
inline constexpr long kFilePropertiesId = 750;
inline constexpr long kFileExitId = 752;
inline constexpr long kRecentFileId = 831;

}  // namespace addin
