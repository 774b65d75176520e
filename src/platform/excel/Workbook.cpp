/*
 * Wraps a WorkbookModel as an automation object bound weakly to its Application, adding the name
 * and folder it lives under, its read-only state, its owner file and the model revision it was
 * last saved at. Nearly every member first calls model(), which raises "object deleted" once
 * closed_ is set, so a closed workbook refuses use. Saved() compares the model's revision with
 * savedRevision_, which Save, SaveAs and SetSaved move. Close raises WorkbookBeforeClose, saves if
 * asked, runs an add-in's auto-close, tells the Application and then MarkClosed drops the owner
 * file and cached sheet objects. Sheet objects are cached strongly per id, name objects weakly.
 */
#include "platform/excel/Workbook.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/excel/AppEvents.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Names.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/OfficeErrors.h"
#include "platform/system/FileAttributes.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace platform::excel {

// The Private tag can only be made inside the class, so every Workbook comes through here inside a
// shared_ptr, which the shared_from_this calls in Names, Worksheets, SheetObject and Close need.
std::shared_ptr<Workbook> Workbook::Create(std::weak_ptr<excel::Application> excel,
                                           std::unique_ptr<WorkbookModel> model, std::string name,
                                           std::string path, bool isAddin) {
  return std::make_shared<Workbook>(std::move(excel), std::move(model), std::move(name),
                                    std::move(path), isAddin, Private{});
}

// model_ is declared before savedRevision_, so it is already set when its revision is read: a
// workbook starts out counted as saved.
Workbook::Workbook(std::weak_ptr<excel::Application> excel, std::unique_ptr<WorkbookModel> model,
                   std::string name, std::string path, bool isAddin, Private)
    : excel_(std::move(excel)),
      model_(std::move(model)),
      name_(std::move(name)),
      path_(std::move(path)),
      isAddin_(isAddin),
      savedRevision_(model_->revision()) {}

WorkbookModel& Workbook::model() const {
  if (closed_) automation::Raise(office::kObjectDeleted, "Excel", "The workbook has been closed.");
  return *model_;
}

std::string Workbook::Name() const {
  // Called only for its check, so a closed workbook raises rather than returning a stale name.
  model();
  return name_;
}

std::string Workbook::Path() const {
  model();
  return path_;
}

std::string Workbook::FullName() const {
  model();
  // An unsaved "Book1" gives "Book1"; path "C:\Data" and name "Sales.xls" give
  // "C:\Data\Sales.xls".
  return path_.empty() ? name_ : path_ + "\\" + name_;
}

std::shared_ptr<excel::Names> Workbook::Names() {
  model();
  return std::make_shared<excel::Names>(std::static_pointer_cast<Workbook>(shared_from_this()));
}

std::shared_ptr<excel::Worksheets> Workbook::Worksheets() {
  model();
  return std::make_shared<excel::Worksheets>(
      std::static_pointer_cast<Workbook>(shared_from_this()));
}

automation::ObjectVariable<Worksheet> Workbook::ActiveSheet() {
  const SheetId active = model().activeSheet;
  // Sheet id 0 stands for no active sheet and gives Nothing.
  return active != 0 ? SheetObject(active) : nullptr;
}

std::shared_ptr<office::DocumentProperties> Workbook::CustomDocumentProperties() {
  // The properties object may outlive the workbook object; a change then marks nothing.
  std::weak_ptr<Object> weak = weak_from_this();
  return std::make_shared<office::DocumentProperties>(model().properties(), [weak] {
    // Goes to model_ directly rather than through model(), so a property change after the workbook
    // closed does not raise.
    if (auto self = weak.lock()) static_cast<Workbook&>(*self).model_->Touch();
  });
}

std::shared_ptr<excel::Application> Workbook::Application() const {
  auto excel = excel_.lock();
  // Once the Application is gone every call that needs it raises kServerUnavailable.
  if (!excel) automation::Raise(kServerUnavailable);
  return excel;
}

void Workbook::Activate() {
  model();
  // An add-in is never made the active workbook.
  if (!isAddin_) Application()->ActivateWorkbook(*this);
}

namespace {

[[noreturn]] void RaiseReadOnly() {
  automation::Raise(kExcelError, "Excel",
                    "Cannot save as that name. Document was opened as read-only.");
}

}  // namespace

bool Workbook::ReadOnly() const {
  model();
  return readOnly_;
}

void Workbook::TakeOwnerFile() {
  system::Machine& machine = Application()->machine();
  // A file whose read-only attribute is set opens read-only, as one another Excel edits does.
  if (system::GetAttr(machine.files(), FullName()) & system::vbReadOnly) {
    readOnly_ = true;
    return;
  }
  // Take gives no owner file when the lock cannot be had, and the workbook then opens read-only.
  owner_ = office::OwnerFile::Take(machine, FullName(), office::OwnerFileStyle::Excel);
  readOnly_ = !owner_;
}

void Workbook::Save() {
  model();
  // Raises before anything is written, so the file stays as it was.
  if (readOnly_) automation::Raise(kExcelError, "Excel", "'" + name_ + "' is read-only.");
  if (path_.empty()) {
    // A never-saved "Book1" goes to "<DefaultFilePath>\Book1.xls"; SaveAs then sets name_ and
    // path_ from that file name.
    SaveAs(Application()->DefaultFilePath() + "\\" + name_ + ".xls");
    return;
  }
  // Held until the function returns, so the write below happens while it is in place.
  const system::FileSystem::OwnerSave own(Application()->machine().files(),
                                          office::OwnerFile::PathOf(owner_));
  Application()->service().files().Write(*model_, FullName());
  savedRevision_ = model_->revision();
}

void Workbook::SaveAs(std::string_view filename) {
  model();
  auto excel = Application();
  const std::string name = system::FileNameOf(filename);
  // The clash test skips this workbook and ignores case, so saving under its own name again is
  // allowed.
  for (const auto& other : excel->OpenWorkbooks())
    if (other.get() != this && automation::EqualsIgnoreCase(other->Name(), name))
      automation::Raise(kExcelError, "Excel",
                        "You cannot save this workbook with the same name as another open "
                        "workbook.");
  // An add-in saves without taking an owner file; for any other, failing to take one for the new
  // file raises the read-only error before writing.
  if (!isAddin_ && !office::OwnerFile::TakeForSave(excel->machine(), owner_, filename,
                                                   office::OwnerFileStyle::Excel))
    RaiseReadOnly();
  const system::FileSystem::OwnerSave own(excel->machine().files(),
                                          office::OwnerFile::PathOf(owner_));
  excel->service().files().Write(*model_, filename);
  // Reached only after Write returned, so a failed write leaves the name, folder and saved state
  // unchanged.
  readOnly_ = false;
  name_ = name;
  path_ = system::FolderOf(filename);
  savedRevision_ = model_->revision();
}

void Workbook::Close(std::optional<bool> saveChanges, std::string_view filename) {
  model();
  // A close from a handler of this close (its BeforeClose closing it again, or quitting Excel)
  // leaves it to the close under way.
  if (closing_) return;
  closing_ = true;
  // Its destructor clears closing_ on every way out, a raised error included, so a later Close can
  // run.
  struct Done {
    bool& closing;
    ~Done() { closing = false; }
  } done{closing_};
  // Keeps this object alive while handlers run, even if they drop every other reference to it.
  auto keepAlive = std::static_pointer_cast<Workbook>(shared_from_this());
  const auto excel = excel_.lock();
  if (excel && !isAddin_)
    excel->RaiseEvent([&](AppEvents& events) { events.WorkbookBeforeClose(keepAlive); });
  // A handler may have closed the workbook by another route while the event ran.
  if (closed_) return;
  // Saves only when asked to and there are changes; a file name given chooses SaveAs over Save.
  if (saveChanges.value_or(false) && !Saved()) {
    if (!filename.empty())
      SaveAs(filename);
    else
      Save();
  }
  // Auto_Close of an add-in runs whether or not events are on; any error it raises is passed over.
  if (excel && isAddin_ && autoClose_) automation::PassOver([&] { autoClose_(*excel); });
  // After a handler quit Excel (here or as the workbook is deactivated) there is no active
  // workbook to hand on.
  const bool wasActive = excel && !isAddin_ && !excel->HasQuit() && excel->DeactivateClosing(*this);
  if (excel) excel->WorkbookClosed(*this);
  MarkClosed();
  // Hands activation on only if this was the active workbook and Excel is still running.
  if (wasActive && !excel->HasQuit()) excel->ActivateNext();
}

void Workbook::MarkClosed() {
  closed_ = true;
  // Releases the owner file so another Excel can edit the file.
  owner_.reset();
  sheets_.clear();
}

bool Workbook::Saved() const {
  return model().revision() == savedRevision_;
}

// Example: revision 5 and savedRevision_ 5; SetSaved(false) makes it 4, so Saved() is false until
// a save or SetSaved(true).
void Workbook::SetSaved(bool saved) {
  model();
  // Saved = False marks the workbook changed without changing it.
  if (saved)
    savedRevision_ = model_->revision();
  else if (savedRevision_ == model_->revision())
    --savedRevision_;
}

// Gives the same Worksheet object for an id for as long as the workbook stays open; a deleted
// sheet raises.
std::shared_ptr<Worksheet> Workbook::SheetObject(SheetId id) {
  if (!model().FindSheet(id))
    automation::Raise(office::kObjectDeleted, "Excel", "The sheet has been deleted.");
  auto& object = sheets_[id];
  if (!object)
    object =
        std::make_shared<Worksheet>(std::static_pointer_cast<Workbook>(shared_from_this()), id);
  return object;
}

// Held weakly: once every user lets a name object go, the next call makes a fresh one for the same
// id.
std::shared_ptr<DefinedName> Workbook::NameObject(NameId id) {
  if (auto existing = names_[id].lock()) return existing;
  auto object =
      std::make_shared<DefinedName>(std::static_pointer_cast<Workbook>(shared_from_this()), id);
  names_[id] = object;
  return object;
}

}  // namespace platform::excel
