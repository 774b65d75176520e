// bench-retrieve: the workbook retrieve as a user runs it through the add-in, timed, beside our
// fill of the same records from arrays. Run by scripts/bench-retrieve in Release, never by the
// tests.
//
//   bench-retrieve make ORDERS CUSTOMERS DATABASE
//     A new ERP database file: the demo company with customers up to CUSTOMERS in all and ORDERS
//     generated sales orders (bench/erpsim/SalesOrders.h: dates spread over 2024, customers in
//     turn), and the mapping of the template "Bench Orders.xlt" (main table the orders; the
//     order's date grouping the records, six more fields of the order, three of its customer
//     through the order's reference) with a request for Papermint over the generated orders.
//
//   bench-retrieve run DATABASE WORK STEP...
//     A desktop in WORK/home on a copy of DATABASE, Excel started with the add-in as a user starts
//     it, the template written into the user's templates folder; then the steps in order, each
//     timed and printed as "STEP: S s":
//       fill       our fill from arrays: the request's records fetched as the record fetch hands
//                  them over (not timed), then filled into a new workbook from the template
//                  (FillWorkbook, the fill the retrieve runs, without the ERP);
//       retrieve   a new workbook from the template, the add-in's RetrieveData on it; the
//                  records it shows are written to WORK/records.tsv (order number, customer
//                  number, date yyyy-mm-dd, customer name) for the script's check;
//       refresh    RetrieveData again on that workbook;
//       undo       the add-in's UndoRetrieveQarnData on it;
//       related    the demo template's workbook with its customers and, in a second row group,
//                  their orders (a related table of the customer), retrieved through the add-in;
//       papermint  Papermint's Excel run of the template over the request, as the ERP side
//                  starts it, the workbook kept in WORK/out;
//       save=N     a new workbook retrieved (not timed), the delivery address changed on N record
//                  rows spread evenly, then the add-in's SaveToQarn, the disclaimer agreed.
//     Every message box shown is printed on standard error and counted ("boxes: N"), but for the
//     question the undo asks.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "apps/desktop/ConsoleUser.h"
#include "apps/desktop/Desktop.h"
#include "apps/desktop/PapermintRun.h"
#include "bench/erpsim/SalesOrders.h"
#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "erpsim/ErpDatabase.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/records/RecordRequest.h"
#include "platform/automation/Array.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Date.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "platform/system/Sqlite.h"

namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::Variant;
using Clock = std::chrono::steady_clock;
using WorkbookRef = std::shared_ptr<excel::Workbook>;

constexpr const char* kUsage =
    "usage: bench-retrieve make ORDERS CUSTOMERS DATABASE\n"
    "       bench-retrieve run DATABASE WORK "
    "(fill|retrieve|refresh|undo|related|papermint|save=N)...";
constexpr const char* kTemplate = "Bench Orders.xlt";  // bench::OrdersByDate()
constexpr const char* kRequest = "retrieve-bench";
constexpr const char* kSheet = "Orders";

// The cell of each field of the template (bench::OrdersByDate): the group-by field on the header
// row 2, the others on the record row 3.
constexpr std::pair<const char*, const char*> kCells[] = {
    {"OrderDate", "A2"},     {"OrderNumber", "B3"},   {"OrderCustomer", "C3"},
    {"OrderEntered", "D3"},  {"OrderEmployee", "E3"}, {"OrderStatus", "F3"},
    {"OrderAddress", "G3"},  {"CustomerName", "H3"},  {"CustomerGroup", "I3"},
    {"CustomerLimit", "J3"},
};
constexpr long kNumberColumn = 2, kCustomerColumn = 3, kAddressColumn = 7, kNameColumn = 8;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void MakeDatabase(long orders, long customers, const fs::path& path) {
  fs::remove(path);
  auto db = erpsim::OpenErpDatabase(path.string());
  platform::system::SqliteWriteTransaction transaction(*db);
  bench::AddTemplate(*db, bench::OrdersByDate());
  db->Prepare("INSERT INTO record_requests (request_key, template, query_text) VALUES (?, ?, '')")
      .Bind(1, kRequest)
      .Bind(2, kTemplate)
      .Run();
  bench::AddCustomers(*db, customers);
  bench::AddOrders(*db, orders, customers, kRequest);
  transaction.Commit();
}

// The user: agrees to the save's disclaimer; every box printed and answered as the console user
// answers it, and counted.
class BenchUser : public forms::UserAgent {
 public:
  long Answer(const forms::MessageBox& box) override {
    ++boxes;
    return console_.Answer(box);
  }
  std::optional<std::string> AnswerInput(const forms::InputBoxRequest& request) override {
    return console_.AnswerInput(request);
  }
  void DriveModal(forms::Form& form) override {
    if (form.Name() == "frmDisclaimer")
      form.Controls<forms::CommandButton>("cmdAgree").UserClick();
    else
      console_.DriveModal(form);
  }
  long boxes = 0;

 private:
  desktop::ConsoleUser console_{std::cerr};
};

// The bench template: the orders' row group on rows 2 to 4, the property "Template".
void WriteTemplate(excel::Application& app, const std::string& path) {
  auto book = app.Workbooks()->Add(Variant(excel::xlWBATWorksheet));
  book->CustomDocumentProperties()->Add("Template", false, platform::office::msoPropertyTypeString,
                                        Variant(kTemplate));
  auto sheet = book->Worksheets()->Item(1);
  sheet->SetName(kSheet);
  sheet->Range("A1")->SetValue(Variant("Orders by date"));
  book->Names()->Add("QarnGroup0", Variant(sheet->Range("2:4")));
  for (const auto& [reference, cell] : kCells)
    book->Names()->Add(reference, Variant(sheet->Range(cell)));
  sheet->Range("A2")->SetNumberFormat(Variant("yyyy-mm-dd"));
  book->SaveAs(path);
  book->Close(false);
}

// The demo template's workbook (as the tests make it) with its orders in a second row group.
WorkbookRef RelatedWorkbook(excel::Application& app) {
  auto book = app.Workbooks()->Add(Variant(excel::xlWBATWorksheet));
  book->CustomDocumentProperties()->Add("Template", false, platform::office::msoPropertyTypeString,
                                        Variant(erpsim::kDemoExcelTemplate));
  auto customers = book->Worksheets()->Item(1);
  customers->SetName("Customers");
  auto summary = book->Worksheets()->Add(nullptr, customers);
  summary->SetName("Summary");
  const auto name = [&](const char* text, excel::Worksheet& sheet, const char* address) {
    book->Names()->Add(text, Variant(sheet.Range(address)));
  };
  customers->Range("A1")->SetValue(Variant("Customer overview"));
  name("QarnGroup0", *customers, "3:4");
  name("CustomerNumber", *customers, "A3");
  name("CustomerName", *customers, "B3");
  name("QarnGroup1", *customers, "7:8");
  name("OrderNumber", *customers, "A7");
  name("OrderDate", *customers, "B7");
  name("QarnFiltersOnThisCell0", *summary, "B2");
  customers->Activate();
  return book;
}

std::string Iso(const Variant& value) {
  if (value.Type() != automation::VarType::Date) return automation::CStr(value);
  const auto civil = value.AsDate().ToCivil();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
  return text;
}

// The orders the sheet shows, one line each: number, customer, date (from the header row above its
// records), customer name. Returns how many.
long WriteRecords(excel::Workbook& book, const fs::path& path) {
  const auto group = book.Names()->Item("QarnGroup0")->RefersToRange();
  // The group's Name spans whole rows: read only the columns the check needs, not 16,384 a row.
  const Variant all = group->Resize(std::nullopt, kNameColumn)->Value();
  const automation::Array& cells = all.AsArray();
  std::ofstream out(path);
  std::string date;
  long records = 0;
  const long rows = static_cast<long>(group->Rows()->Count());
  for (long r = 1; r <= rows; ++r) {
    const std::string number = automation::CStr(cells(r, kNumberColumn));
    if (number.empty()) {
      if (!cells(r, 1).IsEmpty()) date = Iso(cells(r, 1));
      continue;
    }
    out << number << '\t' << automation::CStr(cells(r, kCustomerColumn)) << '\t' << date << '\t'
        << automation::CStr(cells(r, kNameColumn)) << '\n';
    ++records;
  }
  return records;
}

class Bench {
 public:
  Bench(const fs::path& database, const fs::path& work)
      : work_(work), desktop_(Prepare(database, work), std::cerr) {
    machine().SetService<forms::UserAgent>(std::unique_ptr<BenchUser>(user_ = new BenchUser));
    excel_ = excel::StartUsersExcel(machine());
    templatePath_ = platform::system::JoinPath(machine().UserTemplatesFolder(), kTemplate);
    machine().files().CreateFolders(platform::system::FolderOf(templatePath_));
    WriteTemplate(*excel_, templatePath_);
  }

  void Run(const std::string& step) {
    if (step == "fill") {
      Fill();
    } else if (step == "retrieve") {
      book_ = NewWorkbook();
      RunMacro(*book_, "RetrieveData", step);
      std::cout << "records: " << WriteRecords(*book_, work_ / "records.tsv") << "\n";
    } else if (step == "refresh" || step == "undo") {
      if (!book_) throw std::runtime_error(step + " needs a retrieve before it");
      // The undo asks the user first: that box is expected.
      if (step == "undo") user_->boxes -= 1;
      RunMacro(*book_, step == "refresh" ? "RetrieveData" : "UndoRetrieveQarnData", step);
    } else if (step == "related") {
      auto book = RelatedWorkbook(*excel_);
      RunMacro(*book, "RetrieveData", step);
      book->Close(false);
    } else if (step == "papermint") {
      // Papermint keeps every workbook left open unsaved: the retrieved one is closed first.
      if (book_) book_->Close(false);
      book_.reset();
      Papermint();
    } else if (step.starts_with("save=")) {
      Save(std::stol(step.substr(5)));
    } else {
      throw std::invalid_argument("no step " + step);
    }
  }

  long boxes() const { return user_->boxes; }

 private:
  static fs::path Prepare(const fs::path& database, const fs::path& work) {
    const fs::path home = work / "home";
    fs::remove_all(home);
    fs::create_directories(home);
    fs::copy_file(database, erpsim::DatabasePathFor(home));
    setenv("KELVANE_HOME", home.c_str(), 1);
    unsetenv("KELVANE_ERP_DB");
    return KELVANE_PROGRAM_FOLDER;
  }

  platform::system::Machine& machine() { return desktop_.machine(); }

  WorkbookRef NewWorkbook() {
    auto book = excel_->Workbooks()->Add(Variant(templatePath_));
    book->Activate();
    return book;
  }

  // What Excel runs when the user clicks a runtime entry of the workbook; timed and printed
  // under `step` unless that is empty.
  void RunMacro(excel::Workbook& book, std::string_view macro, std::string_view step = {}) {
    book.Activate();
    const auto start = Clock::now();
    excel_->Run("AddInCode." + std::string(macro));
    if (!step.empty()) Print(step, start);
  }

  static void Print(std::string_view step, Clock::time_point start) {
    std::printf("%.*s: %.3f s\n", static_cast<int>(step.size()), step.data(), SecondsSince(start));
  }

  void Fill() {
    auto process = machine().StartProcess({.exeName = "RetrieveBench", .title = "Benchmark"});
    platform::system::ClientObjectLifetime client(process);
    exchange::records::PropertyCollectionRef collection;
    Variant blocks;
    process->RunAtBoundary([&] {
      if (!erp::DIVereve::EnsureErpSession(*process))
        throw std::runtime_error("no ERP session for the fill");
      automation::ObjectRef query;
      exchange::records::RecordValues values;
      exchange::records::RecordRequestCaller caller{.key = std::string("@") + kTemplate,
                                                    .queryText = "",
                                                    .filterList = nullptr,
                                                    .queryProcedure = query};
      exchange::records::OpenQueryProcedure(*process, query);
      exchange::records::RunRecordRequest(*process, caller, values, blocks);
      exchange::records::HandOverToCollection(values, collection);
    });
    auto book = NewWorkbook();
    auto fieldCount = static_cast<std::int32_t>(book->Names()->Count());
    const auto start = Clock::now();
    if (!exchange::FillWorkbook(*process, *book, collection, blocks, fieldCount, "0"))
      throw std::runtime_error("the fill did not complete");
    Print("fill", start);
    book->Close(false);
  }

  void Papermint() {
    const fs::path copy = work_ / "erp copy" / kTemplate;
    fs::create_directories(copy.parent_path());
    fs::copy_file(machine().files().HostPath(templatePath_), copy,
                  fs::copy_options::overwrite_existing);
    const fs::path out = work_ / "out";
    fs::remove_all(out);
    desktop::PapermintRun run;
    run.argumentText = "Qarn@SetTemplate@" + machine().files().WindowsPath(copy) + "@2@1@1@" +
                       kRequest + "@" + std::string(erpsim::kDemoCompanyNumber) + "@0@";
    run.outFolder = out;
    const auto start = Clock::now();
    const auto outcome = desktop::RunPapermint(machine(), run);
    Print("papermint", start);
    if (!outcome.folderError.empty()) throw std::runtime_error(outcome.folderError);
    if (outcome.saved.size() != 1)
      throw std::runtime_error("papermint made " + std::to_string(outcome.saved.size()) +
                               " workbooks");
  }

  // The delivery address of `changes` record rows, spread evenly, changed; then the save.
  void Save(long changes) {
    auto book = NewWorkbook();
    RunMacro(*book, "RetrieveData");
    const auto group = book->Names()->Item("QarnGroup0")->RefersToRange();
    auto sheet = group->Worksheet();
    std::vector<long> rows;
    const long last = group->Row() + static_cast<long>(group->Rows()->Count()) - 1;
    for (long row = group->Row(); row <= last; ++row)
      if (!automation::CStr(sheet->Cells(row, kNumberColumn)->Value()).empty()) rows.push_back(row);
    if (changes > static_cast<long>(rows.size()))
      throw std::runtime_error("fewer records than changes");
    for (long c = 0; c < changes; ++c)
      sheet->Cells(rows[c * rows.size() / changes], kAddressColumn)->SetValue(Variant("WH"));
    RunMacro(*book, "SaveToQarn", "save");
    std::cout << "saved over: " << rows.size() << " records\n";
    book->Close(false);
  }

  fs::path work_;
  desktop::Desktop desktop_;
  BenchUser* user_ = nullptr;
  std::shared_ptr<excel::Application> excel_;
  std::string templatePath_;
  WorkbookRef book_;
};

int Make(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const long orders = std::stol(argv[2]);
  const long customers = std::stol(argv[3]);
  if (orders < 1 || customers < bench::kDemoCustomers) {
    std::cerr << kUsage << " (at least one order and four customers)\n";
    return 2;
  }
  MakeDatabase(orders, customers, fs::absolute(argv[4]));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc >= 2 && std::string_view(argv[1]) == "make") return Make(argc, argv);
    if (argc < 5 || std::string_view(argv[1]) != "run") {
      std::cerr << kUsage << "\n";
      return 2;
    }
    Bench bench(fs::absolute(argv[2]), fs::absolute(argv[3]));
    for (int i = 4; i < argc; ++i) bench.Run(argv[i]);
    std::cout << "boxes: " << bench.boxes() << "\n";
    return 0;
  } catch (const automation::AutomationError& error) {
    std::cerr << "bench-retrieve: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "bench-retrieve: " << error.what() << "\n";
  }
  return 1;
}
