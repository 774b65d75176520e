// Workbooks made from templates, as the workbook server leaves them for the add-in and Knobwork.
//
// WorkbookServerRoad is the add-in's road into the workbook server: ExchangeExcelData reached
// through the class registry and called by name as the add-in calls it, on workbooks of the demo
// template "Customer Overview", so a test gets the server's real markers (hidden backup sheets,
// "QarnRows" blocks, row marks as the save reads them).
//
// RuntimeWorkbook makes the same markers directly, for tables of cases: the document properties
// that say what a runtime workbook offers, hidden backup sheets, and "QarnRows" blocks of whole
// rows, one row more than their records.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/cellbarrow/Cellbarrow.h"
#include "erpsim/DemoCompany.h"
#include "exchange/ExchangeExcelData.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Machine.h"
#include "tests/support/TestMachine.h"

namespace testing_support {

class WorkbookServerRoad {
 public:
  using Variant = platform::automation::Variant;
  using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;

  WorkbookServerRoad(TestMachine& test, std::shared_ptr<platform::excel::Application> excel)
      : test_(test), excel_(std::move(excel)) {}

  // Installs the server and makes the add-in's object; the language libraries come first.
  void Start() {
    test_.InstallProgramFile("Filecopy.avi");
    cellbarrow::Install(test_.machine());
    object = test_.machine().classes().CreateObject(exchange::kExchangeProgId);
  }

  // A workbook of one sheet per name, with the property "Template" when given.
  WorkbookRef Book(const std::vector<std::string>& sheetNames,
                   std::string_view templateName = erpsim::kDemoExcelTemplate) {
    return BookIn(*excel_, sheetNames, templateName);
  }
  // The same in that Excel.
  static WorkbookRef BookIn(platform::excel::Application& excel,
                            const std::vector<std::string>& sheetNames,
                            std::string_view templateName = erpsim::kDemoExcelTemplate) {
    auto book = excel.Workbooks()->Add(Variant(platform::excel::xlWBATWorksheet));
    if (!templateName.empty())
      book->CustomDocumentProperties()->Add(
          "Template", false, platform::office::msoPropertyTypeString, Variant(templateName));
    book->Worksheets()->Item(1)->SetName(sheetNames.at(0));
    for (std::size_t i = 1; i < sheetNames.size(); ++i)
      book->Worksheets()
          ->Add(nullptr, book->Worksheets()->Item(static_cast<long>(i)))
          ->SetName(sheetNames[i]);
    book->Worksheets()->Item(1)->Activate();
    return book;
  }
  // A workbook Name (or a sheet's, "Sheet!Print_Area") over an address of a sheet.
  static void Name(platform::excel::Workbook& book, const std::string& name,
                   const std::string& sheet, const std::string& address) {
    book.Names()->Add(name, Variant(book.Worksheets()->Item(sheet)->Range(address)));
  }
  static void Put(platform::excel::Workbook& book, const std::string& sheet,
                  const std::string& address, const std::string& text) {
    book.Worksheets()->Item(sheet)->Range(address)->SetValue(Variant(text));
  }

  // The demo template's workbook: a title and the customers' row group (number and name in the
  // record row 3, row 4 closing it) on Customers; the customer group filter cell B2, empty so
  // every customer comes, on Summary.
  WorkbookRef DemoWorkbook() { return DemoWorkbookIn(*excel_); }
  // The same in that Excel.
  static WorkbookRef DemoWorkbookIn(platform::excel::Application& excel) {
    auto book = BookIn(excel, {"Customers", "Summary"});
    Put(*book, "Customers", "A1", "Customer overview");
    Put(*book, "Customers", "A2", "Number");
    Put(*book, "Customers", "B2", "Name");
    Name(*book, "QarnGroup0", "Customers", "3:4");
    Name(*book, "CustomerNumber", "Customers", "A3");
    Name(*book, "CustomerName", "Customers", "B3");
    Put(*book, "Summary", "A2", "Customer group");
    Name(*book, "QarnFiltersOnThisCell0", "Summary", "B2");
    return book;
  }

  // A member of the server's object with the add-in's arguments (Excel, the workbook).
  Variant Call(std::string_view member, const WorkbookRef& book) {
    std::vector<Variant> args{Variant(platform::automation::ObjectRef(excel_)),
                              Variant(platform::automation::ObjectRef(book))};
    return platform::automation::CallByName(object, member, platform::automation::CallKind::Method,
                                            args);
  }
  void Retrieve(const WorkbookRef& book) { Call("RetrieveData", book); }

  // The add-in's object of the server; a test may make a fresh one.
  platform::automation::ObjectRef object;

 private:
  TestMachine& test_;
  std::shared_ptr<platform::excel::Application> excel_;
};

// What a workbook made by RuntimeWorkbook carries; every property is left out unless given.
struct RuntimeMarkers {
  std::optional<platform::automation::Variant> writeToQarn;  // a Boolean, or anything else
  std::optional<platform::automation::Variant> readFromQarn;
  std::optional<std::string> templateName;
  std::optional<std::string> testFromTemplate;
  std::vector<std::string> sheets{"Sheet1"};
  // Sheets whose hidden backup is made (the backup named as the server names it, cut to 31).
  std::vector<std::string> backupsOf;
  // Blocks of records: the sheet, the first record row and the number of records.
  struct Block {
    std::string sheet;
    long firstRow;
    long records;
  };
  std::vector<Block> blocks;
};

inline constexpr std::string_view kBackupSheetPrefix = "Qarn Duplicate of ";

// A workbook with those markers, active, its first sheet active.
inline std::shared_ptr<platform::excel::Workbook> RuntimeWorkbook(
    platform::excel::Application& excel, const RuntimeMarkers& markers) {
  using platform::automation::Variant;
  namespace office = platform::office;
  auto book = excel.Workbooks()->Add(Variant(platform::excel::xlWBATWorksheet));
  const auto properties = book->CustomDocumentProperties();
  const auto property = [&](std::string_view name, const std::optional<Variant>& value, long type) {
    if (value) properties->Add(name, false, type, *value);
  };
  property("WriteToQarn", markers.writeToQarn,
           markers.writeToQarn && markers.writeToQarn->IsString() ? office::msoPropertyTypeString
                                                                  : office::msoPropertyTypeBoolean);
  property("ReadFromQarn", markers.readFromQarn, office::msoPropertyTypeBoolean);
  for (const auto& [name, text] : {std::pair{"Template", markers.templateName},
                                   std::pair{"TestFromTemplate", markers.testFromTemplate}})
    if (text) properties->Add(name, false, office::msoPropertyTypeString, Variant(*text));

  const auto sheets = book->Worksheets();
  sheets->Item(1)->SetName(markers.sheets.at(0));
  for (std::size_t i = 1; i < markers.sheets.size(); ++i)
    sheets->Add(nullptr, sheets->Item(static_cast<long>(i)))->SetName(markers.sheets[i]);
  for (const auto& original : markers.backupsOf) {
    auto backup = sheets->Add(nullptr, sheets->Item(sheets->Count()));
    backup->SetName((std::string(kBackupSheetPrefix) + original).substr(0, 31));
    backup->SetVisible(Variant(platform::excel::xlSheetHidden));
  }
  long n = 0;
  for (const auto& block : markers.blocks) {
    const auto rows =
        std::to_string(block.firstRow) + ":" + std::to_string(block.firstRow + block.records);
    book->Names()->Add("QarnRows" + std::to_string(n++),
                       Variant(sheets->Item(block.sheet)->Range(rows)));
  }
  sheets->Item(1)->Activate();
  return book;
}

}  // namespace testing_support
