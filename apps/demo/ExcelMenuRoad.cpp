#include "apps/demo/ExcelMenuRoad.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/AddInContract.h"
#include "addin/Captions.h"
#include "apps/demo/Administrator.h"
#include "apps/demo/Bars.h"
#include "apps/desktop/Desktop.h"
#include "apps/marrowby/Marrowby.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/ConsoleText.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Forms.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace demo {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
namespace office = platform::office;
using automation::Variant;

std::string Property(excel::Workbook& book, const char* name) {
  try {
    return automation::CStr(book.CustomDocumentProperties()->Item(name)->Value());
  } catch (const automation::AutomationError&) {
    return "(none)";
  }
}

// The first record rows of the filled workbook, at most `count`: each rows block ("QarnRows" Name)
// holds its records above its last row.
std::vector<long> RecordRows(excel::Workbook& book, std::size_t count) {
  std::vector<long> rows;
  for (const auto& name : book.Names()->Items()) {
    if (!name->Name().starts_with("QarnRows")) continue;
    const auto block = name->RefersToRange();
    const long last = block->Row() + static_cast<long>(block->Rows()->Count()) - 1;
    for (long row = block->Row(); row < last && rows.size() < count; ++row) rows.push_back(row);
  }
  if (rows.size() < count)
    throw std::runtime_error("the workbook holds fewer than " + std::to_string(count) + " records");
  return rows;
}

// The user's clicks reach Knobwork through the add-in's macros, as its menu entries and buttons
// bind them; what the user does in Excel itself (opening a workbook, switching workbooks, selecting
// cells) reaches it through the add-in's handlers of Excel's events.
class ExcelMenuRoad {
 public:
  ExcelMenuRoad(desktop::Desktop& desktop, Administrator& user)
      : desktop_(desktop), machine_(desktop.machine()), user_(user) {}

  // Opening the add-in runs its Auto_Open, which creates Knobwork's class and has it put the File
  // entries in place (NewQarnEntry).
  void Start() {
    excel_ = excel::StartUsersExcel(machine_);
    std::cout << "  Excel starts with the add-in, which creates Knobwork.Contact and runs "
                 "NewQarnEntry\n";
    PrintMenu("File entries", *excel_, "File");
    PrintBar("bar 1", *excel_, "NewQarnTemplate");
  }

  // The designer opens the template for editing; the add-in's handler of the opening puts Excel
  // into design-time mode.
  void DesignTime(const std::string& path) {
    excel_->Workbooks()->Open(path, /*editable=*/true);
    std::cout << "  " << platform::system::FileNameOf(path)
              << " opened for design; the add-in's handler of the event calls QarnStandalone\n";
    PrintBar("design bar", *excel_, "InsertQarnFields");
    for (const char* menu : {"Cell", "File", "Insert", "Tools"}) PrintMenu(menu, *excel_, menu);
  }

  // The administrator records the template's folder (the demo company registers it without one),
  // then Knobwork's publish opens the designer's publish dialog, where the user presses Publish.
  void Publish(const std::string& path) {
    const std::string name = platform::system::FileNameOf(path);
    RecordFolder(platform::system::FolderOf(path));
    ScriptPublishing(user_);
    Click(addin::onaction::kPublish);
    auto& dialog = DesignerDialog<designer::admin::frmPublishQarnTemplate>("PublishQarnTemplate");
    designer_->RunAtBoundary([&] { dialog.cmdPublish.UserClick(); });
    std::cout << "  published through Knobwork: " << forms::ConsoleText(name) << "\n";
  }

  // The user chooses the template in the list of published ones and answers the retrieve
  // question Yes (the console's default), so the add-in's RetrieveData fills the workbook.
  void NewWorkbook(const std::string& name) {
    user_.OnModal("frmNewQarnSpreadsheet", [&](forms::Form& form) {
      auto& list = form.Controls<forms::ListView>("lvwNewSpreadsheet");
      forms::ListItem* row = list.ListItems().Find(name);
      if (!row) throw std::runtime_error("the ERP does not offer " + name);
      list.UserClickItem(*row);
      form.Controls<forms::CommandButton>("cmdOK").UserClick();
    });
    Click(addin::onaction::kNewQarnSpreadsheet);
    workbook_ = excel_->ActiveWorkbook().Shared();
    std::cout << "  new workbook " << forms::ConsoleText(workbook_->Name()) << ": Template "
              << Property(*workbook_, "Template") << ", QueryString "
              << Property(*workbook_, "QueryString") << ", Generated "
              << Property(*workbook_, "Generated") << "\n";
    PrintDataMenu(*excel_);
  }

  // The publish closed the template, so the designer opens it again to test it.
  void TestInExcel(const std::string& path) {
    excel_->Workbooks()->Open(path, /*editable=*/true)->Activate();
    Click(addin::onaction::kTestQarnTemplateInExcel);
    auto test = excel_->ActiveWorkbook().Shared();
    std::cout << "  test workbook " << forms::ConsoleText(test->Name()) << ", TestFromTemplate "
              << Property(*test, "TestFromTemplate") << "\n";
    PrintBar("test bar", *excel_, "GoToTemplate");
    Click(addin::onaction::kGoToTemplate);
    std::cout << "  back to " << forms::ConsoleText(excel_->ActiveWorkbook()->Name()) << "\n";
  }

  // Two record rows of the filled workbook marked through the delete toggle, the workbook made
  // active again (the add-in's handler puts Excel back into runtime mode for it).
  void MarkRows() {
    workbook_->Activate();
    PrintBar("runtime bar", *excel_, "ToggleDeleteRecords");
    const auto rows = RecordRows(*workbook_, 3);
    for (long row : {rows[0], rows[1]}) {
      SelectRow(row);
      Click(addin::onaction::kToggleDeleteRecords);
    }
    for (const auto& name : workbook_->Names()->Items())
      if (name->Name().starts_with("QarnDestroy"))
        std::cout << "  row mark " << name->Name() << " " << name->RefersTo() << "\n";
  }

  // The user moves the selection over a marked record row and an unmarked one; each time the
  // add-in's handler calls SetDeleteToggleButton, and 200 ms later Knobwork's timer sets the
  // toggle.
  void FollowSelection() {
    const auto rows = RecordRows(*workbook_, 3);
    for (long row : {rows[0], rows[2]}) {
      SelectRow(row);
      const auto start = std::chrono::steady_clock::now();
      desktop_.RunUntil([&] {
        return std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(300);
      });
      const auto toggle = office::AsButton(ToggleButton());
      std::cout << "  row " << row << " selected: the delete toggle is "
                << (toggle->Enabled() ? "enabled" : "disabled") << " and "
                << (toggle->State() == office::msoButtonDown ? "down" : "up") << "\n";
    }
  }

  // The roads after this one work on the template's file: Excel closes without saving.
  void Quit() {
    for (const auto& book : excel_->Workbooks()->Items()) book->Close(false);
    excel_->Quit();
    std::cout << "  Excel closes without saving\n";
  }

  // Through the File entry for the template's properties, the template being the active workbook.
  void RecordFolder(const std::string& folder) {
    Click(addin::onaction::kQarnTemplateProperties);
    auto& dialog =
        DesignerDialog<designer::admin::frmPropertiesQarnTemplate>("PropertiesQarnTemplate");
    // The folder box is locked to typing (the dialog shows the folder the ERP keeps); the
    // administrator fills it as the ERP's own administration would, and OK writes the record.
    dialog.txtTemplatePath.SetText(folder);
    designer_->RunAtBoundary([&] { dialog.cmdOK.UserClick(); });
    std::cout << "  the administrator records its folder " << forms::ConsoleText(folder) << "\n";
  }

  template <class Dialog>
  Dialog& DesignerDialog(const std::string& member) {
    designer_ = machine_.RunningProcess(marrowby::kExeName);
    auto dialog = designer_ ? forms::FindDefaultInstance<Dialog>(*designer_) : nullptr;
    if (!dialog || !dialog->Visible()) throw std::runtime_error(member + " showed no dialog");
    return *dialog;
  }

  void Click(std::string_view macro) { excel_->Run(macro); }

  void SelectRow(long row) {
    excel_->ActiveSheet()->Range(std::to_string(row) + ":" + std::to_string(row))->Select();
  }

  // The runtime bar's delete toggle, whatever its caption.
  std::shared_ptr<office::CommandBarControl> ToggleButton() {
    for (const auto& control : AddInBar(*excel_, "ToggleDeleteRecords")->Controls()->Items())
      if (control->OnAction().ends_with("ToggleDeleteRecords")) return control;
    throw std::runtime_error("the runtime bar has no delete toggle");
  }

 private:
  desktop::Desktop& desktop_;
  platform::system::Machine& machine_;
  Administrator& user_;
  std::shared_ptr<excel::Application> excel_;
  std::shared_ptr<excel::Workbook> workbook_;
  std::shared_ptr<platform::system::Process> designer_;
};

}  // namespace

void WalkExcelMenuRoad(desktop::Desktop& desktop, const std::string& excelPath) {
  std::cout << "Knobwork: the Excel menu library in a workbook\n";
  ExcelMenuRoad road(desktop, DemoUser(desktop.machine()));
  road.Start();
  road.DesignTime(excelPath);
  road.Publish(excelPath);
  road.NewWorkbook(platform::system::FileNameOf(excelPath));
  road.TestInExcel(excelPath);
  road.MarkRows();
  road.FollowSelection();
  road.Quit();
}

}  // namespace demo
