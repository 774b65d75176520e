// group_fill_benchmark RECORDS OUTPUT.xlsx DUMP.tsv [LAYOUT]: a template with one row group of ten
// fields (a group-by text with 20 distinct values, texts, longs, doubles with a number format,
// dates with a date format; under it a total with a spacer row, and a merged footer; a conditional
// format on the record row) filled with RECORDS records as the record fetch hands them over (the
// value collection and the repeating-blocks table), through the fill StoreDataInSpreadsheet runs,
// then saved as a package. Prints the fill and save times and the peak memory, then the time of the
// same save at the smallest deflate level (into a file removed afterwards, outside the peak
// memory printed), and writes every filled cell (row, column, kind, number format, value) to
// DUMP.tsv for the peers that write the same cells.
// LAYOUT is where the group-by field stands: "plain" (default) on its own header row, "formula"
// the same with a formula beside it in the header row, "no-header" on the record row itself.
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/platform/BenchDesktop.h"
#include "exchange/ExcelDataStorage.h"
#include "platform/automation/Array.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/WorkbookWriter.h"
#include "platform/system/Process.h"

namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::Variant;

constexpr const char* kUsage =
    "usage: group_fill_benchmark RECORDS OUTPUT.xlsx DUMP.tsv [plain|formula|no-header]";

enum class Layout { Plain, Formula, NoHeader };

struct Field {
  const char* name;
  const char* format;  // of the template's cell; "" General
  Variant (*value)(long record);
};

// Record row 3 holds the plain fields (columns 1 to 9); header row 2 the group-by field, or column
// 10 of the record row when the layout has no header row.
const Field kFields[] = {
    {"Region", "", [](long r) { return Variant("Region " + std::to_string(r * 7 % 20)); }},
    {"CustName", "", [](long r) { return Variant("Customer " + std::to_string(r)); }},
    {"Street", "", [](long r) { return Variant(std::to_string(r % 97) + " Long Street"); }},
    {"Town", "", [](long r) { return Variant("Town " + std::to_string(r % 301)); }},
    {"OrderNo", "", [](long r) { return Variant(static_cast<std::int32_t>(100000 + r)); }},
    {"Quantity", "", [](long r) { return Variant(static_cast<std::int32_t>(r % 50 + 1)); }},
    {"Amount", "#,##0.00", [](long r) { return Variant(r * 1.25 + 0.5); }},
    {"Price", "", [](long r) { return Variant(r % 1000 / 8.0); }},
    {"OrderDate", "dd-mm-yyyy",
     [](long r) {
       return Variant(automation::Date::FromCivil(2020, 1, 1 + static_cast<int>(r % 1500)));
     }},
    {"DueDate", "dd-mm-yyyy",
     [](long r) {
       return Variant(automation::Date::FromCivil(2021, 6, 1 + static_cast<int>(r % 900)));
     }},
};
constexpr long kFieldCount = static_cast<long>(std::size(kFields));

void WriteTemplate(excel::Workbook& book, excel::Worksheet& sheet, Layout layout) {
  book.Names()->Add("QarnGroup0", Variant(sheet.Range("2:4")));
  if (layout == Layout::Formula) sheet.Range("B2")->SetFormula(Variant("=\"Region \"&A2"));
  for (long i = 0; i < kFieldCount; ++i) {
    const auto cell = i > 0                        ? sheet.Cells(3, i)
                      : layout == Layout::NoHeader ? sheet.Cells(3, kFieldCount)
                                                   : sheet.Cells(2, 1);
    book.Names()->Add(kFields[i].name, Variant(cell));
    if (*kFields[i].format) cell->SetNumberFormat(Variant(std::string(kFields[i].format)));
  }
}

// Under the group, as templates have them: a total over the group with a spacer row above it and
// a merged footer; on the record row a conditional format. The fill's insertions move them all.
// Merges and conditional formats are kept from a file, so the template goes through one.
std::shared_ptr<excel::Workbook> WithTotalAndFooter(excel::Application& excel,
                                                    std::shared_ptr<excel::Workbook> book,
                                                    const std::filesystem::path& folder) {
  auto sheet = book->ActiveSheet();
  sheet->Range("A6")->SetValue(Variant("Total"));
  sheet->Range("C6")->SetFormula(Variant("=SUM(E3:E5)"));
  sheet->Range("A8")->SetValue(Variant("Footer"));
  const std::filesystem::path path = folder / "group-fill-template.xlsx";
  book->SaveAs(excel.machine().files().WindowsPath(path));
  book->Close(false);
  auto package = platform::ooxml::Package::Open(excel.machine().files(),
                                                excel.machine().files().WindowsPath(path));
  std::string part = package.ReadPart("xl/worksheets/sheet1.xml");
  part.insert(part.find("</sheetData>") + 12,
              R"(<mergeCells count="1"><mergeCell ref="A8:D8"/></mergeCells>)"
              R"(<conditionalFormatting sqref="E3"><cfRule type="expression" priority="1">)"
              R"(<formula>E3&gt;100</formula></cfRule></conditionalFormatting>)");
  package.WritePart("xl/worksheets/sheet1.xml", std::move(part));
  package.Save(excel.machine().files(), excel.machine().files().WindowsPath(path));
  return excel.Workbooks()->Open(excel.machine().files().WindowsPath(path));
}

// The value collection and the repeating-blocks table of one fetch.
void MakeValues(long records, exchange::records::PropertyCollectionRef& values, Variant& blocks) {
  values = std::make_shared<automation::Collection>();
  automation::Array table({0, 4}, {0, kFieldCount - 1});
  for (long i = 0; i < kFieldCount; ++i) {
    auto queue = std::make_shared<automation::Collection>();
    for (long r = 0; r < records; ++r) queue->Add(kFields[i].value(r));
    values->Add(Variant(automation::ObjectRef(queue)), std::string(kFields[i].name));
    table(0, i) = Variant(std::string(kFields[i].name));
    table(2, i) = Variant(static_cast<std::int32_t>(records));
    table(4, i) = Variant(static_cast<std::int32_t>(i == 0 ? 1 : 0));
  }
  blocks = Variant(std::move(table));
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

// Every cell that holds a value: row, column, n (number) or s (text), number format, value.
void Dump(excel::Worksheet& sheet, const std::string& path) {
  std::ofstream out(path);
  const auto used = sheet.UsedRange();
  const long rows = static_cast<long>(used->Rows()->Count());
  const long columns = static_cast<long>(used->Columns()->Count());
  const Variant all = used->Value();
  const automation::Array& cells = all.AsArray();
  for (long r = 1; r <= rows; ++r) {
    for (long c = 1; c <= columns; ++c) {
      const Variant& v = cells(r, c);
      if (v.IsEmpty()) continue;
      const bool text = v.IsString();
      const long row = used->Row() + r - 1, column = used->Column() + c - 1;
      const std::string format = automation::CStr(sheet.Cells(row, column)->NumberFormat());
      out << row << '\t' << column << '\t' << (text ? 's' : 'n') << '\t' << Escaped(format) << '\t';
      if (text) {
        out << Escaped(v.AsString());
      } else {
        out.precision(17);
        out << (v.Type() == automation::VarType::Date ? v.AsDate().serial : automation::CDbl(v));
      }
      out << '\n';
    }
  }
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time of saving the workbook as SaveAs does, deflating at the smallest level.
double SaveAtSmallestLevel(platform::system::Machine& machine, const excel::WorkbookModel& model,
                           const std::filesystem::path& output) {
  const std::filesystem::path path =
      output.parent_path() / (output.stem().string() + "-smallest" + output.extension().string());
  platform::ooxml::Compressor compressor(platform::ooxml::kSmallestLevel);
  const auto start = std::chrono::steady_clock::now();
  machine.files().WriteFile(machine.files().WindowsPath(path),
                            platform::ooxml::excel::WriteWorkbook(
                                model, platform::ooxml::excel::WorkbookKind::Workbook, compressor));
  const double seconds = SecondsSince(start);
  std::filesystem::remove(path);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string layoutName = argc == 5 ? argv[4] : "plain";
  const Layout layout = layoutName == "formula"     ? Layout::Formula
                        : layoutName == "no-header" ? Layout::NoHeader
                                                    : Layout::Plain;
  if ((argc != 4 && argc != 5) || (layout == Layout::Plain && layoutName != "plain")) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const long records = bench::CountArgument(argv[1], kUsage);
  try {
    const std::filesystem::path output = std::filesystem::absolute(argv[2]);
    auto machine = bench::MakeDesktop(output.parent_path());
    auto process = machine->StartProcess({.exeName = "Cellbarrow", .title = "Cellbarrow"});
    platform::system::ClientObjectLifetime client(process);
    auto excelApp = std::dynamic_pointer_cast<excel::Application>(
        machine->classes().CreateObject(excel::kExcelProgId));
    auto book = excelApp->Workbooks()->Add();
    WriteTemplate(*book, *book->ActiveSheet(), layout);
    book = WithTotalAndFooter(*excelApp, book, output.parent_path());
    auto sheet = book->ActiveSheet();
    exchange::records::PropertyCollectionRef values;
    Variant blocks;
    MakeValues(records, values, blocks);

    auto start = std::chrono::steady_clock::now();
    auto fieldCount = static_cast<std::int32_t>(book->Names()->Count());
    if (!exchange::FillWorkbook(*process, *book, values, blocks, fieldCount, "0")) {
      std::cerr << "group_fill_benchmark: the fill did not complete\n";
      return 1;
    }
    const double fill = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    book->SaveAs(machine->files().WindowsPath(output));
    const double save = SecondsSince(start);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "fill: " << fill << " s\nsave: " << save << " s\nfill and save: " << fill + save
              << " s\npeak memory: " << usage.ru_maxrss / 1024 << " MB\n";
    std::cout << "save at level " << platform::ooxml::kSmallestLevel << ": "
              << SaveAtSmallestLevel(*machine, book->model(), output) << " s\n";
    Dump(*sheet, argv[3]);
    book->Close(false);
    excelApp->Quit();
  } catch (const std::exception& error) {
    std::cerr << "group_fill_benchmark: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
