#include "apps/demo/DesignRoad.h"

#include <iostream>
#include <stdexcept>
#include <vector>

#include "apps/desktop/Desktop.h"
#include "apps/marrowby/Marrowby.h"
#include "designer/select/frmMain.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/Forms.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"

namespace demo {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using designer::select::frmMain;

constexpr std::string_view kWordBase = "Qarn Related Word Template - Base.dot";
constexpr std::string_view kExcelBase = "Qarn Related Excel Template - Base.xlt";

// Copies a base template to the user templates folder under the template's name.
std::string CopyBaseTemplate(platform::system::Machine& machine, std::string_view base,
                             std::string_view templateName) {
  const std::string folder = machine.UserTemplatesFolder();
  const std::string path = platform::system::JoinOutsideName(folder, templateName);
  machine.files().CreateFolders(folder);
  machine.files().CopyFile(platform::system::JoinPath(machine.ProgramFolder(), base), path);
  return path;
}

// What the template's macro does: create the designer's public class, call StartMarrowby late
// bound, and let the object go when the macro ends.
void StartDesigner(platform::system::Machine& machine, std::string_view progId, Variant document,
                   Variant application, std::string_view templateName) {
  auto marrowby = machine.classes().CreateObject(progId);
  std::vector<Variant> arguments = {std::move(document), std::move(application),
                                    Variant(std::string(templateName))};
  automation::CallByName(marrowby, "StartMarrowby", automation::CallKind::Method, arguments);
}

// The designer at the field selection dialog, doing what a user does with the mouse.
class Designer {
 public:
  explicit Designer(Desktop& desktop) {
    process_ = desktop.machine().RunningProcess(marrowby::kExeName);
    if (!process_) throw std::runtime_error("the designer did not start");
    dialog_ = forms::FindDefaultInstance<frmMain>(*process_);
    if (!dialog_) throw std::runtime_error("the field selection dialog is not shown");
    // The dialog reads the template and the ERP's tables once it is on the screen.
    if (!desktop.RunUntil([&] { return dialog_->TreeView1.Nodes().Count() > 0; }))
      throw std::runtime_error("the field selection dialog showed no tables");
    std::cout << "  the field selection dialog shows " << RootTexts() << "\n";
  }

  // Shows the fields of a table below the selected one (expanding it first).
  void OpenTable(const std::string& text) {
    forms::Node* selected = dialog_->TreeView1.SelectedItem();
    if (selected && !selected->Expanded()) dialog_->TreeView1.UserToggleNode(*selected);
    for (forms::Node* node = selected ? selected->Child() : nullptr; node; node = node->Next())
      if (node->Text() == text) {
        dialog_->TreeView1.UserClickNode(*node);
        std::cout << "  opened " << text << "\n";
        return;
      }
    throw std::runtime_error("no table " + text + " below " + (selected ? selected->Text() : ""));
  }

  void Choose(const std::vector<std::string>& fields) {
    for (const std::string& text : fields) {
      forms::ListItem* item = FindRow(dialog_->ListView1, text);
      if (!item) throw std::runtime_error("the field list offers no " + text);
      dialog_->ListView1.UserClickItem(*item);
      dialog_->cmdSelect.UserClick();
      std::cout << "  chose " << text << "\n";
    }
  }

  // Ticks Write or Group by for one chosen field.
  void Tick(const std::string& field, forms::CheckBox& box, std::string_view what) {
    forms::ListItem* row = FindRow(dialog_->ListView2, field);
    if (!row) throw std::runtime_error(field + " is not chosen");
    dialog_->ListView2.UserClickItem(*row);
    box.UserClick();
    std::cout << "  marked " << field << " " << what << "\n";
  }
  void Write(const std::string& field) { Tick(field, dialog_->optWrite, "to write back"); }
  void GroupBy(const std::string& field) { Tick(field, dialog_->optGroup, "to group by"); }

  void SetLocation(const std::string& location) {
    dialog_->txtLocation.UserFocus();
    dialog_->txtLocation.SetText(location);
    dialog_->TreeView1.UserFocus();
    std::cout << "  insert at " << dialog_->txtLocation.Text() << "\n";
  }

  // Insert: the fields go into the template and their mapping to the ERP; the dialog closes and,
  // with nothing else holding it, the designer's process ends.
  void Insert() {
    std::cout << "  pressed " << dialog_->cmdInsert.Caption() << "\n";
    process_->RunAtBoundary([&] { dialog_->cmdInsert.UserClick(); });
    std::cout << "  the designer " << (process_->ended() ? "has ended" : "is still running")
              << "\n";
  }

 private:
  // A row whose text is the field's text, or begins with it and " (" (a chosen field).
  static forms::ListItem* FindRow(forms::ListView& list, const std::string& text) {
    for (forms::ListItem* item : list.ListItems().All()) {
      const std::string& row = item->Text();
      // Fields the dictionary marks come with a leading blank.
      const std::string trimmed = row.starts_with(' ') ? row.substr(1) : row;
      if (trimmed == text || trimmed.starts_with(text + " (")) return item;
    }
    return nullptr;
  }
  std::string RootTexts() const {
    std::string texts;
    for (forms::Node* node : dialog_->TreeView1.Nodes().All())
      if (!node->Parent()) texts += (texts.empty() ? "" : ", ") + node->Text();
    return texts;
  }

  std::shared_ptr<platform::system::Process> process_;
  std::shared_ptr<frmMain> dialog_;
};

}  // namespace

std::string DesignWordTemplate(Desktop& desktop, std::string_view templateName) {
  auto& machine = desktop.machine();
  const std::string path = CopyBaseTemplate(machine, kWordBase, templateName);
  std::cout << "Word: designing " << path << "\n";
  auto word = std::dynamic_pointer_cast<platform::word::Application>(
      machine.classes().CreateObject("Word.Application"));
  auto document = word->Documents()->Open(path);
  StartDesigner(machine, "Marrowby.WordIntegrationImpl", Variant(document), Variant(word),
                templateName);

  Designer designer(desktop);
  designer.Choose({"Order number", "Order date", "Order status"});
  designer.OpenTable("Order lines");
  designer.Choose({"Line number", "Item code", "Quantity", "Unit price"});
  designer.Insert();

  document->Save();
  word->Quit(platform::word::wdDoNotSaveChanges);
  return path;
}

// Under the group, after a spacer row, a total of the addresses (their customer numbers counted);
// on a sheet of its own, a cell naming that total. Both follow the group's rows as a fill, a save
// and an undo move them.
void AddTotal(platform::excel::Workbook& book) {
  const auto group = book.Names()->Item("QarnGroup0")->RefersToRange();
  const auto sheet = group->Worksheet();
  const long first = group->Row();
  const long last = first + group->Rows()->Count() - 1;
  const long column = book.Names()->Item("CustomernumberA")->RefersToRange()->Column();
  const auto numbers = sheet->Range(sheet->Cells(first, column), sheet->Cells(last, column));
  sheet->Cells(last + 2, column - 1)->SetValue(Variant("Addresses"));
  const auto total = sheet->Cells(last + 2, column);
  total->SetFormula(Variant("=COUNT(" + numbers->Address(false, false) + ")"));
  auto summary = book.Worksheets()->Add(nullptr, sheet);
  summary->SetName("Summary");
  summary->Range("A1")->SetValue(Variant("Addresses in the overview"));
  summary->Range("B1")->SetFormula(
      Variant("=" + sheet->Name() + "!" + total->Address(false, false)));
  sheet->Activate();
}

std::string DesignExcelTemplate(Desktop& desktop, std::string_view templateName) {
  auto& machine = desktop.machine();
  const std::string path = CopyBaseTemplate(machine, kExcelBase, templateName);
  std::cout << "Excel: designing " << path << "\n";
  auto excel = platform::excel::StartUsersExcel(machine);
  auto book = excel->Workbooks()->Open(path, /*editable=*/true);
  StartDesigner(machine, "Marrowby.ExcelIntegrationImpl", Variant(book), Variant(excel),
                templateName);

  Designer designer(desktop);
  designer.SetLocation("Sheet1!$B$2");
  // The customers' addresses repeat: a workbook row each, in a block per country, the city written
  // back to the ERP. Only the addresses' own fields go in the rows: a customer field there would be
  // filled once, from the first customer, in a workbook of all the customers.
  designer.OpenTable("Addresses");
  designer.Choose({"Country", "Street", "City"});
  designer.GroupBy("Country");
  designer.Write("City");
  designer.Insert();
  AddTotal(*book);

  book->Save();
  book->Close(false);
  excel->Quit();
  return path;
}

}  // namespace demo
