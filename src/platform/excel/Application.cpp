/*
 * Models one running Excel. Start makes it known to the machine's Excel service and running
 * objects, then loads the installed add-ins. The Application owns its open workbooks, keeps their
 * activation order, raises Application events to subscribers and finds macros for Run. Workbooks
 * report back through AddWorkbook, ActivateWorkbook, DeactivateClosing and WorkbookClosed, which
 * keep workbooks_ and activation_ in step. Quit closes user workbooks before add-ins, then
 * unregisters the Excel and destroys its window; after that, CheckRunning makes most entry points
 * raise server-unavailable.
 */
#include "platform/excel/Application.h"

#include <algorithm>
#include <exception>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/AddIns.h"
#include "platform/excel/AppEvents.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RecentFiles.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/CommandBars.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/Machine.h"

namespace platform::excel {
namespace {

using automation::Variant;

// Copied cells are stored on the clipboard under this key. Copied checks that key to tell whether
// this Excel's copy is still there.
constexpr std::string_view kClipboardFormat = "Excel.CopiedCells";

[[noreturn]] void RaiseCannotRun(std::string_view macro) {
  automation::Raise(kExcelError, "Excel",
                    "Cannot run the macro '" + std::string(macro) +
                        "'. The macro may not be available in this workbook or all macros may be "
                        "disabled.");
}

// "'Book 1.xls'!Module.Proc" or "Book1.xls!Proc" -> workbook name and procedure.
std::pair<std::string, std::string> SplitMacro(std::string_view text) {
  // A quoted workbook name ends at the first "'!". An opening quote without one falls through to
  // the plain split.
  if (!text.empty() && text.front() == '\'') {
    const auto close = text.find("'!");
    if (close != std::string_view::npos)
      return {std::string(text.substr(1, close - 1)), std::string(text.substr(close + 2))};
  }
  // The first '!' separates the workbook from the procedure. Without one, the whole text is the
  // procedure and the workbook name is empty, so "Proc" gives an empty workbook name and "Proc".
  const auto bang = text.find('!');
  if (bang == std::string_view::npos) return {{}, std::string(text)};
  return {std::string(text.substr(0, bang)), std::string(text.substr(bang + 1))};
}

}  // namespace

// Installed add-ins load only after the Excel is known to the service and registered as running.
std::shared_ptr<Application> Application::Start(system::Machine& machine) {
  auto excel = std::make_shared<Application>(machine, Private{});
  ExcelService& service = machine.Service<ExcelService>();
  service.Started(excel);
  machine.classes().RegisterRunning(kExcelProgId, excel);
  for (const AddInDefinition& addIn : service.addIns())
    if (addIn.installed) excel->LoadAddIn(addIn.fullName);
  return excel;
}

Application::Application(system::Machine& machine, Private)
    : machine_(machine),
      recentFiles_(std::make_shared<excel::RecentFiles>()),
      defaultFilePath_(machine.DocumentsFolder()) {
  hwnd_ = machine_.windows().Create("XLMAIN", "Excel");
  system::Window& window = *machine_.windows().Find(hwnd_);
  window.shown = false;  // as automation starts it
  // When the desktop brings the window forward, CameToFront raises WindowActivate for the active
  // workbook.
  window.broughtForward = [this] { CameToFront(); };
}

Application::~Application() {
  // A quit Excel has already destroyed its window, and a zero handle has nothing to destroy.
  if (quit_ || hwnd_ == 0) return;
  // Let go without quitting (a program's end): no other Excel is handed the front while the
  // objects go.
  auto& windows = machine_.windows();
  if (windows.Active() == hwnd_) windows.SetActive(0);
  windows.Destroy(hwnd_);
}

ExcelService& Application::service() const {
  return machine_.Service<ExcelService>();
}

void Application::CheckRunning() const {
  if (quit_)
    automation::Raise(kServerUnavailable, "Excel",
                      "The remote server machine does not exist or is unavailable");
}

std::shared_ptr<excel::Workbooks> Application::Workbooks() {
  CheckRunning();
  return std::make_shared<excel::Workbooks>(
      std::static_pointer_cast<Application>(shared_from_this()));
}

automation::ObjectVariable<Workbook> Application::ActiveWorkbook() const {
  CheckRunning();
  // Walks activation_ from the most recent entry back and returns the latest entry that is still
  // open and is not an add-in. When there is none, the result is Nothing.
  for (auto it = activation_.rbegin(); it != activation_.rend(); ++it)
    for (const auto& workbook : workbooks_)
      if (workbook.get() == *it && !workbook->IsAddin()) return workbook;
  return nullptr;
}

automation::ObjectVariable<Worksheet> Application::ActiveSheet() const {
  auto workbook = ActiveWorkbook();
  if (!workbook) return nullptr;
  return workbook->ActiveSheet();
}

automation::ObjectVariable<excel::Range> Application::ActiveCell() const {
  auto sheet = ActiveSheet();
  if (!sheet) return nullptr;
  const SheetModel& model = sheet->model();
  // The active cell is a one-cell range at the active row and column of the sheet model.
  return sheet->MakeRange({Area::Cell(model.activeRow, model.activeColumn)});
}

Variant Application::Selection() const {
  auto sheet = ActiveSheet();
  if (!sheet) return Variant::Nothing();
  // A selected object, which each workbook activation clears, answers before the cell selection.
  if (selectedObject_) return Variant(selectedObject_);
  return Variant(sheet->MakeRange(sheet->model().selection));
}

std::shared_ptr<excel::Range> Application::RequireActiveCells() const {
  auto sheet = ActiveSheet();
  if (!sheet) automation::RaiseObjectNotSet();
  return sheet->Cells();
}

std::shared_ptr<excel::Names> Application::Names() const {
  auto workbook = ActiveWorkbook();
  if (!workbook) automation::RaiseObjectNotSet();
  return workbook->Names();
}

std::shared_ptr<excel::Worksheets> Application::Worksheets() const {
  auto workbook = ActiveWorkbook();
  if (!workbook) automation::RaiseObjectNotSet();
  return workbook->Worksheets();
}

std::shared_ptr<excel::Range> Application::Cells() const {
  return RequireActiveCells();
}

std::shared_ptr<excel::Range> Application::Cells(const Variant& row, const Variant& column) const {
  auto sheet = ActiveSheet();
  if (!sheet) automation::RaiseObjectNotSet();
  return sheet->Cells(row, column);
}

std::shared_ptr<excel::Range> Application::Range(std::string_view address) const {
  auto workbook = ActiveWorkbook();
  if (!workbook) automation::RaiseObjectNotSet();
  // When SplitSheet finds a sheet name, its areas go to that worksheet of the active workbook. Any
  // other address goes to the active sheet.
  const auto split = SplitSheet(address);
  if (split && split->sheet)
    return workbook->Worksheets()->Item(*split->sheet)->Range(split->areas);
  return ActiveSheet()->Range(address);
}

Variant Application::Run(std::string_view macro, std::vector<Variant> arguments) {
  CheckRunning();
  // Named apart rather than bound, so that the lambda below may use them with every compiler.
  const auto split = SplitMacro(macro);
  const std::string& bookName = split.first;
  const std::string& procedure = split.second;
  auto search = [&](const Workbook& workbook) -> const Macro* {
    return workbook.code() ? workbook.code()->Find(procedure) : nullptr;
  };
  const Macro* found = nullptr;
  // A named workbook is the only one searched. Without a name, the active workbook is searched
  // first, then every open workbook in order until one has the procedure.
  if (!bookName.empty()) {
    for (const auto& workbook : workbooks_)
      if (automation::EqualsIgnoreCase(workbook->Name(), bookName)) found = search(*workbook);
  } else {
    if (auto active = ActiveWorkbook()) found = search(*active);
    for (const auto& workbook : workbooks_)
      if (!found) found = search(*workbook);
  }
  if (!found) RaiseCannotRun(macro);
  // The Macro is copied before it runs, because closing its workbook could destroy the Macro that
  // found points to.
  const Macro body = *found;  // the macro may close its own workbook
  return body(*this, arguments);
}

std::shared_ptr<excel::AddIns> Application::AddIns() {
  CheckRunning();
  return std::make_shared<excel::AddIns>(std::static_pointer_cast<Application>(shared_from_this()));
}

std::shared_ptr<office::CommandBars> Application::CommandBars() {
  CheckRunning();
  return std::make_shared<office::CommandBars>(
      office::CommandBarScope{service().commandBars(), hwnd_, &machine_.clipboard()});
}

std::shared_ptr<excel::RecentFiles> Application::RecentFiles() {
  CheckRunning();
  return recentFiles_;
}

void Application::SetVisible(bool on) {
  CheckRunning();
  // WindowActivate follows only a change from hidden to shown. Setting True again just shows the
  // window again.
  const bool shown = on && !visible_;
  visible_ = on;
  machine_.windows().Show(hwnd_, on);
  if (shown) ComeToFront();
}

void Application::BringToFront() {
  CheckRunning();
  // Nothing happens while Excel is hidden or its window is already the active one.
  if (visible_ && machine_.windows().Active() != hwnd_) ComeToFront();
}

void Application::ComeToFront() {
  machine_.windows().SetActive(hwnd_);
  CameToFront();
}

void Application::CameToFront() {
  // The strong reference keeps the Application alive through every handler. If no shared owner
  // remains, or the Excel has quit, nothing is raised.
  const auto self = weak_from_this().lock();  // a handler may let go of this Excel
  if (!self || quit_) return;
  const auto active = ActiveWorkbook().Shared();
  if (active) RaiseEvent([&](AppEvents& events) { events.WindowActivate(active); });
}

void Application::SetWindowState(long state) {
  CheckRunning();
  // Only the three window-state constants are accepted. Any other value raises and leaves the
  // state unchanged.
  if (state != xlMaximized && state != xlMinimized && state != xlNormal)
    automation::Raise(kExcelError, "Excel", "Unable to set the WindowState property.");
  windowState_ = state;
}

Variant Application::StatusBar() const {
  // With no custom text, the status bar reads False.
  return statusBar_ ? Variant(*statusBar_) : Variant(false);
}

void Application::SetStatusBar(const Variant& text) {
  // Only a Boolean False restores the default. Any other value, True included, is stored through
  // CStr.
  if (text.Type() == automation::VarType::Boolean && !text.AsBool())
    statusBar_.reset();
  else
    statusBar_ = automation::CStr(text);
}

std::string Application::TemplatesPath() const {
  return machine_.UserTemplatesFolder() + "\\";
}

long Application::CutCopyMode() const {
  // Copy mode shows only while the clipboard still holds this Excel's block.
  return Copied() ? xlCopy : 0;
}

void Application::SetCutCopyMode(bool on) {
  // Setting True changes nothing; only SetCopied starts a copy.
  if (!on) copied_.reset();
}

void Application::SetCopied(std::shared_ptr<const CellBlock> block) {
  copied_ = std::move(block);
  machine_.clipboard().SetData(std::string(kClipboardFormat), copied_);
}

std::shared_ptr<const CellBlock> Application::Copied() const {
  if (!copied_) return nullptr;
  const std::any* data = machine_.clipboard().GetData(kClipboardFormat);
  const auto* held = data ? std::any_cast<std::shared_ptr<const CellBlock>>(data) : nullptr;
  // If the clipboard no longer holds this very block under the format, the copy counts as gone,
  // even though copied_ is kept.
  return held && *held == copied_ ? copied_ : nullptr;
}

void Application::Quit() {
  // A handler of a workbook's closing that quits (as an add-in closing Excel with its last
  // workbook does) finds the quit under way and leaves it to finish.
  if (quit_ || quitting_) return;
  // The Done guard clears quitting_ on every exit, exceptions included, so a quit that fails part
  // way can be tried again.
  quitting_ = true;
  struct Done {
    bool& quitting;
    ~Done() { quitting = false; }
  } done{quitting_};
  // The add-ins go last, so they see the workbooks close. A handler may close one still to come.
  const auto open = workbooks_;
  for (const auto& workbook : open)
    if (!workbook->IsAddin() && !workbook->closed()) workbook->Close(false);
  for (const auto& workbook : open)
    if (workbook->IsAddin() && !workbook->closed()) workbook->Close(false);
  // Subscribers are dropped only after every workbook has closed, so they still receive the
  // closing events.
  events_.clear();
  service().RemoveTemporaryBars(hwnd_);
  // From here on, CheckRunning raises and LoadAddIn does nothing.
  quit_ = true;
  machine_.classes().RevokeRunning(shared_from_this());
  service().Quitted();
  // Last, so that the Excel the desktop brings forward finds this one gone.
  machine_.windows().Destroy(hwnd_);
}

std::shared_ptr<Workbook> Application::AddWorkbook(std::unique_ptr<WorkbookModel> model,
                                                   std::string name, std::string path,
                                                   bool isAddin) {
  CheckRunning();
  // Made new or read, a workbook keeps to the machine's model limit.
  model->account().SetLimit(ooxml::ModelLimitsOf(machine()).maxModelBytes);
  auto workbook = Workbook::Create(std::static_pointer_cast<Application>(shared_from_this()),
                                   std::move(model), std::move(name), std::move(path), isAddin);
  workbooks_.push_back(workbook);
  // Add-in workbooks are never activated, so they raise no activation events and never become the
  // ActiveWorkbook.
  if (!isAddin) ActivateWorkbook(*workbook);
  return workbook;
}

void Application::ActivateWorkbook(const Workbook& workbook) {
  const std::shared_ptr<Workbook> previous = ActiveWorkbook().Shared();
  // Moving the workbook to the end keeps one entry per workbook in activation_, with the most
  // recent last.
  std::erase(activation_, &workbook);
  activation_.push_back(&workbook);
  selectedObject_.reset();
  // Activating the workbook that is already active only clears the selected object and raises no
  // events.
  if (previous.get() == &workbook) return;
  // The old workbook's Deactivate is raised before the new one's Activate. A workbook not found in
  // workbooks_ gets no Activate.
  if (previous) RaiseEvent([&](AppEvents& events) { events.WorkbookDeactivate(previous); });
  const auto activated = Shared(workbook);
  if (activated) RaiseEvent([&](AppEvents& events) { events.WorkbookActivate(activated); });
}

bool Application::DeactivateClosing(const Workbook& workbook) {
  // Only the active workbook is deactivated here. Returning true tells the caller that an
  // activation is still owed, which ActivateNext can then raise.
  if (ActiveWorkbook().Shared().get() != &workbook) return false;
  std::erase(activation_, &workbook);
  const auto closing = Shared(workbook);
  if (closing) RaiseEvent([&](AppEvents& events) { events.WorkbookDeactivate(closing); });
  return true;
}

void Application::WorkbookClosed(const Workbook& workbook) {
  std::erase(activation_, &workbook);
  // Closing any workbook drops the copied block, including a block copied from another workbook.
  if (copied_) SetCutCopyMode(false);
  std::erase_if(workbooks_, [&](const auto& w) { return w.get() == &workbook; });
}

void Application::ActivateNext() {
  const auto next = ActiveWorkbook().Shared();
  // Raises WorkbookActivate for the entry that is now latest in activation_, without changing
  // activation_; when none remains, nothing is raised.
  if (next) RaiseEvent([&](AppEvents& events) { events.WorkbookActivate(next); });
}

void Application::Subscribe(std::shared_ptr<AppEvents> events) {
  events_.push_back(std::move(events));
}

void Application::Unsubscribe(const AppEvents& events) {
  std::erase_if(events_, [&](const auto& held) { return held.get() == &events; });
}

void Application::RaiseEvent(const std::function<void(AppEvents&)>& event) {
  if (!enableEvents_) return;
  // The loop runs over a copy, so a handler that subscribes or unsubscribes changes neither the
  // subscribers this event reaches nor their order.
  const auto subscribers = events_;  // a handler may subscribe or unsubscribe
  // Excel reports an add-in handler's error and goes on with the next handler, whatever the
  // error; only the process ending goes through.
  for (const auto& subscriber : subscribers) {
    try {
      event(*subscriber);
    } catch (const std::exception&) {
    }
  }
}

std::shared_ptr<Workbook> Application::Shared(const Workbook& workbook) const {
  for (const auto& open : workbooks_)
    if (open.get() == &workbook) return open;
  return nullptr;
}

std::string Application::NextWorkbookName(std::string_view base) {
  // Numbers are kept per base, matched regardless of case, and the first spelling is kept. "Book"
  // gives Book1 and then Book2, and "book" after that gives Book3.
  for (auto& [name, number] : bookNumbers_)
    if (automation::EqualsIgnoreCase(name, base)) return name + std::to_string(++number);
  bookNumbers_.emplace_back(std::string(base), 1);
  return std::string(base) + "1";
}

void Application::LoadAddIn(const std::string& fullName) {
  // A quit Excel loads nothing. An add-in whose file name is already open as an add-in workbook is
  // not loaded a second time.
  if (quit_) return;
  const std::string name = system::FileNameOf(fullName);
  for (const auto& workbook : workbooks_)
    if (workbook->IsAddin() && automation::EqualsIgnoreCase(workbook->Name(), name)) return;
  // Each definition with this full name becomes a one-sheet add-in workbook carrying the
  // definition's code and closing handler. Its opened callback then runs with this Excel.
  for (const AddInDefinition& definition : service().addIns()) {
    if (!automation::EqualsIgnoreCase(definition.fullName, fullName)) continue;
    auto model = std::make_unique<WorkbookModel>();
    model->AddSheet("Sheet1");
    auto workbook =
        AddWorkbook(std::move(model), name, system::FolderOf(definition.fullName), true);
    if (definition.code) workbook->SetCode(definition.code());
    workbook->SetAutoClose(definition.closing);
    if (const auto opened = definition.opened) opened(*this);
  }
}

void Application::UnloadAddIn(const std::string& fullName) {
  // The loop walks a copy because closing may change workbooks_. Every open add-in workbook with
  // this full name is closed.
  const auto open = workbooks_;
  for (const auto& workbook : open)
    if (workbook->IsAddin() && automation::EqualsIgnoreCase(workbook->FullName(), fullName))
      workbook->Close(false);
}

}  // namespace platform::excel
