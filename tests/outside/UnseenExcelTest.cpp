// The user's Excel beside Excels the user does not see: a designer has a template open for design
// while a program drives an Excel of its own unseen (the validator): the designer's bars and
// entries stay as they were (also when the designer has moved to an ordinary workbook), no box
// comes but a program's own, and the program does its work. The generator borrows the designer's
// Excel and hides it while it works, and another Excel the user sees has a workbook made from a
// template: once the user is back in the template, its bars and entries are as they were. Cells
// the user copied survive the modes the add-in brings as the user moves between workbooks, and
// can be pasted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/papermint/Papermint.h"
#include "apps/toolhaven/Toolhaven.h"
#include "erp/DIVereve.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "tests/outside/DesignersDesk.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace outside {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace office = platform::office;
using automation::Variant;
using WorkbookRef = std::shared_ptr<excel::Workbook>;

// The validator on another Excel template of the system ("QarnGroup0"), all of whose Names the
// ERP lists, with or without its usage properties, while the designer's Knobwork has an ERP
// session or none.
std::function<void(Desk&)> TemplateToValidate(bool usage, bool session) {
  return [usage, session](Desk& desk) {
    desk.SaveTemplate("C:\\T\\Other.xlt", usage, {"CustomerName", "QarnGroup0"});
    desk.SetFieldList("Other.xlt", 2, {{1, 1, "CustomerName"}, {1, 2, "QarnGroup0"}});
    if (session) {
      ASSERT_TRUE(
          erp::DIVereve::EnsureErpSession(*knobwork::KnobworkProcess(desk.machine(), desk.users)));
    }
  };
}

bool Validate(Desk& desk) {
  std::ostringstream err;
  const int status =
      toolhaven::Program(desk.machine(), "ValidateExcelTemplate@C:\\T@Other.xlt@1@0@", err);
  EXPECT_EQ(err.str(), "");
  return status == 0;
}

TEST(UnseenExcel, TheDesignersBarsStayWhileOtherExcelsWork) {
  const std::string workbookTemplate = "Overview.xlt";
  const struct {
    const char* name;
    std::function<void(Desk&)> prepare;
    std::function<bool(Desk&)> run;  // true when the work was done whole
  } cases[] = {
      {"the validator, usage properties, an ERP session", TemplateToValidate(true, true), Validate},
      {"the validator, usage properties, no ERP session", TemplateToValidate(true, false),
       Validate},
      {"the validator, no usage properties, an ERP session", TemplateToValidate(false, true),
       Validate},
      {"the validator, no usage properties, no ERP session", TemplateToValidate(false, false),
       Validate},
      {"the validator while the user works in an ordinary workbook",
       [](Desk& desk) {
         TemplateToValidate(false, false)(desk);
         desk.users->Workbooks()->Item(1)->Activate();
       },
       Validate},
      // The workbook handed to the user brings its runtime mode; back in the template, design
      // time is as it was.
      {"the generator making a workbook in the designer's Excel, hidden while it works",
       [](Desk&) {},
       [&](Desk& desk) {
         const papermint::Ending ending = desk.Generate();
         EXPECT_EQ(ending.notDone, "");
         const auto made = desk.users->ActiveWorkbook();
         const bool runtime = desk.users->CommandBars()->Item(kRuntimeBar)->Visible() &&
                              !desk.users->CommandBars()->Item(kDesignBar)->Visible();
         desk.design->Activate();
         return ending.requestDone && runtime &&
                automation::CStr(made->CustomDocumentProperties()->Item("Template")->Value()) ==
                    workbookTemplate;
       }},
      // The other Excel's workbook brings its runtime mode there; once that Excel has quit, the
      // user goes back to the designer's Excel.
      {"another Excel the user sees, a workbook made from a template activated and closed",
       [](Desk&) {},
       [&](Desk& desk) {
         auto other = platform::excel::StartUsersExcel(desk.machine());
         auto plain = other->Workbooks()->Add();
         auto made = testing_support::RuntimeWorkbook(*other, {.templateName = workbookTemplate});
         plain->Activate();
         made->Activate();
         const bool runtime = other->CommandBars()->Item(kRuntimeBar)->Visible();
         made->Close(false);
         other->Quit();
         desk.users->BringToFront();
         return runtime;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk;
    c.prepare(desk);
    const std::string before = desk.Bars();
    const auto boxes = desk.user.Prompts();
    EXPECT_TRUE(c.run(desk));
    EXPECT_EQ(desk.Bars(), before);
    EXPECT_EQ(desk.user.Prompts(), boxes);
  }
}

// Cells copied in an ordinary workbook, then a workbook made from a template activated (runtime
// mode) and the template open for design (design-time mode): the copy waits through each mode and
// is pasted there.
TEST(UnseenExcel, CopiedCellsSurviveTheModesAndArePasted) {
  Desk desk;
  excel::Application& app = *desk.users;
  const auto made = testing_support::RuntimeWorkbook(app, {.templateName = "Overview.xlt"});
  const auto book1 = app.Workbooks()->Item(1);
  book1->Activate();
  const auto cells = book1->Worksheets()->Item(1);
  cells->Range("A1")->SetValue(Variant("Order 17"));
  cells->Range("B1")->SetValue(Variant(3L));
  cells->Range("A1:B1")->Copy();
  ASSERT_EQ(app.CutCopyMode(), excel::xlCopy);
  const struct {
    const char* name;
    WorkbookRef book;
    const char* bar;  // shown once its mode came
  } targets[] = {
      {"a workbook made from a template", made, kRuntimeBar},
      {"the template open for design", desk.design, kDesignBar},
  };
  for (const auto& target : targets) {
    SCOPED_TRACE(target.name);
    target.book->Activate();
    EXPECT_TRUE(app.CommandBars()->Item(target.bar)->Visible());
    EXPECT_EQ(app.CutCopyMode(), excel::xlCopy);
    const auto sheet = target.book->Worksheets()->Item(1);
    sheet->Paste(sheet->Range("C5"));
    EXPECT_EQ(automation::CStr(sheet->Range("C5")->Value()), "Order 17");
    EXPECT_EQ(automation::CLng(sheet->Range("D5")->Value()), 3);
  }
}

}  // namespace
}  // namespace outside
