// What Knobwork writes into the OnAction of the controls it adds: macros of the add-in workbook's
// module AddInCode, unqualified, each spelled exactly as the add-in expects it (two with a
// lower-case "c" in "AddIncode"). Excel runs the macro when the user clicks the control; what it
// does is the add-in's. The two macros Knobwork runs itself go by their full names
// (common/AddInMacros.h): "SetIgnoreEvents" around the new-workbook dialog and "RetrieveData" after
// a new or test workbook is made.
#pragma once

#include <string_view>

namespace addin::onaction {

// New-entry and design-time menus.
inline constexpr std::string_view kNewQarnTemplate = "AddInCode.NewQarnTemplate";
inline constexpr std::string_view kNewQarnSpreadsheet = "AddInCode.NewQarnSpreadsheet";
inline constexpr std::string_view kFilterQarnData = "AddInCode.FilterQarnData";
inline constexpr std::string_view kQarnFieldProperties = "AddInCode.QarnFieldProperties";
inline constexpr std::string_view kQarnTemplateProperties = "AddInCode.QarnTemplateProperties";
inline constexpr std::string_view kInsertQarnFields = "AddInCode.InsertQarnFields";
inline constexpr std::string_view kInsertQarnFieldsWizard = "AddInCode.InsertQarnFieldsWizard";
inline constexpr std::string_view kTestQarnTemplateInExcel = "AddInCode.TestQarnTemplateInExcel";
inline constexpr std::string_view kTestQarnTemplate = "AddInCode.TestQarnTemplate";
inline constexpr std::string_view kPublish = "AddInCode.Publish";

// Runtime menus and the test workbook's bar.
inline constexpr std::string_view kSaveToQarn = "AddInCode.SaveToQarn";
inline constexpr std::string_view kRetrieveData = "AddInCode.RetrieveData";
inline constexpr std::string_view kUndoRetrieveQarnData = "AddInCode.UndoRetrieveQarnData";
inline constexpr std::string_view kToggleDeleteRecords = "AddInCode.ToggleDeleteRecords";
inline constexpr std::string_view kGoToTemplate = "AddIncode.GoToTemplate";
inline constexpr std::string_view kCopyColumnWidthsToTemplate =
    "AddIncode.CopyColumnWidthsToTemplate";

// Field-fetching bars.
inline constexpr std::string_view kQarnSpreadsheetCalcProperties =
    "AddInCode.QarnSpreadsheetCalcProperties";
inline constexpr std::string_view kLinkCellToReturnToQarn = "AddInCode.LinkCellToReturnToQarn";
inline constexpr std::string_view kSaveLinkAndReturnToQarn = "AddInCode.SaveLinkAndReturnToQarn";
inline constexpr std::string_view kSaveAndLinkToQarn = "AddInCode.SaveAndLinkToQarn";
inline constexpr std::string_view kReturnToQarn = "AddInCode.ReturnToQarn";
inline constexpr std::string_view kUnlinkFromQarn = "AddInCode.UnlinkFromQarn";

}  // namespace addin::onaction
