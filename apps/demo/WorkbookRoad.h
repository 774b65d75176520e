// The workbook road as the ERP side and a user walk it, on the desktop the design road left: the
// ERP side has Papermint make one workbook of the demo customers from a copy of the designed Excel
// template, through the workbook server (a row per customer address); the workbook is kept as
// .xlsx. The user opens it in an Excel of their own, where it brings the runtime bar and the Data
// menu's entries (both printed), changes the city of one address (the field the design road marked
// to write back), marks another address's row for deletion with the runtime menu's delete toggle
// and types a city the ERP refuses into a third row, then saves to the ERP through the runtime
// menu's save entry, agreeing to the disclaimer. The error list's lines and the workbook's rows are
// printed, the workbook saved, and the ERP's customer addresses printed before and after the save.
// Every entry runs as Excel runs it, through the add-in's macro. Last the user retrieves the
// ERP's data into the saved workbook once more (the rows per country printed) and undoes that
// refresh, which gives the first fill back. The total under the group and the summary sheet's cell
// naming it are printed after the save, after the refresh and after its undo.
#pragma once

#include <string>

namespace desktop {
class Desktop;
}

namespace demo {

// templatePath: the designed Excel template (a Windows path). The workbook goes into the user's
// Documents folder. Throws when a step cannot be walked.
void WalkWorkbookRoad(desktop::Desktop& desktop, const std::string& templatePath);

}  // namespace demo
