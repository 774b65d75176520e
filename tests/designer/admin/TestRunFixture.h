// The designer's process with the template test dialog opened as its clients open it: a Word
// template's macro or the Excel menu library creates the designer's class by its ProgID and calls
// TestQarnTemplate by name. The scripted user then acts in the open dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apps/marrowby/Marrowby.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "erpsim/CallLog.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/forms/DefaultInstance.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::admin {

class TestRunTest : public entry::EntryTest {
 protected:
  static constexpr auto TM = platform::bridge::ProcedureClass::TemplateManager;
  static constexpr long kRunTemplateTest = 111;
  static constexpr std::string_view kWordClass = "Marrowby.WordIntegrationImpl";
  static constexpr std::string_view kExcelClass = "Marrowby.ExcelIntegrationImpl";
  // A box without a title of its own shows the program's.
  static constexpr std::string_view kNoTitleOfItsOwn = "Marrowby";
  const std::string wordTemplate{erpsim::kDemoWordTemplate};    // on the sales orders
  const std::string excelTemplate{erpsim::kDemoExcelTemplate};  // on the customers

  TestRunTest() { marrowby::Install(machine()); }

  // What the client does; the designer's process keeps running with the dialog open.
  void OpenTest(std::string_view progId, const std::string& name) {
    designer = machine().classes().CreateObject(progId);
    std::vector<platform::automation::Variant> arguments{platform::automation::Variant(name)};
    platform::automation::CallByName(designer, "TestQarnTemplate",
                                     platform::automation::CallKind::Method, arguments);
    process = machine().RunningProcess(marrowby::kExeName);
  }
  frmTestQarnTemplate& Dialog() {
    auto dialog = platform::forms::FindDefaultInstance<frmTestQarnTemplate>(*process);
    EXPECT_TRUE(dialog && dialog->IsLoaded());
    return *dialog;
  }
  bool DialogOpen() {
    auto dialog = platform::forms::FindDefaultInstance<frmTestQarnTemplate>(*process);
    return dialog && dialog->IsLoaded();
  }

  // The user replaces a box's text by typing; "" empties it with Backspace.
  static void Retype(platform::forms::TextBox& box, const std::string& text) {
    box.UserFocus();
    box.SetSelStart(0);
    box.SetSelLength(static_cast<long>(box.Text().size()));
    if (text.empty())
      box.UserPressKey(platform::forms::vbKeyBack);
    else
      box.UserType(text);
  }

  // The shown rows, "label|from|to" for each row whose boxes are visible.
  static std::vector<std::string> Rows(frmTestQarnTemplate& dialog) {
    std::vector<std::string> rows;
    for (int i = 0; i < frmTestQarnTemplate::kRows; ++i)
      if (dialog.txtFieldFrom[i].Visible())
        rows.push_back(dialog.lblLabel[i].Caption() + "|" + dialog.txtFieldFrom[i].Text() + "|" +
                       dialog.txtFieldTo[i].Text());
    return rows;
  }

  // The TemplateManager procedures called, by dispatch number, in order.
  std::vector<long> TemplateManagerCalls() {
    std::vector<long> calls;
    for (const auto& entry : erp.log().entries())
      if (entry.step == erpsim::Step::Call && entry.procedureClass == TM &&
          entry.member != "ReadContextString")
        calls.push_back(entry.dispatchId);
    return calls;
  }
  // The 14 texts of each test run sent.
  std::vector<std::vector<std::string>> SentRuns() {
    std::vector<std::vector<std::string>> runs;
    for (const auto& call : erp.log().CallsOf(TM, kRunTemplateTest)) {
      runs.emplace_back();
      for (const auto& argument : call.arguments)
        runs.back().push_back(platform::automation::CStr(argument.value));
    }
    return runs;
  }
  // The record ids of the requests the ERP holds for the template, one text per request.
  std::vector<std::string> Requests(const std::string& name) {
    auto query = erp.database().Prepare(
        "SELECT group_concat(rr.record_id, ',') FROM record_requests r "
        "JOIN request_records rr ON rr.request_key = r.request_key WHERE r.template = ? "
        "GROUP BY r.request_key ORDER BY r.request_key");
    query.Bind(1, name);
    std::vector<std::string> requests;
    while (query.Step()) requests.push_back(query.Text(0));
    return requests;
  }
  // A selection row more for a table.
  void AddSelectionRow(const std::string& table, int position, const std::string& label,
                       const std::string& field) {
    erp.database()
        .Prepare(
            "INSERT INTO selection_fields (table_code, position, label, field) VALUES (?, ?, ?, ?)")
        .Bind(1, table)
        .Bind(2, std::int64_t{position})
        .Bind(3, label)
        .Bind(4, field)
        .Run();
  }

  platform::automation::ObjectRef designer;
};

}  // namespace designer::admin
