// The workbook save as the add-in and a user walk it: the demo template's workbook retrieved with
// the four demo customers, saved through the add-in's member with the disclaimer agreed, and
// what the save left: the error list's lines, what was sent, the customers the ERP keeps.
#pragma once

#include <string>
#include <vector>

#include "exchange/frmErrors.h"
#include "tests/exchange/RetrieveFixture.h"
#include "tests/exchange/SentRecordLists.h"

namespace exchange {

class SaveFixture : public RetrieveFixture {
 protected:
  // The demo workbook with the four demo customers in rows 3 to 6.
  WorkbookRef Retrieved() {
    auto book = DemoWorkbook();
    Retrieve(book);
    EXPECT_EQ(Numbers(*book), (std::vector<std::string>{"1001", "1002", "1003", "1004"}));
    return book;
  }
  // The customer numbers the sheet shows below its headings.
  static std::vector<std::string> Numbers(platform::excel::Workbook& book) {
    std::vector<std::string> numbers;
    for (long row = 3; row <= 20; ++row)
      if (auto text = Text(book, "Customers", "A" + std::to_string(row)); !text.empty())
        numbers.push_back(text);
    return numbers;
  }
  // What a fresh retrieve into another workbook shows.
  std::vector<std::string> NumbersInTheErp() {
    auto copy = DemoWorkbook();
    Retrieve(copy);
    return Numbers(*copy);
  }
  std::string Customer(const std::string& number) {
    return StoredCustomerValue(erp.database(), number, "NAME");
  }
  void Save(const WorkbookRef& book) {
    if (!agreed_)
      user.OnModal("frmDisclaimer", [](platform::forms::Form& disclaimer) {
        disclaimer.Controls<platform::forms::CommandButton>("cmdAgree").UserClick();
      });
    agreed_ = true;
    erp.log().Clear();
    Call("SaveQarnRelatedData", book);
  }
  bool Sent() {
    return !erp.log()
                .CallsOf(platform::bridge::ProcedureClass::MappingManager, kSaveRecordsCall)
                .empty();
  }
  // The error list's lines, "row reason"; none when the list is not shown.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    const auto list = platform::forms::FindDefaultInstance<frmErrors>(*Server());
    if (!list || !list->IsLoaded() || !list->Visible()) return lines;
    for (const auto* item : list->lvwErrors.ListItems().All())
      lines.push_back(item->Text() + " " + item->SubItems(1));
    return lines;
  }

 private:
  bool agreed_ = false;
};

}  // namespace exchange
