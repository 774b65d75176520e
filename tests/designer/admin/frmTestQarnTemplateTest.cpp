// The template test dialog: runs that fail or return a message keep it open, dates that cannot be
// read stop a run before anything is sent, a table message at load ends the process, the From
// rule, the layout by the number of rows, the pickers behind the zoom images, and ranges that
// carry query text.
#include "designer/admin/frmTestQarnTemplate.h"

#include "designer/admin/PickedValues.h"
#include "designer/admin/frmDateSelect.h"
#include "designer/admin/frmEnumSelect.h"
#include "designer/admin/frmTablesQarnTemplate.h"
#include "erpsim/Faults.h"
#include "tests/designer/admin/TestRunFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using platform::automation::Date;
using Texts = std::vector<std::string>;

class frmTestQarnTemplateTest : public TestRunTest {
 protected:
  // The Word demo on the sales orders: rows order number, order date, order status.
  frmTestQarnTemplate& OpenOrders() {
    OpenTest(kWordClass, wordTemplate);
    return Dialog();
  }
};

// A run that returns a message, or fails, leaves the dialog open with its ranges; only a run the
// ERP answers without a message closes it, also after an earlier run of the process succeeded.
TEST_F(frmTestQarnTemplateTest, OnlyARunWithoutAMessageClosesTheDialog) {
  auto* dialog = &OpenOrders();
  Retype(dialog->txtFieldFrom[0], "9999");
  user.WillAnswer(forms::vbOK, "No record");
  dialog->cmdTest.UserClick();
  EXPECT_EQ(user.Boxes().back().icon, forms::vbInformation);
  EXPECT_EQ(user.Boxes().back().title, kNoTitleOfItsOwn);
  ASSERT_TRUE(DialogOpen());
  EXPECT_EQ(dialog->txtFieldFrom[0].Text(), "9999");

  Retype(dialog->txtFieldFrom[0], "5001");
  dialog->cmdTest.UserClick();
  ASSERT_FALSE(DialogOpen());

  struct Case {
    const char* name;
    Fault fault;
    std::string title;
  };
  const Case cases[] = {
      {"bridge error", Fault::Bridge("Request table full"), Text(501)},
      {"other error", Fault::Other(462, "The remote server machine does not exist"), Text(440)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTest(kWordClass, wordTemplate);
    erp.faults().FailNext(TM, kRunTemplateTest, c.fault);
    user.WillAnswer(forms::vbOK, c.fault.description);
    Dialog().cmdTest.UserClick();
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
    Dialog().cmdCancel.UserClick();
  }
}

// A date row whose box reads as no date stops the run before anything is sent; both the shown
// form and the short-date form read.
TEST_F(frmTestQarnTemplateTest, ADateThatCannotBeReadStopsTheRunBeforeAnythingIsSent) {
  auto& dialog = OpenOrders();
  for (const char* from : {"", "2024/02/30", "tomorrow", "20240101"}) {
    SCOPED_TRACE(from);
    Retype(dialog.txtFieldFrom[1], from);
    user.WillAnswer(forms::vbOK);
    dialog.cmdTest.UserClick();
    EXPECT_EQ(user.Boxes().back().title, Text(440));
    EXPECT_TRUE(SentRuns().empty());
    EXPECT_TRUE(DialogOpen());
  }
  Retype(dialog.txtFieldFrom[1], "3/1/2024");
  Retype(dialog.txtFieldTo[1], "2024-3-31");
  dialog.cmdTest.UserClick();
  ASSERT_EQ(SentRuns().size(), 1u);
  EXPECT_EQ(SentRuns()[0][3], "20240301");
  EXPECT_EQ(SentRuns()[0][9], "20240331");
}

// The ERP's message about the template at load is shown and ends the whole process inside the
// call.
TEST_F(frmTestQarnTemplateTest, ATableMessageAtLoadEndsTheProcess) {
  erp.faults().FailNext(TM, 113, Fault::MessageOutput("The template is being converted."));
  user.WillAnswer(forms::vbOK, "The template is being converted.");
  // The client's call fails as the process goes.
  EXPECT_THROW(OpenTest(kWordClass, wordTemplate), platform::automation::AutomationError);
  EXPECT_EQ(machine().RunningProcess(marrowby::kExeName), nullptr);
  EXPECT_EQ(user.Boxes().back().title, kNoTitleOfItsOwn);
  EXPECT_TRUE(erp.log().CallsOf(TM, 103).empty());
}

// Any From other than "" and "0" is copied into its To box as it is typed; emptying the From box
// leaves the To box alone.
TEST_F(frmTestQarnTemplateTest, TheToBoxFollowsTheFromBox) {
  auto& dialog = OpenOrders();
  auto& from = dialog.txtFieldFrom[0];
  auto& to = dialog.txtFieldTo[0];
  Retype(to, "7000");
  const std::pair<std::function<void()>, std::string> steps[] = {
      {[&] { Retype(from, "0"); }, "7000"},
      {[&] { from.UserPressKey(forms::vbKeyBack); }, "7000"},
      {[&] { from.UserType("5"); }, "5"},
      {[&] { from.UserType("0"); }, "50"},
      {[&] { from.UserType("02"); }, "5002"},
      {[&] { Retype(from, ""); }, "5002"},
  };
  for (const auto& [step, expected] : steps) {
    step();
    EXPECT_EQ(to.Text(), expected) << "From " << from.Text();
  }
}

// The dialog is (box height + 50) twips shorter for each row without a label; with none the
// frame stays visible and empty.
TEST_F(frmTestQarnTemplateTest, EachRowWithoutALabelTakesItsHeightOffTheDialog) {
  const struct {
    const char* table;
    int withoutLabel;
  } cases[] = {{"SAORDHDR", 3}, {"STITMITM", 6}, {"SACUSCUS", 4}};
  OpenTest(kExcelClass, excelTemplate);
  auto& dialog = Dialog();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    user.OnModal("frmTablesQarnTemplate", [&](forms::Form& form) {
      auto& chooser = static_cast<frmTablesQarnTemplate&>(form);
      for (auto* row : chooser.lvTables.ListItems().All()) {
        if (row->Text() != c.table) continue;
        chooser.lvTables.UserDblClickItem(*row);
        return;
      }
    });
    dialog.imgZoomTables.UserClick();
    const long by = c.withoutLabel * (dialog.txtFieldFrom[0].Height() + 50);
    EXPECT_EQ(dialog.Height(), dialog.KeptFormHeight - by);
    EXPECT_EQ(dialog.fraSelectionData.Height(), dialog.KeptFrameHeight - by);
    EXPECT_EQ(dialog.cmdHelp.Top(), dialog.KeptButtonTop - by);
    EXPECT_TRUE(dialog.fraSelectionData.Visible());
    EXPECT_EQ(static_cast<int>(Rows(dialog).size()), 6 - c.withoutLabel);
    EXPECT_EQ(dialog.lblLabel[5].Height(), 0);
    EXPECT_EQ(dialog.lblLabel[0].Height(), c.withoutLabel == 6 ? 0 : dialog.KeptLabelHeight);
  }
}

// The zoom images open the picker of their row's type and put the picked value into their box:
// an enumeration code into From (To follows), a date into To alone, and a date row with time
// opens the date picker too.
TEST_F(frmTestQarnTemplateTest, TheZoomImagesPickIntoTheirBoxes) {
  AddSelectionRow("SAORDHDR", 4, "Entered at", "SAORDHDRENTERED");
  auto& dialog = OpenOrders();
  user.OnModal("frmEnumSelect", [&](forms::Form& form) {
    auto& picker = static_cast<frmEnumSelect&>(form);
    EXPECT_EQ(process->State<PickedValues>().EnumDomain, "ORDSTATUS");
    picker.lvEnums.UserDblClickItem(picker.lvEnums.ListItems().Item(3));
  });
  dialog.cmdZoom[2].UserClick();
  EXPECT_EQ(dialog.txtFieldFrom[2].Text(), "3");
  EXPECT_EQ(dialog.txtFieldTo[2].Text(), "3");
  EXPECT_TRUE(dialog.txtFieldFrom[2].HasFocus());

  user.OnModal("frmDateSelect", [](forms::Form& form) {
    static_cast<frmDateSelect&>(form).MonthView1.UserClickDate(Date::FromCivil(2024, 5, 6));
  });
  dialog.cmdZoom[1 + 6].UserClick();
  EXPECT_EQ(dialog.txtFieldFrom[1].Text(), "2024/01/01");
  EXPECT_EQ(dialog.txtFieldTo[1].Text(), "5/6/2024");
  EXPECT_TRUE(dialog.txtFieldTo[1].HasFocus());

  // The row with time has no default: it shows the two slashes alone. Leaving the picker
  // without a choice changes nothing.
  EXPECT_EQ(dialog.txtFieldFrom[3].Text(), "//");
  user.OnModal("frmDateSelect", [](forms::Form& form) { form.UserClose(); });
  dialog.cmdZoom[3].UserClick();
  EXPECT_EQ(dialog.txtFieldFrom[3].Text(), "//");
  user.OnModal("frmDateSelect", [](forms::Form& form) {
    static_cast<frmDateSelect&>(form).MonthView1.UserClickDate(Date::FromCivil(2024, 3, 4));
  });
  dialog.cmdZoom[3].UserClick();
  EXPECT_EQ(dialog.txtFieldTo[3].Text(), "3/4/2024");

  dialog.cmdTest.UserClick();
  ASSERT_EQ(SentRuns().size(), 1u);
  EXPECT_EQ(SentRuns()[0], (Texts{wordTemplate, "SAORDHDR", "", "20240101", "3", "20240304", "", "",
                                  "", "20240506", "3", "20240304", "", ""}));
}

// A typed range is compared with the records as a value of its field, never run as query text:
// quotes and SQL select nothing a plain reading would not.
TEST_F(frmTestQarnTemplateTest, RangesWithQueryTextSelectNoMoreThanTheirPlainReading) {
  AddSelectionRow("SACUSCUS", 3, "Customer name", "SACUSCUSNAME");
  OpenTest(kExcelClass, excelTemplate);
  auto& dialog = Dialog();
  const std::vector<std::string> before = Requests(excelTemplate);
  const struct {
    int row;
    const char* from;
    const char* to;
  } cases[] = {{0, "1001' OR '1'='1", "1004"}, {2, "x' OR '1'='1", "x' OR '1'='1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    Retype(dialog.txtFieldFrom[0], "");
    Retype(dialog.txtFieldTo[0], "");
    Retype(dialog.txtFieldFrom[c.row], c.from);
    Retype(dialog.txtFieldTo[c.row], c.to);
    user.WillAnswer(forms::vbOK);
    dialog.cmdTest.UserClick();
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(Requests(excelTemplate), before);
  }
  // The name range read plainly selects the customers between the two names.
  Retype(dialog.txtFieldFrom[2], "B");
  Retype(dialog.txtFieldTo[2], "G");
  dialog.cmdTest.UserClick();
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(Requests(excelTemplate).back(), "2,3");
}

}  // namespace
}  // namespace designer::admin
