// A workbook open in an Excel. Its data is a WorkbookModel; the Workbook adds the name and folder
// it was opened from or saved to, whether it has unsaved changes, and its code (macros).
//
// A workbook that was closed raises on use, as do its sheets, ranges and names.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Macros.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/office/DocumentProperties.h"
#include "platform/office/OwnerFile.h"

namespace platform::excel {

class Application;
class DefinedName;
class Names;
class Worksheet;
class Worksheets;

class Workbook : public automation::Object {
  struct Private {};

 public:
  static std::shared_ptr<Workbook> Create(std::weak_ptr<excel::Application> excel,
                                          std::unique_ptr<WorkbookModel> model, std::string name,
                                          std::string path, bool isAddin);
  Workbook(std::weak_ptr<excel::Application> excel, std::unique_ptr<WorkbookModel> model,
           std::string name, std::string path, bool isAddin, Private);
  std::string TypeName() const override { return "Workbook"; }

  // The file name with its extension ("Sales.xls"), or "Book1" before the first save.
  std::string Name() const;
  // The folder, without a trailing "\"; empty before the first save.
  std::string Path() const;
  std::string FullName() const;
  bool IsAddin() const { return isAddin_; }

  std::shared_ptr<excel::Names> Names();
  std::shared_ptr<excel::Worksheets> Worksheets();
  std::shared_ptr<excel::Worksheets> Sheets() { return Worksheets(); }
  // Nothing while the workbook has no sheet active.
  automation::ObjectVariable<Worksheet> ActiveSheet();
  std::shared_ptr<office::DocumentProperties> CustomDocumentProperties();

  void Activate();
  // True when the file this one was opened from has its read-only attribute set, or while
  // another Excel edits it (its owner file stands beside it, see office/OwnerFile.h); Save then
  // raises 1004 ("'<name>' is read-only.") and leaves the file as it is.
  bool ReadOnly() const;
  // Save keeps the file where it is; a workbook never saved goes to the default file path.
  void Save();
  // 1004 when another open workbook has that name, another Excel edits that file, or the folder
  // is missing.
  void SaveAs(std::string_view filename);
  // Close(SaveChanges): True saves first, False drops the changes; left out, the changes are
  // dropped as they are when Excel shows no alerts. A Close while one is under way (from a
  // WorkbookBeforeClose handler) does nothing: the first one closes the workbook.
  void Close(std::optional<bool> saveChanges = std::nullopt, std::string_view filename = {});
  bool Saved() const;
  void SetSaved(bool saved);

  std::shared_ptr<excel::Application> Application() const;

  // The workbook's macros (Application.Run); nullptr when it has none.
  const WorkbookCode* code() const { return code_.get(); }
  void SetCode(std::shared_ptr<WorkbookCode> code) { code_ = std::move(code); }
  // What an add-in workbook does as it closes, in the Excel closing it: its Auto_Close, which is
  // no event and so runs whether or not events are on. A failure in it is passed over.
  void SetAutoClose(std::function<void(excel::Application&)> autoClose) {
    autoClose_ = std::move(autoClose);
  }

  // Used by the object model. model() raises when the workbook was closed.
  WorkbookModel& model() const;
  bool closed() const { return closed_; }
  std::shared_ptr<Worksheet> SheetObject(SheetId id);
  std::shared_ptr<DefinedName> NameObject(NameId id);
  void MarkClosed();
  // A workbook opened from its file for editing takes the file's owner file, or is read-only
  // (the file read-only, or another Excel's).
  void TakeOwnerFile();

 private:
  std::weak_ptr<excel::Application> excel_;
  std::unique_ptr<WorkbookModel> model_;
  std::string name_;
  std::string path_;
  bool isAddin_;
  bool closed_ = false;
  bool closing_ = false;  // Close under way
  bool readOnly_ = false;
  std::unique_ptr<office::OwnerFile> owner_;
  std::uint64_t savedRevision_;
  std::shared_ptr<WorkbookCode> code_;
  std::function<void(excel::Application&)> autoClose_;
  std::map<SheetId, std::shared_ptr<Worksheet>> sheets_;
  std::map<NameId, std::weak_ptr<DefinedName>> names_;
};

}  // namespace platform::excel
