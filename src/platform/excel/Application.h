// Excel's Application object: one running Excel. CreateObject("Excel.Application") starts a new
// one (hidden, as automation starts it) and GetObject(, "Excel.Application") finds a running one
// (see Install.h). Each Excel has a main window of class "XLMAIN" on the Machine's desktop until it
// quits, shown while the Excel is visible; it takes the front back as the window in front of it
// goes (Windows::SetActive).
//
// CommandBars are the user's bars, which every Excel of the machine shares (ExcelService.h).
//
// Active objects follow Excel: the active workbook is the one most recently activated (add-in
// workbooks never are); ActiveSheet, ActiveCell and Selection belong to it. With no workbook open
// they answer Nothing: an object variable whose use raises 91, or a Nothing Variant.
//
// Add-ins subscribe to the Application's events (AppEvents.h); Excel raises them as workbooks open,
// change places, close and have cells selected, unless EnableEvents is false.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"
#include "platform/excel/CellBlock.h"
#include "platform/excel/Constants.h"
#include "platform/excel/WorkbookModel.h"

namespace platform::system {
class Machine;
}

namespace platform::office {
class CommandBars;
}

namespace platform::excel {

class AddIns;
class AppEvents;
class Names;
class Range;
class RecentFiles;
class Workbook;
class Workbooks;
class Worksheet;
class Worksheets;
class ExcelService;

class Application : public automation::Object {
  struct Private {};

 public:
  // A new Excel on the machine, registered as running; hidden as automation starts it.
  static std::shared_ptr<Application> Start(system::Machine& machine);
  Application(system::Machine& machine, Private);
  ~Application() override;
  std::string TypeName() const override { return "Application"; }

  system::Machine& machine() const { return machine_; }

  std::shared_ptr<excel::Workbooks> Workbooks();
  automation::ObjectVariable<Workbook> ActiveWorkbook() const;
  automation::ObjectVariable<Worksheet> ActiveSheet() const;
  automation::ObjectVariable<excel::Range> ActiveCell() const;
  // The active workbook's selection: a Range, another object the user selected, or Nothing.
  automation::Variant Selection() const;
  // Members that work on the active workbook or sheet (91 when there is none).
  std::shared_ptr<excel::Names> Names() const;
  std::shared_ptr<excel::Worksheets> Worksheets() const;
  std::shared_ptr<excel::Range> Cells() const;
  // Cells(row, column): the column may be letters ("AB"); an Empty row is row 1.
  std::shared_ptr<excel::Range> Cells(const automation::Variant& row,
                                      const automation::Variant& column) const;
  std::shared_ptr<excel::Range> Range(std::string_view address) const;

  // Run("[workbook!]Module.Procedure", arguments...): the macro of an open workbook or add-in;
  // 1004 when Excel cannot find it.
  automation::Variant Run(std::string_view macro, std::vector<automation::Variant> arguments = {});

  std::shared_ptr<excel::AddIns> AddIns();
  std::shared_ptr<office::CommandBars> CommandBars();
  std::shared_ptr<excel::RecentFiles> RecentFiles();

  bool ScreenUpdating() const { return screenUpdating_; }
  void SetScreenUpdating(bool on) { screenUpdating_ = on; }
  // While false, Excel raises none of its events.
  bool EnableEvents() const { return enableEvents_; }
  void SetEnableEvents(bool on) { enableEvents_ = on; }
  // An object that handles the Application's events, held until Unsubscribe or until Excel quits.
  void Subscribe(std::shared_ptr<AppEvents> events);
  void Unsubscribe(const AppEvents& events);
  bool DisplayAlerts() const { return displayAlerts_; }
  void SetDisplayAlerts(bool on) { displayAlerts_ = on; }
  bool Interactive() const { return interactive_; }
  void SetInteractive(bool on) { interactive_ = on; }
  bool Visible() const { return visible_; }
  // Showing a hidden Excel brings its window to the front (WindowActivate). Hiding it while it is
  // in front hands the front on as the desktop does (Windows::SetActive): the Excel in front before
  // it, if one is still shown, comes forward and reports its active workbook (WindowActivate);
  // else no window is in front.
  void SetVisible(bool on);
  // The user goes back to this Excel (a click on its window or its button on the taskbar): its
  // main window becomes the desktop's active window and, when another window was, WindowActivate
  // reports the active workbook. A hidden Excel cannot be gone back to: nothing happens.
  void BringToFront();
  bool UserControl() const { return userControl_; }
  void SetUserControl(bool on) { userControl_ = on; }
  long WindowState() const { return windowState_; }
  // xlMaximized, xlMinimized or xlNormal; 1004 for anything else.
  void SetWindowState(long state);
  // The status bar text, or False while Excel shows its own.
  automation::Variant StatusBar() const;
  // A text shows it; False gives the status bar back to Excel.
  void SetStatusBar(const automation::Variant& text);
  bool DisplayStatusBar() const { return displayStatusBar_; }
  void SetDisplayStatusBar(bool on) { displayStatusBar_ = on; }
  std::string DefaultFilePath() const { return defaultFilePath_; }
  void SetDefaultFilePath(std::string path) { defaultFilePath_ = std::move(path); }
  // The user's templates folder, with its trailing "\".
  std::string TemplatesPath() const;
  long Hwnd() const { return hwnd_; }

  // xlCopy while a copied range waits on the clipboard, else 0 (False); setting False ends it.
  long CutCopyMode() const;
  void SetCutCopyMode(bool on);

  // Closes every workbook without saving, unloads the add-ins, removes the temporary command bars
  // and controls this Excel added, leaves the running list and destroys the main window (when it
  // was in front, the front goes on as when it is hidden). Calls on the object afterwards raise
  // 462. A Quit while one is under way (from a handler of a workbook's
  // closing) does nothing; a workbook whose close is under way is left to that close.
  void Quit();
  bool HasQuit() const { return quit_; }

  // The user selects something other than cells (a drawing object) on the active sheet; the next
  // selection of cells replaces it.
  void SelectObject(automation::ObjectRef object) { selectedObject_ = std::move(object); }

  // Used by the object model.
  void CheckRunning() const;
  std::shared_ptr<Workbook> AddWorkbook(std::unique_ptr<WorkbookModel> model, std::string name,
                                        std::string path, bool isAddin = false);
  // Makes the workbook the active one; when another was active, it is deactivated first.
  void ActivateWorkbook(const Workbook& workbook);
  // The active workbook closing: it stops being the active one (WorkbookDeactivate). False when it
  // was not the active workbook.
  bool DeactivateClosing(const Workbook& workbook);
  void WorkbookClosed(const Workbook& workbook);
  // After the active workbook closed: the workbook that is active now is activated.
  void ActivateNext();
  // Tells every subscriber, unless events are off; a subscriber that fails (with any error) is
  // passed over.
  void RaiseEvent(const std::function<void(AppEvents&)>& event);
  const std::vector<std::shared_ptr<Workbook>>& OpenWorkbooks() const { return workbooks_; }
  // The next name of a new workbook ("Book1", or the template's name and a number).
  std::string NextWorkbookName(std::string_view base);
  void SetCopied(std::shared_ptr<const CellBlock> block);
  // The copied block while the clipboard still holds it.
  std::shared_ptr<const CellBlock> Copied() const;
  void ClearSelectedObject() { selectedObject_.reset(); }
  void LoadAddIn(const std::string& fullName);
  void UnloadAddIn(const std::string& fullName);
  ExcelService& service() const;

 private:
  std::shared_ptr<excel::Range> RequireActiveCells() const;
  std::shared_ptr<Workbook> Shared(const Workbook& workbook) const;
  void ComeToFront();
  // The main window is in front now: WindowActivate reports the active workbook.
  void CameToFront();

  system::Machine& machine_;
  long hwnd_ = 0;
  bool quit_ = false;
  bool quitting_ = false;                             // Quit under way
  std::vector<std::shared_ptr<Workbook>> workbooks_;  // in order of opening; add-ins included
  std::vector<const Workbook*> activation_;           // most recently activated last
  std::vector<std::pair<std::string, long>> bookNumbers_;
  std::shared_ptr<const CellBlock> copied_;
  automation::ObjectRef selectedObject_;
  std::shared_ptr<excel::RecentFiles> recentFiles_;
  std::vector<std::shared_ptr<AppEvents>> events_;

  bool screenUpdating_ = true;
  bool enableEvents_ = true;
  bool displayAlerts_ = true;
  bool interactive_ = true;
  bool visible_ = false;
  bool userControl_ = false;
  long windowState_ = xlNormal;
  std::optional<std::string> statusBar_;
  bool displayStatusBar_ = true;
  std::string defaultFilePath_;
};

}  // namespace platform::excel
