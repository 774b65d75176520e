// ExchangeExcelData: the workbook server's public class. The document generator makes workbooks
// through it (CreateAppAndProgressBar once, CreateNewSpreadsheet and StoreDataInSpreadsheet per
// document, KillProgressBar at the end); the add-in workbook retrieves, undoes and saves through
// it. Clients call it late bound by name, every argument by reference; C++ callers use the typed
// members. All objects of the one server process share its state (CellbarrowState): one Excel, one
// template path, the last document mode, one progress window with its cancel flag. Per object:
// the workbook of its last successful CreateNewSpreadsheet.
//
// Between CreateAppAndProgressBar and KillProgressBar Excel stays hidden, also an Excel the user
// had running. No member ends the server's process on an error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/records/PropertyCollection.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"
#include "platform/system/ServerObject.h"

namespace platform::excel {
class Application;
class Workbook;
}  // namespace platform::excel

namespace exchange {

inline constexpr std::string_view kExchangeProgId = "Cellbarrow.ExchangeExcelData";
inline constexpr std::string_view kExchangeClassId = "{1279E175-453E-4F24-B88A-B70B61A324AF}";
// The default (dual) interface _ExchangeExcelData.
inline constexpr std::string_view kExchangeInterfaceId = "{FA83D734-0AC2-47EE-9696-C0C3EFB21E7F}";

class ExchangeExcelData : public platform::system::ServerObject {
 public:
  using Variant = platform::automation::Variant;
  using ExcelRef = std::shared_ptr<platform::excel::Application>;
  using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;

  explicit ExchangeExcelData(std::shared_ptr<platform::system::Process> process);
  std::string TypeName() const override { return "ExchangeExcelData"; }

  // The progress window set up anew (bar 0 to NumberOfDocuments at 0, Label1 text 108 with "%s"
  // the template, caption 101, shown); TemplatePath = myTemplate; a running Excel taken and
  // hidden (True), else a new one started hidden (False). Neither: text 110 (critical) under the
  // caption, the window unloaded, False. Failures while setting up the window reach the caller.
  bool CreateAppAndProgressBar(std::int32_t& NumberOfDocuments, std::string& myTemplate);
  // The add-in workbook open (failures ignored), then a new workbook from TemplatePath, window
  // events let run, True. When adding fails: once more in a newly started hidden Excel (the
  // failing one made visible again when this run hid it); no new Excel, or adding fails again: the
  // error's description under the caption (the second case also gives the add-in's interactive
  // properties back), False. After Cancel in this document creation: no workbook, no message,
  // False (a cancelled run of 1,000 records would else still open every empty workbook).
  bool CreateNewSpreadsheet();
  // For each reference (an array, else 13): the value of the Name's cells in the object's workbook
  // as text, a date-time (8) as "dd-mm-yyyy hh:mm:ss", a date (7) as "dd-mm-yyyy"; a failing entry
  // left empty (so every entry before the object's first workbook, or after it was closed).
  // FilterValues = the array, 0 to the references' upper bound.
  Variant GetFiltersForSpreadsheet(Variant& FilterReferences, Variant& ReferenceTypes,
                                   Variant& FilterValues);
  // MultiDocumentMode = mdoc; events let run; the add-in open; the properties "Template",
  // "TestFromTemplate" (Testing) or "Generated" (today, MM-DD-YYYY), the query pieces and
  // "Company Nr."; Excel hidden; the add-in's interactive properties off, the fill, on again;
  // the clipboard cleared. A failure: its description under the caption, interactive properties
  // on (failures ignored). Empty, but for a fill that told an error (a write the workbook refused
  // among them): the description shown, which the generator reports.
  Variant StoreDataInSpreadsheet(records::PropertyCollectionRef& ExcelNameCollection,
                                 Variant& RepeatingBlocks, std::string& myQuery, std::string& mdoc,
                                 std::int32_t& comp, bool Testing = false);
  // ShowTemplate: the template itself opened for editing and the workbook active before activated
  // again; the window unloaded; Excel visible, its active cell selected, "{ESC}" sent; a minimised
  // Excel made normal. Failures reach the caller.
  Variant KillProgressBar(bool ShowTemplate = false);
  // The add-in workbook's members. Nothing for myApp or myWorkbook is no error of theirs: each
  // step that needs the missing object is passed over like any other failing step.
  // No ERP user session: 513 raised, nothing touched. Else, every failing step passed over:
  // ExcelApp = myApp; the status bar shown with text 113; the progress window (Label1 107, caption
  // 113, bar 0 to 1 at 0) shown; the add-in's events and interactive properties off; the retrieve
  // (BackupSheets.h); the add-in's properties and events on; the workbook's active sheet, Excel's
  // active cell and status bar given back; the window unloaded; myWorkbook activated with its
  // active sheet selected; "{ESC}" sent; the clipboard cleared. The caller learns nothing of how
  // it went.
  Variant RetrieveData(ExcelRef& myApp, WorkbookRef& myWorkbook);
  // No ERP user session: 513 raised. A workbook without backup sheets: nothing happens. Else the
  // question (text 123, a carriage return, text 124; OK and Cancel, exclamation) under the progress
  // window's caption, which loads it hidden; Cancel changes nothing. OK: status bar text 112, the
  // add-in's interactive properties off, UndoWorkbookFill, the active sheet and cell given back,
  // the properties on, the status bar given back. Failing steps are passed over; what the undo
  // could not do (UndoWorkbookFill) is shown last, under the window's caption.
  Variant UndoRetrieveData(ExcelRef& myApp, WorkbookRef& myWorkbook);
  // No ERP user session: 513 raised, no disclaimer, nothing touched. Then the write-back
  // disclaimer (frmDisclaimer, modal) unless this process's DisclaimerAnswer or the installation
  // value holds consent (common/Disclaimer.h); without Agree nothing more happens. Past it,
  // DisclaimerAnswer is "agree" and every failing step is passed over: ExcelApp = myApp; the
  // status bar shown with text 114; the progress window (Label1 115, caption 114, bar 0 to 1 at 0)
  // shown; the add-in's interactive properties off; the save (QarnDataStorage::SaveWorkbookToErp,
  // which reports its own failures). When it ran to its end (the ERP call made, or every record
  // with a value kept back): SavedWorkbook = myWorkbook, the results processed
  // (ProcessSaveResults.h) and the error list frmErrors shown modeless when it has lines, else
  // unloaded. Then the bar full; the sheet that was active in myWorkbook
  // (looked up among the sheets of Excel's active workbook) and Excel's active cell given back;
  // the add-in's properties on; the status bar given back; the window unloaded. Always Empty.
  Variant SaveQarnRelatedData(ExcelRef& myApp, WorkbookRef& myWorkbook);

  // The workbook of the last successful CreateNewSpreadsheet; Nothing before one.
  const platform::automation::ObjectVariable<platform::excel::Workbook>& Workbook() const {
    return workbook_;
  }

 private:
  void AddMembers();
  // The add-in workbook's members' session check: 513 raised when the ERP user session cannot be
  // had (the check has shown why).
  void RequireErpSession() const;
  bool AddWorkbook();

  platform::automation::ObjectVariable<platform::excel::Workbook> workbook_;
};

}  // namespace exchange
