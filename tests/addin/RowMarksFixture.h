// A runtime workbook in an Excel with the add-in's bars, and a Contact that marks its rows: what a
// selection marks, the marks and struck-through rows that result, and the delete toggle's state.
#pragma once

#include <string>
#include <vector>

#include "addin/Captions.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "tests/addin/ContactFixture.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace addin {

class RowMarksFixture : public ContactFixture {
 protected:
  using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;

  RowMarksFixture() {
    RegisterLanguage("20");
    contact = NewContact();
  }

  WorkbookRef Book(std::vector<testing_support::RuntimeMarkers::Block> blocks,
                   std::vector<std::string> sheets = {"Data", "Other"}) {
    return testing_support::RuntimeWorkbook(
        *excel, {.writeToQarn = Variant(true), .sheets = sheets, .blocks = blocks});
  }
  // Selects cells of the active sheet ("5:7", "A5:A6,A9", "A:A") and clicks the delete toggle.
  void Toggle(const std::string& address) {
    excel->ActiveSheet()->Range(address)->Select();
    Call(contact, "ToggleDeleteRecords", {Object(excel)});
  }
  // The marks of the active workbook, "QarnDestroy0 =Data!$5:$5", in the listed order.
  std::vector<std::string> Marks() {
    std::vector<std::string> marks;
    for (const auto& name : excel->ActiveWorkbook()->Names()->Items())
      if (name->Name().starts_with("QarnDestroy"))
        marks.push_back(name->Name() + " " + name->RefersTo());
    return marks;
  }
  // The rows 1 to 12 of a sheet whose whole row is struck through.
  std::vector<long> StruckRows(const std::string& sheet) {
    std::vector<long> rows;
    for (long r = 1; r <= 12; ++r)
      if (excel->ActiveWorkbook()
              ->Worksheets()
              ->Item(sheet)
              ->Rows(r)
              ->Font()
              ->Strikethrough()
              .AsBool())
        rows.push_back(r);
    return rows;
  }
  // The delete toggle on the Data menu and on the runtime bar: "+up", "+down", "-up" ...
  std::string ToggleState() {
    std::string text;
    const auto bars = excel->CommandBars();
    const auto data = platform::office::AsPopup(
        bars->Item(kWorksheetMenuBar)->FindControl(Variant(), Variant(kDataMenuId)).Shared());
    for (const auto& controls : {data->Controls(), bars->Item("Qarn Runtime")->Controls()}) {
      const auto button = platform::office::AsButton(controls->Item("Mark Rows for Deletion"));
      text += std::string(button->Enabled() ? "+" : "-") +
              (button->State() == platform::office::msoButtonDown ? "down " : "up ");
    }
    return text;
  }
  void EnterRuntime() { Typed(contact).QarnStandaloneRuntime(excel); }

  std::shared_ptr<platform::excel::Application> excel = excelFixture.CreateExcel();
  platform::automation::ObjectRef contact;
};

}  // namespace addin
