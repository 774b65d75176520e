// Excel's constants with their Office values, and the error numbers Excel raises.
#pragma once

namespace platform::excel {

// The error Excel raises for a method or property it refuses ("Application-defined or
// object-defined error", "Select method of Range class failed" ...).
inline constexpr long kExcelError = 1004;
// A Range object whose cells were deleted.
inline constexpr long kRangeDeleted = 424;
// Calls on an application that has quit.
inline constexpr long kServerUnavailable = 462;

// Line styles and weights.
inline constexpr long xlNone = -4142;
inline constexpr long xlLineStyleNone = -4142;
inline constexpr long xlContinuous = 1;
inline constexpr long xlDash = -4115;
inline constexpr long xlDot = -4118;
inline constexpr long xlDouble = -4119;
inline constexpr long xlHairline = 1;
inline constexpr long xlThin = 2;
inline constexpr long xlMedium = -4138;
inline constexpr long xlThick = 4;

// Colours and patterns.
inline constexpr long xlAutomatic = -4105;
inline constexpr long xlColorIndexAutomatic = -4105;
inline constexpr long xlColorIndexNone = -4142;
inline constexpr long xlSolid = 1;
inline constexpr long xlGray75 = -4126;

// Borders.
inline constexpr long xlDiagonalDown = 5;
inline constexpr long xlDiagonalUp = 6;
inline constexpr long xlEdgeLeft = 7;
inline constexpr long xlEdgeTop = 8;
inline constexpr long xlEdgeBottom = 9;
inline constexpr long xlEdgeRight = 10;
inline constexpr long xlInsideVertical = 11;
inline constexpr long xlInsideHorizontal = 12;

// Shift of Insert and Delete.
inline constexpr long xlDown = -4121;
inline constexpr long xlShiftDown = -4121;
inline constexpr long xlToRight = -4161;
inline constexpr long xlShiftToRight = -4161;
inline constexpr long xlUp = -4162;
inline constexpr long xlShiftUp = -4162;
inline constexpr long xlToLeft = -4159;
inline constexpr long xlShiftToLeft = -4159;

// Sheet visibility.
inline constexpr long xlSheetVisible = -1;
inline constexpr long xlSheetHidden = 0;
inline constexpr long xlSheetVeryHidden = 2;

// Window states.
inline constexpr long xlMaximized = -4137;
inline constexpr long xlMinimized = -4140;
inline constexpr long xlNormal = -4143;

// Reference styles.
inline constexpr long xlA1 = 1;
inline constexpr long xlR1C1 = -4150;

// Data validation.
inline constexpr long xlValidateInputOnly = 0;
inline constexpr long xlValidateWholeNumber = 1;
inline constexpr long xlValidateDecimal = 2;
inline constexpr long xlValidateList = 3;
inline constexpr long xlValidAlertStop = 1;
inline constexpr long xlValidAlertWarning = 2;
inline constexpr long xlValidAlertInformation = 3;
inline constexpr long xlBetween = 1;

// Cut and copy mode.
inline constexpr long xlCopy = 1;
inline constexpr long xlCut = 2;

// Workbooks.Add of a workbook with one worksheet.
inline constexpr long xlWBATWorksheet = -4167;

}  // namespace platform::excel
