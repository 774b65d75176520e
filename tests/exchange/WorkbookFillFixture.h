// A workbook server process with Excel and one new workbook, and the values and repeating-blocks
// table a fetch hands to the fill.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExcelDataStorage.h"
#include "platform/automation/Array.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace exchange {

// Each test gets its own machine, Cellbarrow process and Excel. Helpers add Names on the first
// sheet and queue values and blocks; Fill then hands all of them to FillWorkbook. Names must be
// added before Fill, because Fill counts them when it is called.
class WorkbookFillFixture : public ::testing::Test {
 protected:
  using Variant = platform::automation::Variant;

  // The members test, user and excelFixture are built before this body runs. The body then starts
  // the process, ties a client lifetime to it and creates Excel, in that order. StartOver comes
  // last because it needs excel.
  WorkbookFillFixture() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    test.InstallProgramFile("Filecopy.avi");
    process = machine().StartProcess({.exeName = "Cellbarrow", .title = "Cellbarrow"});
    client = std::make_unique<platform::system::ClientObjectLifetime>(process);
    excel = excelFixture.CreateExcel();
    StartOver();
  }

  // A new workbook, no values and no blocks: the next case of a table.
  void StartOver() {
    // A further workbook is added. The one from before is not closed, so it stays open in Excel.
    book = excel->Workbooks()->Add();
    sheet = book->Worksheets()->Item(1);
    // Clearing values makes the next Queue start a fresh collection, because of the IsNothing
    // check there.
    values = nullptr;
    blocks.clear();
  }

  platform::system::Machine& machine() { return test.machine(); }

  // A workbook Name over an address of the first sheet ("C5", "10:12").
  void Name(const std::string& name, const std::string& address) {
    // The address is always resolved on sheet, the first worksheet of book, whatever sheet is
    // active.
    book->Names()->Add(name, Variant(sheet->Range(address)));
  }
  bool HasName(const std::string& name) {
    // This is an exact, case-sensitive match against each Name of the workbook.
    for (const auto& item : book->Names()->Items())
      if (item->Name() == name) return true;
    return false;
  }
  std::string RefersTo(const std::string& name) { return book->Names()->Item(name)->RefersTo(); }
  std::string Text(const std::string& address) {
    return platform::automation::CStr(sheet->Range(address)->Value());
  }
  std::string Text(long row, long column) {
    return platform::automation::CStr(sheet->Cells(row, column)->Value());
  }

  // Values queued under a name, in record order.
  void Queue(const std::string& name, const std::vector<std::string>& texts) {
    // The collection is created lazily. A test that queues nothing passes a null values collection
    // to FillWorkbook.
    if (values.IsNothing()) values = std::make_shared<platform::automation::Collection>();
    auto queue = std::make_shared<platform::automation::Collection>();
    for (const auto& text : texts) queue->Add(Variant(text));
    values->Add(Variant(queue), name);
  }
  void QueueItems(const std::string& name, const std::vector<Variant>& items) {
    if (values.IsNothing()) values = std::make_shared<platform::automation::Collection>();
    auto queue = std::make_shared<platform::automation::Collection>();
    for (const auto& item : items) queue->Add(item);
    values->Add(Variant(queue), name);
  }
  // A repeating-blocks column: name, record count, group-by or plain.
  void Block(const std::string& name, std::int32_t records, bool groupBy = false) {
    // The type becomes row 4 of BlocksTable: 1 for group-by, 0 for plain.
    blocks.push_back({name, records, groupBy ? 1 : 0});
  }
  // A repeating field: its Name, its block and its values, one record per value.
  void Field(const std::string& name, const std::string& address,
             const std::vector<std::string>& texts, bool groupBy = false) {
    Name(name, address);
    // The record count is the number of texts. For example, Field("Qty", "C5", {"1", "2", "3"})
    // adds a Name over C5, a block of 3 records and a queue of three values.
    Block(name, static_cast<std::int32_t>(texts.size()), groupBy);
    Queue(name, texts);
  }
  Variant BlocksTable() const {
    // With no blocks, an empty Variant is passed, not an empty array.
    if (blocks.empty()) return {};
    // The table has rows 0 to 4 and one column per block. Only rows 0, 2 and 4 are written (name,
    // record count, type); rows 1 and 3 stay empty. For example, two blocks give a 5 by 2 array.
    platform::automation::Array table({0, 4}, {0, static_cast<long>(blocks.size()) - 1});
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const long c = static_cast<long>(i);
      table(0, c) = Variant(blocks[i].name);
      table(2, c) = Variant(blocks[i].records);
      table(4, c) = Variant(blocks[i].type);
    }
    return Variant(std::move(table));
  }

  // The fill as StoreDataInSpreadsheet runs it: the count of the workbook's Names going in.
  bool Fill(const std::string& documentMode = "") {
    // The count covers every Name in the workbook at this moment, including Names with nothing
    // queued. It is kept in fieldCount so tests can read it afterwards.
    fieldCount = static_cast<std::int32_t>(book->Names()->Count());
    const Variant table = BlocksTable();
    return FillWorkbook(*process, *book, values, table, fieldCount, documentMode);
  }

  std::shared_ptr<DocumentCreationPi> Window() {
    return platform::forms::DefaultInstance<DocumentCreationPi>(*process);
  }

  // One column of BlocksTable, filled in by Block.
  struct BlockColumn {
    std::string name;
    std::int32_t records;
    std::int32_t type;
  };

  testing_support::TestMachine test;
  // user and excelFixture call machine(), which reads test. They therefore depend on test being
  // declared, and so initialized, before them.
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  testing_support::ExcelFixture excelFixture{machine()};
  std::shared_ptr<platform::system::Process> process;
  std::unique_ptr<platform::system::ClientObjectLifetime> client;
  std::shared_ptr<platform::excel::Application> excel;
  std::shared_ptr<platform::excel::Workbook> book;
  std::shared_ptr<platform::excel::Worksheet> sheet;
  // This stays null until the first Queue or QueueItems, and StartOver resets it to null.
  records::PropertyCollectionRef values;
  std::vector<BlockColumn> blocks;
  std::int32_t fieldCount = 0;
};

}  // namespace exchange
