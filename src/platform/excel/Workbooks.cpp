/*
 * Implements the Workbooks collection over an Application held only weakly, so every call first
 * resolves it through Excel(). Count, Items and index lookup skip add-in workbooks, while lookup
 * by name also finds add-ins. Add builds a WorkbookModel, either blank or read from a file, stamps
 * its creation time and hands it to the Application. Open first scans the open workbooks for the
 * same file or a clashing name. It then sends unedited templates to Add and registered add-in
 * files to LoadAddIn before it reads an ordinary file.
 */
#include "platform/excel/Workbooks.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/AppEvents.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Workbook.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace platform::excel {
namespace {

using automation::EqualsIgnoreCase;

bool IsTemplate(std::string_view path) {
  // Takes the text from the last dot, so "Report.XLTX" gives ".XLTX", which counts as a template;
  // a path with no dot is never one.
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view ext = path.substr(dot);
  return EqualsIgnoreCase(ext, ".xlt") || EqualsIgnoreCase(ext, ".xltx") ||
         EqualsIgnoreCase(ext, ".xltm");
}

std::string BaseName(std::string_view path) {
  std::string name = system::FileNameOf(path);
  // A dot at position 0 is kept, so ".hidden" stays whole, while "Invoice.xltx" becomes "Invoice".
  if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::unique_ptr<WorkbookModel> BlankWorkbook(int sheets) {
  auto model = std::make_unique<WorkbookModel>();
  // Sheets are named Sheet1 to Sheetn in order; a count of zero or less adds no sheets.
  for (int i = 1; i <= sheets; ++i) model->AddSheet("Sheet" + std::to_string(i));
  return model;
}

}  // namespace

std::shared_ptr<Application> Workbooks::Excel() const {
  auto excel = excel_.lock();
  // Each public method passes through here, so a released Application raises kServerUnavailable
  // and a stopped one is caught by CheckRunning before any workbook is touched.
  if (!excel) automation::Raise(kServerUnavailable);
  excel->CheckRunning();
  return excel;
}

long Workbooks::Count() const {
  return static_cast<long>(Items().size());
}

std::vector<std::shared_ptr<Workbook>> Workbooks::Items() const {
  std::vector<std::shared_ptr<Workbook>> items;
  for (const auto& workbook : Excel()->OpenWorkbooks())
    if (!workbook->IsAddin()) items.push_back(workbook);
  return items;
}

std::shared_ptr<Workbook> Workbooks::Item(const office::ItemKey& key) const {
  if (key.IsName()) {
    // Name lookup scans every open workbook, add-ins included, which index lookup cannot reach.
    for (const auto& workbook : Excel()->OpenWorkbooks())
      if (EqualsIgnoreCase(workbook->Name(), key.name())) return workbook;
    automation::Raise(automation::err::kSubscriptOutOfRange);
  }
  const auto items = Items();
  // The index is 1-based over Items(), so with two non-add-in workbooks both 0 and 3 raise
  // subscript out of range.
  if (key.index() < 1 || key.index() > static_cast<long>(items.size()))
    automation::Raise(automation::err::kSubscriptOutOfRange);
  return items[static_cast<std::size_t>(key.index() - 1)];
}

std::shared_ptr<Workbook> Workbooks::Add(const automation::Variant& templateOrType) {
  auto excel = Excel();
  std::unique_ptr<WorkbookModel> model;
  std::string name;
  if (templateOrType.IsEmpty()) {
    model = BlankWorkbook(3);
    name = excel->NextWorkbookName("Book");
  } else if (!templateOrType.IsString()) {
    // Any non-string value other than xlWBATWorksheet is refused with the Excel error.
    if (automation::CLng(templateOrType) != xlWBATWorksheet)
      automation::Raise(kExcelError, "Excel", "Add method of Workbooks class failed");
    model = BlankWorkbook(1);
    name = excel->NextWorkbookName("Book");
  } else {
    const std::string& path = templateOrType.AsString();
    model = excel->service().files().Read(path);
    // The new name starts from the file's base name, so "Invoice.xltx" gives
    // NextWorkbookName("Invoice").
    name = excel->NextWorkbookName(BaseName(path));
  }
  model->created = excel->machine().clock().Now();
  // The empty folder leaves an added workbook with no file location.
  return excel->AddWorkbook(std::move(model), std::move(name), "");
}

std::shared_ptr<Workbook> Workbooks::Open(std::string_view filename, bool editable) {
  auto excel = Excel();
  const std::string name = system::FileNameOf(filename);
  const std::string folder = system::FolderOf(filename);
  for (const auto& workbook : excel->OpenWorkbooks()) {
    if (workbook->IsAddin()) continue;
    // A workbook already open from the same folder and file is activated and returned instead of
    // being read again.
    if (EqualsIgnoreCase(workbook->FullName(), std::string(folder) + "\\" + name)) {
      workbook->Activate();
      return workbook;
    }
    // This runs after the full-path match, so only a same-named file from another folder raises.
    if (EqualsIgnoreCase(workbook->Name(), name))
      automation::Raise(kExcelError, "Excel",
                        "A document with the name '" + name +
                            "' is already open. You cannot open two documents with the same "
                            "name, even if the documents are in different folders.");
  }
  // The open-workbook checks above come first, so a template that is already open is activated
  // rather than copied.
  if (IsTemplate(filename) && !editable) return Add(automation::Variant(std::string(filename)));
  // An add-in's file opens as the add-in workbook, with its code.
  for (const AddInDefinition& definition : excel->service().addIns())
    if (EqualsIgnoreCase(definition.fullName, filename)) {
      excel->LoadAddIn(definition.fullName);
      // Returns through Item by name, because an add-in workbook has no place in the indexed list.
      return Item(std::string_view(name));
    }
  auto model = excel->service().files().Read(filename);
  auto workbook = excel->AddWorkbook(std::move(model), name, folder);
  workbook->TakeOwnerFile();
  if (auto code = excel->service().CodeFor(filename)) workbook->SetCode(std::move(code));
  // Only this path raises WorkbookOpen, and it does so after the code is attached; the template
  // and add-in paths return earlier without it.
  excel->RaiseEvent([&](AppEvents& events) { events.WorkbookOpen(workbook); });
  return workbook;
}

}  // namespace platform::excel
