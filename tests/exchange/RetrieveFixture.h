// The add-in's road into the workbook server (tests/support/RuntimeWorkbooks.h) on a user's Excel
// with the add-in loaded and the demo ERP; snapshots that compare a workbook sheet for sheet and
// Name for Name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/cellbarrow/Cellbarrow.h"
#include "erpsim/DemoCompany.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExchangeExcelData.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/RuntimeWorkbooks.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace exchange {

// Tests drive the add-in through the workbook server road started in the constructor. The server
// is a separate running process, found by its exe name, so State() is usable only once it runs;
// one test notes that its first retrieve starts it.
class RetrieveFixture : public ::testing::Test {
 protected:
  using Variant = platform::automation::Variant;
  using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;
  using SheetRef = std::shared_ptr<platform::excel::Worksheet>;

  // The titles and the undo question that the scripted user's boxes are compared with.
  static constexpr std::string_view kRetrieveCaption = "Kelvane - Retrieving ERP data";
  static constexpr std::string_view kUndoQuestion = "Undo the last retrieve of ERP data?";

  RetrieveFixture() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    // The road starts only after the resources and language libraries are installed on the
    // machine.
    road.Start();
  }

  platform::system::Machine& machine() { return test.machine(); }
  std::shared_ptr<platform::system::Process> Server() {
    return machine().RunningProcess(cellbarrow::kExeName);
  }
  CellbarrowState& State() { return Server()->State<CellbarrowState>(); }

  WorkbookRef Book(const std::vector<std::string>& sheetNames,
                   std::string_view templateName = erpsim::kDemoExcelTemplate) {
    return road.Book(sheetNames, templateName);
  }
  static void Name(platform::excel::Workbook& book, const std::string& name,
                   const std::string& sheet, const std::string& address) {
    testing_support::WorkbookServerRoad::Name(book, name, sheet, address);
  }
  static void Put(platform::excel::Workbook& book, const std::string& sheet,
                  const std::string& address, const std::string& text) {
    testing_support::WorkbookServerRoad::Put(book, sheet, address, text);
  }
  WorkbookRef DemoWorkbook() { return road.DemoWorkbook(); }

  // Sheet for sheet (name, hidden or not, every value, struck-through cells) and Name for Name.
  static std::vector<std::string> Snapshot(platform::excel::Workbook& book) {
    std::vector<std::string> lines;
    for (const auto& sheet : book.Worksheets()->Items()) {
      lines.push_back("sheet " + sheet->Name() +
                      (sheet->Visible() == platform::excel::xlSheetVisible ? "" : " hidden"));
      for (const auto& cell : sheet->UsedRange()->Items()) {
        const std::string value = platform::automation::CStr(cell->Value());
        const bool struck = cell->Font()->Strikethrough().AsBool();
        // Empty cells that are not struck are skipped, so only cells with content or a mark affect
        // the comparison.
        if (!value.empty() || struck)
          lines.push_back(cell->Address(false, false) + "=" + value + (struck ? " struck" : ""));
      }
    }
    // Names come last, in the collection's order, after every sheet's lines.
    for (const auto& name : book.Names()->Items())
      lines.push_back(name->Name() + " " + name->RefersTo());
    return lines;
  }
  static std::vector<std::string> SheetNames(platform::excel::Workbook& book) {
    std::vector<std::string> names;
    for (const auto& sheet : book.Worksheets()->Items())
      names.push_back(sheet->Name() +
                      (sheet->Visible() == platform::excel::xlSheetVisible ? "" : " hidden"));
    return names;
  }
  static std::string Text(platform::excel::Workbook& book, const std::string& sheet,
                          const std::string& address) {
    return platform::automation::CStr(book.Worksheets()->Item(sheet)->Range(address)->Value());
  }

  // Calls the add-in member of that name on the book through the road, e.g. "UndoRetrieveData".
  Variant Call(std::string_view member, const WorkbookRef& book) { return road.Call(member, book); }
  void Retrieve(const WorkbookRef& book) { road.Retrieve(book); }
  // The undo, the user answering its question with OK.
  void Undo(const WorkbookRef& book) {
    // The answer is queued before the call so the scripted user can reply when the question
    // appears.
    user.WillAnswer(platform::forms::vbOK, std::string(kUndoQuestion));
    Call("UndoRetrieveData", book);
  }
  // One line per macro run, the name followed by each argument read as a boolean, e.g.
  // "AddInCode.SetInteractiveProperties F F F".
  std::vector<std::string> MacroRuns() {
    std::vector<std::string> runs;
    for (const auto& run : excelFixture.addIn().runs()) {
      std::string line = run.macro;
      for (const auto& argument : run.arguments)
        line += " " + std::string(argument.AsBool() ? "T" : "F");
      runs.push_back(line);
    }
    return runs;
  }

  // Construction order matters: test first, since the other fixtures take its machine; excel is
  // started before road, which takes it.
  testing_support::TestMachine test;
  testing_support::ErpFixture erp{machine()};
  testing_support::ExcelFixture excelFixture{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::excel::Application> excel = excelFixture.StartExcel();
  testing_support::WorkbookServerRoad road{test, excel};
  // A reference into road's object member, valid for as long as the fixture lives.
  platform::automation::ObjectRef& object = road.object;
};

}  // namespace exchange
