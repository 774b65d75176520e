#include "apps/demo/WorkbookRoad.h"

#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/demo/Bars.h"
#include "apps/demo/ErpRun.h"
#include "apps/desktop/ConsoleUser.h"
#include "apps/desktop/Desktop.h"
#include "erpsim/DemoCompany.h"
#include "erpsim/Install.h"
#include "erpsim/Server.h"
#include "exchange/frmErrors.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/ConsoleText.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Forms.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace demo {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::Variant;

// The user at the save: reads the write-back disclaimer and agrees; every other box and dialog as
// the console user answers it.
class AgreeingUser : public forms::UserAgent {
 public:
  explicit AgreeingUser(std::ostream& out) : console_(out) {}
  long Answer(const forms::MessageBox& box) override { return console_.Answer(box); }
  std::optional<std::string> AnswerInput(const forms::InputBoxRequest& request) override {
    return console_.AnswerInput(request);
  }
  void DriveModal(forms::Form& form) override {
    if (form.Name() != "frmDisclaimer") return console_.DriveModal(form);
    std::cout << "  the user reads the disclaimer \"" << form.Caption() << "\" and agrees\n";
    form.Controls<forms::CommandButton>("cmdAgree").UserClick();
  }

 private:
  desktop::ConsoleUser console_;
};

platform::system::SqliteDatabase& ErpDatabase(platform::system::Machine& machine) {
  return erpsim::InstallErp(machine)->database();
}

// The customers' addresses as the ERP keeps them.
void PrintAddresses(platform::system::Machine& machine) {
  const auto value = [](const char* alias, const char* field) {
    return std::string("LEFT JOIN record_values ") + alias + " ON " + alias +
           ".table_code = n.table_code AND " + alias + ".record_id = n.record_id AND " + alias +
           ".field = 'SACUSADR" + field + "' ";
  };
  auto query = ErpDatabase(machine).Prepare(
      "SELECT n.value, IFNULL(c.value, ''), IFNULL(s.value, ''), IFNULL(t.value, '') "
      "FROM record_values n " +
      value("c", "CODE") + value("s", "STREET") + value("t", "CITY") +
      "WHERE n.table_code = 'SACUSADR' AND n.field = 'SACUSADRCUSTNO' "
      "ORDER BY CAST(n.value AS INTEGER), c.value");
  while (query.Step())
    std::cout << "    customer " << query.Text(0) << " " << query.Text(1) << ": "
              << forms::ConsoleText(query.Text(2)) << ", " << forms::ConsoleText(query.Text(3))
              << "\n";
}

// The workbook Name of the template's field that the ERP maps to `column`.
std::string FieldName(platform::system::Machine& machine, const std::string& templateName,
                      std::string_view column) {
  auto query = ErpDatabase(machine).Prepare(
      "SELECT reference FROM template_properties WHERE template = ? AND qarn_column = ? "
      "ORDER BY group_id, sequence");
  query.Bind(1, templateName).Bind(2, column);
  if (!query.Step())
    throw std::runtime_error(templateName + " has no field of " + std::string(column));
  return query.Text(0);
}

// The one workbook of all the request's customers that Papermint made for the ERP side.
std::string MakeWorkbook(platform::system::Machine& machine, const std::string& templatePath) {
  const ErpRunOutcome outcome = RunPapermintAsTheErp(machine, templatePath,
                                                     {.documentType = 2,
                                                      .documents = 1,
                                                      .request = erpsim::kDemoCustomerRequest,
                                                      .perRecord = false});
  if (outcome.saved.size() != 1) throw std::runtime_error("Papermint made no single workbook");
  std::cout << "  " << machine.files().HostPath(outcome.saved.front()).string() << "\n";
  return outcome.saved.front();
}

// The address rows of the sheet by "<customer> <code>": the values below the two key fields'
// first cells, as far as the row group reaches.
std::map<std::string, long> AddressRows(excel::Workbook& book, excel::Range& customer,
                                        excel::Range& code) {
  const auto group = book.Names()->Item("QarnGroup0")->RefersToRange();
  const long last = group->Row() + group->Rows()->Count() - 1;
  const auto sheet = customer.Worksheet();
  std::map<std::string, long> rows;
  for (long row = customer.Row(); row <= last; ++row) {
    const std::string key = automation::CStr(sheet->Cells(row, customer.Column())->Value()) + " " +
                            automation::CStr(sheet->Cells(row, code.Column())->Value());
    if (key != " ") rows.emplace(key, row);
  }
  return rows;
}

long RowOf(const std::map<std::string, long>& rows, const std::string& address) {
  const auto found = rows.find(address);
  if (found == rows.end()) throw std::runtime_error("the workbook has no address " + address);
  return found->second;
}

// The group's rows as the sheet shows them: the filled cells of a row joined by " | ".
void PrintRows(excel::Workbook& book) {
  const auto group = book.Names()->Item("QarnGroup0")->RefersToRange();
  const auto sheet = group->Worksheet();
  const long last = group->Row() + group->Rows()->Count() - 1;
  for (long row = group->Row(); row <= last; ++row) {
    std::string line;
    for (long column = 1; column <= 8; ++column) {
      const std::string text = automation::CStr(sheet->Cells(row, column)->Value());
      if (!text.empty()) line += (line.empty() ? "" : " | ") + text;
    }
    const bool struck = automation::CBool(sheet->Rows(row)->Font()->Strikethrough());
    std::cout << "    row " << row << ": " << forms::ConsoleText(line)
              << (struck ? "  (struck through)" : "") << "\n";
  }
}

// The total under the group and the summary's cell that names it, as their formulas stand `when`.
void PrintTotal(excel::Workbook& book, std::string_view when) {
  const auto summary = book.Worksheets()->Item("Summary")->Range("B1");
  const std::string named = automation::CStr(summary->Formula());
  const auto mark = named.find('!');
  if (mark == std::string::npos) throw std::runtime_error("the summary names no total: " + named);
  const std::string sheet = named.substr(1, mark - 1);
  const std::string cell = named.substr(mark + 1);
  const auto total = book.Worksheets()->Item(sheet)->Range(cell);
  std::cout << "  " << when << ", the total under the group: " << sheet << "!" << cell << " "
            << automation::CStr(total->Formula()) << "; the summary's B1: " << named << "\n";
}

// What Excel runs when the user clicks a runtime entry of the workbook: the add-in's macro.
void RunMenuEntry(excel::Workbook& book, std::string_view macro) {
  book.Activate();
  book.Application()->Run("AddInCode." + std::string(macro));
}

// What the user does in the workbook before saving it to the ERP.
void EditAsTheUser(platform::system::Machine& machine, excel::Workbook& book,
                   const std::string& templateName) {
  const auto cell = [&](std::string_view column) {
    return book.Names()->Item(FieldName(machine, templateName, column))->RefersToRange();
  };
  const auto customers = cell("SACUSADRCUSTNO");
  const long city = cell("SACUSADRCITY")->Column();
  const auto sheet = customers->Worksheet();
  const auto rows = AddressRows(book, *customers, *cell("SACUSADRCODE"));

  sheet->Cells(RowOf(rows, "1002 MAIN"), city)->SetValue(Variant("Northmouth"));
  std::cout << "  the user changes the city of customer 1002's MAIN address to Northmouth\n";
  sheet->Rows(RowOf(rows, "1001 WH"))->Select();
  RunMenuEntry(book, "ToggleDeleteRecords");
  std::cout << "  the user marks the row of customer 1001's WH address for deletion\n";
  // Longer than the ERP keeps a city.
  const std::string tooLong = "Gullstone, by the old harbour wall";
  sheet->Cells(RowOf(rows, "1004 MAIN"), city)->SetValue(Variant(tooLong));
  std::cout << "  the user types \"" << tooLong
            << "\" as the city of customer 1004's MAIN address\n";
}

// The save through the runtime menu's entry, the user agreeing to the disclaimer.
void SaveToTheErp(platform::system::Machine& machine, excel::Workbook& book) {
  machine.SetService<forms::UserAgent>(std::make_unique<AgreeingUser>(std::cout));
  RunMenuEntry(book, "SaveToQarn");
  machine.SetService<forms::UserAgent>(std::make_unique<desktop::ConsoleUser>(std::cout));
}

// The filled rows of each country, as the fill's rows blocks hold them: "DK 1 row, GB 3 rows".
// Each block's country stands where the first block's does, as far above its first record.
std::string RowsPerCountry(platform::system::Machine& machine, excel::Workbook& book,
                           const std::string& templateName) {
  const auto field = [&](std::string_view column) {
    return book.Names()->Item(FieldName(machine, templateName, column))->RefersToRange();
  };
  const auto country = field("SACUSADRCOUNTRY");
  const long above = field("SACUSADRCUSTNO")->Row() - country->Row();
  std::string summary;
  for (const auto& name : book.Names()->Items()) {
    if (!name->Name().starts_with("QarnRows")) continue;
    const auto block = name->RefersToRange();
    const auto value = block->Worksheet()->Cells(block->Row() - above, country->Column())->Value();
    const long records = static_cast<long>(block->Rows()->Count()) - 1;
    summary += (summary.empty() ? "" : ", ") + forms::ConsoleText(automation::CStr(value)) + " " +
               std::to_string(records) + (records == 1 ? " row" : " rows");
  }
  return summary;
}

// The user refreshes the saved workbook from the ERP, then undoes the refresh.
void RefreshAndUndo(platform::system::Machine& machine, excel::Workbook& book,
                    const std::string& templateName) {
  std::cout << "The user retrieves the ERP data once more\n";
  RunMenuEntry(book, "RetrieveData");
  std::cout << "  Refreshed: " << RowsPerCountry(machine, book, templateName) << "\n";
  PrintTotal(book, "Refreshed");
  RunMenuEntry(book, "UndoRetrieveQarnData");
  std::cout << "  Refresh undone: " << RowsPerCountry(machine, book, templateName) << "\n";
  PrintTotal(book, "Undone");
}

// The error list the save left open, printed and closed by the user.
void PrintErrorList(platform::system::Machine& machine) {
  const auto server = machine.RunningProcess(cellbarrow::kExeName);
  const auto list = server ? forms::FindDefaultInstance<exchange::frmErrors>(*server) : nullptr;
  if (!list || !list->IsLoaded() || !list->Visible()) {
    std::cout << "  no error list: the ERP took every record\n";
    return;
  }
  std::cout << "  the error list \"" << list->Caption() << "\":\n";
  for (const auto* item : list->lvwErrors.ListItems().All())
    std::cout << "    " << item->Text() << "  " << forms::ConsoleText(item->SubItems(1)) << "\n";
  list->cmdClose.UserClick();
}

}  // namespace

void WalkWorkbookRoad(desktop::Desktop& desktop, const std::string& templatePath) {
  auto& machine = desktop.machine();
  const std::string templateName = platform::system::FileNameOf(templatePath);
  std::cout << "The ERP's customer addresses before\n";
  PrintAddresses(machine);

  const std::string path = MakeWorkbook(machine, templatePath);
  // In the Excel the user sees, the workbook made from the template brings the runtime bar and
  // the Data menu's entries through the add-in.
  auto app = excel::StartUsersExcel(machine);
  auto book = app->Workbooks()->Open(path);
  std::cout << "The user opens the workbook in Excel\n";
  PrintBar("the workbook's runtime bar", *app, "ToggleDeleteRecords");
  PrintDataMenu(*app);
  PrintRows(*book);
  EditAsTheUser(machine, *book, templateName);
  SaveToTheErp(machine, *book);
  PrintErrorList(machine);

  std::cout << "The workbook after the save\n";
  PrintRows(*book);
  PrintTotal(*book, "Saved");
  book->Save();
  std::cout << "  saved as " << machine.files().HostPath(path).string() << "\n";
  RefreshAndUndo(machine, *book, templateName);
  book->Close(false);
  app->Quit();

  std::cout << "The ERP's customer addresses after\n";
  PrintAddresses(machine);
}

}  // namespace demo
