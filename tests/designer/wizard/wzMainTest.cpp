// The Excel insert wizard as the add-in starts it: StartMarrowbyWizard on a workbook made from the
// Excel base template for the demo template "Customer Overview", its start-up 100 ms later, the
// steps, the insert location and the ways it closes.
#include "designer/wizard/wzMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/marrowby/Marrowby.h"
#include "designer/select/frmFind.h"
#include "designer/writer/WriterState.h"
#include "erpsim/DemoCompany.h"
#include "model/KeyPath.h"
#include "model/Tree.h"
#include "platform/automation/DispatchObject.h"
#include "platform/automation/Text.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "tests/designer/wizard/WizardFixture.h"

namespace designer::wizard {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using Texts = std::vector<std::string>;

constexpr const char* kCaption = "Insert Qarn Fields Wizard";

// Fixture for the wizard tests. Each test closes the wizard inside process->RunAtBoundary, so that
// the close and any end of the process have finished before ended(), Resets() or the boxes are
// read.
class wzMainTest : public WizardTest {
 protected:
  // What the fields step would hold: chosen fields (key, text).
  static void Choose(wzMain& wizard, const Texts& keysAndTexts) {
    // Reads the list as key/text pairs. The i + 1 bound drops an odd trailing key instead of
    // reading past the end. Each pair goes into all four lists so they stay in step: three pairs
    // give three items in each list.
    for (std::size_t i = 0; i + 1 < keysAndTexts.size(); i += 2)
      for (forms::ListView* list : {&wizard.ListView2, &wizard.lvwDummy, &wizard.lvwFieldsToGroup,
                                    &wizard.lvwPropertiesToWrite})
        list->ListItems().Add({}, keysAndTexts[i], keysAndTexts[i + 1]);
  }

  // A row group on rows 8 to 10 holding the demo template's item code: a group of table STITMITM.
  // The wizard on the location step, with a field of each root table chosen (both roots are in
  // the tree and the table list from the start-up).
  wzMain& OnLocationStep() {
    // The group covers whole rows 8 to 10 of Sheet1 and the field name sits at B9 inside it, so
    // any location typed on rows 8 to 10 of that sheet lies inside this group.
    book->Names()->Add("QarnGroup0", Variant("=Sheet1!$8:$10"));
    book->Names()->Add("ItemCode", Variant("=Sheet1!$B$9"));
    // Start gives null when the start-up closes the wizard, so the helper throws rather than
    // return a reference to nothing.
    wzMain* wizard = Start();
    if (!wizard) throw std::runtime_error("no wizard");
    // Two Customers fields and one Items field, so a location in the Items group has Customers
    // fields to ask about and one field to keep.
    Choose(*wizard,
           {"SACUSCUS$ 1|SACUSCUSNAME|", "Customer name (Customers)", "STITMITM$ 1|STITMITMPRICE|",
            "Price (Items)", "SACUSCUS$ 1|SACUSCUSCITY|", "City (Customers)"});
    // One Next from step 0 reaches the location step (CurrentStep 1). Focusing the box means the
    // next Next takes focus from it, and that runs the location check.
    wizard->cmdNext.UserClick();
    wizard->txtLocation.SetFocus();
    return *wizard;
  }
  // The designer types a location and leaves the box for Next.
  static void TypeAndLeave(wzMain& wizard, const std::string& location) {
    // Setting the text alone does not check it; the check runs when Next is clicked while the box
    // has focus.
    wizard.txtLocation.SetText(location);
    wizard.cmdNext.UserClick();
  }
  // Builds the expected prompt: resource 216 with "Items" for '%s' and, for '%t', the two
  // Customers field names joined by a comma on one indented line. Resources 219, 217 and 218
  // follow, each on its own line after a blank line.
  std::string Question() {
    std::string prompt = automation::Replace(Text(216), "'%s'", "Items");
    return automation::Replace(prompt, "%t", "\r  Customer name, City") + "\r\r" + Text(219) +
           "\r" + Text(217) + "\r" + Text(218);
  }
};

TEST_F(wzMainTest, NextAndBackMoveThroughTheStepsAndOverTheWriteStepWhenItIsOff) {
  struct Case {
    const char* installation;
    const char* presses;
    int step;
    // Panel gives three seven-character strings, one character per step: the shown frame, the
    // shown arrow and the steps marked done. Buttons gives one character per button, '-' where
    // that button is off: the first step has no B and the last no N.
    const char* panel;  // frames, arrows, done marks
    const char* buttons;
    const char* bitmap;
  };
  // With installation "2", five Nexts reach step 6 and one Back from it lands on 4, so step 5
  // (labelled "Choose Fields to Write") is passed over both ways. In the default install, Finish
  // stays on at step 0 once the last step has been reached ("-NF").
  const Case cases[] = {
      {"", "", 0, "1000000 1000000 0000000", "-N-", "101"},
      {"", "N", 1, "0100000 0100000 1000000", "BN-", "102"},
      {"", "NNNNNN", 6, "0000001 0000001 1111110", "B-F", "103"},
      {"", "NNNNNNB", 5, "0000010 0000010 1111100", "BNF", "102"},
      {"", "NNNNNNBBBBBB", 0, "1000000 1000000 0000000", "-NF", "101"},
      {"2", "NNNNN", 6, "0000001 0000001 1111110", "B-F", "103"},
      {"2", "NNNNNB", 4, "0000100 0000100 1111000", "BNF", "102"},
  };
  for (const auto& c : cases) {
    // All cases share one loop, so the trace names the installation and presses of a failing case.
    SCOPED_TRACE(std::string(c.installation) + " " + c.presses);
    Install(c.installation);
    wzMain* wizard = Start();
    ASSERT_NE(wizard, nullptr);
    Choose(*wizard, {"SACUSCUS$ 1|SACUSCUSNAME|", "Customer name (Customers)"});
    Press(*wizard, c.presses);
    EXPECT_EQ(wizard->CurrentStep, c.step);
    EXPECT_EQ(Panel(*wizard), c.panel);
    EXPECT_EQ(Buttons(*wizard), c.buttons);
    EXPECT_EQ(wizard->imgScreens.Picture(), c.bitmap);
    // The write step's label is red only for installation "2", the one where the step is skipped.
    EXPECT_EQ(wizard->lblPicture[5].ForeColor(),
              c.installation == std::string("2") ? forms::vbRed : forms::vbHighlightText);
    EXPECT_EQ(wizard->Caption(), kCaption);
    EXPECT_EQ(wizard->lblPicture[5].Caption(), "Choose Fields to Write");
    // Cancel on the boundary lets the close run to its end, which must end the process in every
    // case.
    process->RunAtBoundary([&] { wizard->cmdCancel.UserClick(); });
    EXPECT_TRUE(process->ended());
  }
}

// Remove All empties the list at step 2, yet Next stays on until the step is entered again by Back
// then Next. Adding Customers by double-click lets Next reach step 3, where no field is chosen, so
// Next is off there.
TEST_F(wzMainTest, EmptyListsHoldNextOnTheTablesAndFieldsSteps) {
  wzMain* wizard = Start();
  ASSERT_NE(wizard, nullptr);
  Press(*wizard, "NN");
  EXPECT_EQ(Buttons(*wizard), "BN-");
  wizard->cmdRemoveAll.UserClick();
  Press(*wizard, "BN");
  EXPECT_EQ(Buttons(*wizard), "B--");
  wizard->lvwTables.UserDblClickItem(wizard->lvwTables.ListItems().Item(Variant("Customers")));
  Press(*wizard, "N");
  EXPECT_EQ(wizard->CurrentStep, 3);
  EXPECT_EQ(Buttons(*wizard), "B--");
  process->RunAtBoundary([&] { wizard->cmdCancel.UserClick(); });
}

TEST_F(wzMainTest, CancellingTheKeyFieldQuestionKeepsTheStep) {
  // Installation "2" skips the write step, so four Nexts from step 0 go 1, 2, 3, 4 and the next
  // Next would be the last step.
  Install("2");
  wzMain* wizard = Start();
  ASSERT_NE(wizard, nullptr);
  // A field written back whose table's key field is not chosen.
  Choose(*wizard, {"SACUSCUS$ 1|SACUSCUSLIMIT|", "Credit limit (Customers)"});
  // Sub-item 1 set to resource 213 makes the chosen field one that is written back, which brings
  // up the key-field question.
  wizard->lvwDummy.ListItems().Item(Variant(1L)).SetSubItems(1, Text(213));
  Press(*wizard, "NNNN");
  user.WillAnswer(forms::vbCancel, "Customer number");
  wizard->cmdNext.UserClick();
  EXPECT_EQ(wizard->CurrentStep, 4);
  EXPECT_EQ(Panel(*wizard), "0000100 0000100 1111000");
  ASSERT_EQ(user.Boxes().size(), 1u);
  // The question is titled with resource 135, not with kCaption.
  EXPECT_EQ(user.Boxes().back().title, Text(135));
  process->RunAtBoundary([&] { wizard->cmdCancel.UserClick(); });
}

TEST_F(wzMainTest, StartUpLoadsTheMappingAndGoesToTheActiveCellOfTheSheetByItsTabName) {
  // Renaming the tab shows that the location is built from the sheet's tab name, giving
  // "Overview!$C$5".
  book->Worksheets()->Item("Sheet1")->SetName("Overview");
  wzMain* wizard = Start();
  ASSERT_NE(wizard, nullptr);
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(wizard->txtLocation.Text(), "Overview!$C$5");
  EXPECT_EQ(wizard->LastLocation, "Overview!$C$5");
  EXPECT_EQ(excel->ActiveSheet()->Name(), "Overview");
  EXPECT_EQ(excel->ActiveCell()->Address(), "$C$5");
  auto& tree = process->State<model::Tree>();
  EXPECT_TRUE(tree.GetRootNode("SACUSCUS") && tree.GetRootNode("STITMITM"));
  EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
  // Closing the window itself, not Cancel, also ends the process.
  process->RunAtBoundary([&] { wizard->UserClose(); });
  EXPECT_TRUE(process->ended());
}

TEST_F(wzMainTest, ATemplateTheErpRefusesOrAFailingStartUpClosesTheWizard) {
  // The header's own message, no title of the wizard's.
  user.WillAnswer(forms::vbOK);
  // An unknown template is refused before any wizard exists, so Start gives null. The process
  // still ends and two resets are counted.
  EXPECT_EQ(Start("No Such Template.xlt"), nullptr);
  EXPECT_EQ(user.Boxes().back().title, "Marrowby");
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(Resets(), 2);

  // The sheet of the location goes before the start-up reaches it.
  excelFixture.addIn().ClearRuns();
  user.WillAnswer(forms::vbOK);
  {
    // Starts the wizard as the add-in does: an automation call with the workbook, Excel and the
    // demo template name. The block ends the designer object before the process is looked up.
    auto designer = machine().classes().CreateObject("Marrowby.ExcelIntegrationImpl");
    std::vector<Variant> arguments{Variant(book), Variant(excel),
                                   Variant(std::string(erpsim::kDemoExcelTemplate))};
    automation::CallByName(designer, "StartMarrowbyWizard", automation::CallKind::Method,
                           arguments);
  }
  process = machine().RunningProcess(marrowby::kExeName);
  ASSERT_NE(process, nullptr);
  auto wizard = forms::FindDefaultInstance<wzMain>(*process);
  // The location names a sheet that does not exist before the start-up's timer fires. Advancing
  // the clock 100 ms runs the start-up, which fails with a critical box and closes the process.
  wizard->txtLocation.SetText("Gone!$C$5");
  machine().clock().Advance(100);
  EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
  EXPECT_EQ(user.Boxes().back().title, kCaption);
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(Resets(), 2);
}

TEST_F(wzMainTest, LocationNoToTheQuestionKeepsEverythingButExcelsSelection) {
  wzMain& wizard = OnLocationStep();
  user.WillAnswer(forms::vbNo);
  // C9 lies in rows 8 to 10, the group holding the Items item code, while two Customers fields are
  // chosen. That raises the question built by Question().
  TypeAndLeave(wizard, "Sheet1!$C$9");
  const auto& box = user.Boxes().back();
  EXPECT_EQ(box.prompt, Question());
  EXPECT_EQ(box.buttons, forms::vbYesNo | forms::vbExclamation);
  EXPECT_EQ(box.title, kCaption);
  EXPECT_EQ(wizard.CurrentStep, 1);
  EXPECT_EQ(wizard.txtLocation.Text(), "Sheet1!$C$5");
  EXPECT_EQ(wizard.LastLocation, "Sheet1!$C$5");
  EXPECT_EQ(process->State<writer::WriterState>().GroupTable, "");
  EXPECT_EQ(wizard.ListView2.ListItems().Count(), 3);
  // Only Excel's active cell keeps the move to C9. The box, LastLocation, GroupTable and the three
  // fields keep their earlier values.
  EXPECT_EQ(excel->ActiveCell()->Address(), "$C$9");
  process->RunAtBoundary([&] { wizard.cmdCancel.UserClick(); });
}

TEST_F(wzMainTest, LocationYesRemovesTheFieldsAndTablesOfOtherTables) {
  wzMain& wizard = OnLocationStep();
  user.WillAnswer(forms::vbYes);
  TypeAndLeave(wizard, "Sheet1!$C$9");
  // Yes moves on to step 2 and drops every Customers field, the Customers table and its tree root,
  // leaving only the Items field and table.
  EXPECT_EQ(wizard.CurrentStep, 2);
  EXPECT_EQ(wizard.LastLocation, "Sheet1!$C$9");
  for (forms::ListView* list : {&wizard.ListView2, &wizard.lvwDummy, &wizard.lvwFieldsToGroup,
                                &wizard.lvwPropertiesToWrite})
    EXPECT_EQ(Keys(*list), Texts{"STITMITM$ 1|STITMITMPRICE|"});
  EXPECT_EQ(Keys(wizard.lvwSelectedTables), Texts{"Items"});
  EXPECT_EQ(wizard.TreeView1.Nodes().Find(model::RootKey("SACUSCUS")), nullptr);
  EXPECT_NE(wizard.TreeView1.Nodes().Find(model::RootKey("STITMITM")), nullptr);
  EXPECT_TRUE(wizard.cmdFinish.Enabled());

  // Within the same group: no question.
  wizard.cmdBack.UserClick();
  wizard.txtLocation.SetFocus();
  TypeAndLeave(wizard, "Sheet1!$D$10");
  EXPECT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(wizard.LastLocation, "Sheet1!$D$10");
  process->RunAtBoundary([&] { wizard.cmdCancel.UserClick(); });
}

TEST_F(wzMainTest, ALocationOfNoSheetIsRefusedAndCancelDoesNotCheck) {
  wzMain& wizard = OnLocationStep();
  user.WillAnswer(forms::vbOK);
  // No sheet named Nowhere exists, so the location is refused with an exclamation box. The step,
  // the box text and Excel's cell stay at C5.
  TypeAndLeave(wizard, "Nowhere!$C$9");
  EXPECT_EQ(user.Boxes().back().icon, forms::vbExclamation);
  EXPECT_EQ(user.Boxes().back().title, kCaption);
  EXPECT_EQ(wizard.CurrentStep, 1);
  EXPECT_EQ(wizard.txtLocation.Text(), "Sheet1!$C$5");
  EXPECT_EQ(excel->ActiveCell()->Address(), "$C$5");

  // Text that is not a cell is left in the box, yet Cancel closes without a box, so Cancel never
  // runs the location check.
  wizard.txtLocation.SetText("not a cell");
  process->RunAtBoundary([&] { wizard.cmdCancel.UserClick(); });
  EXPECT_EQ(user.Boxes().size(), 1u);
  EXPECT_TRUE(process->ended());
}

TEST_F(wzMainTest, LocationTheCellPickerPutsThePickedCellInTheBox) {
  wzMain& wizard = OnLocationStep();
  // An add-in that cannot pick: its error, and the wizard back as it was.
  excelFixture.addIn().Script("GetReferenceCell", [](auto&, auto&) -> Variant {
    throw automation::AutomationError(1004, "QarnBaseAddin", "The macro cannot be run.");
  });
  user.WillAnswer(forms::vbOK, "The macro cannot be run.");
  wizard.cmdCellSelect.UserClick();
  EXPECT_EQ(user.Boxes().back().title, kCaption);
  EXPECT_EQ(wizard.WindowState(), forms::vbNormal);
  EXPECT_EQ(wizard.txtLocation.Text(), "Sheet1!$C$5");

  excelFixture.addIn().ClearRuns();
  excelFixture.addIn().Returns("GetReferenceCell", Variant("Sheet1!$E$2"));
  wizard.cmdCellSelect.UserClick();
  EXPECT_EQ(wizard.txtLocation.Text(), "Sheet1!$E$2");
  EXPECT_EQ(wizard.WindowState(), forms::vbNormal);
  // The picker gets the box's current location as its first argument.
  EXPECT_EQ(excelFixture.addIn().RunsOf("GetReferenceCell").at(0).arguments.at(0).AsString(),
            "Sheet1!$C$5");
  // E2 is outside rows 8 to 10, so Next takes the picked cell without a question.
  wizard.cmdNext.UserClick();
  EXPECT_EQ(wizard.LastLocation, "Sheet1!$E$2");
  process->RunAtBoundary([&] { wizard.cmdCancel.UserClick(); });
}

// Find searches this tree; the note of the group-by step comes and goes. The process ends once
// its last form is closed, Find included, and each close resets the add-in.
TEST_F(wzMainTest, FindAndTheGroupNoteAndTheEndOfTheProcess) {
  wzMain* wizard = Start();
  ASSERT_NE(wizard, nullptr);
  Choose(*wizard, {"SACUSCUS$ 1|SACUSCUSNAME|", "Customer name (Customers)"});
  Press(*wizard, "NNN");
  wizard->cmdFind.UserClick();
  auto find = forms::FindDefaultInstance<select::frmFind>(*process);
  ASSERT_TRUE(find && find->Visible());
  // Find is given the wizard as its main form, so its search runs on the wizard's tree.
  EXPECT_EQ(find->MainForm.lock().get(), wizard);

  wizard->cmdNext.UserClick();
  // On step 4 the note starts hidden. Clicking its label toggles it, and clicking the note itself
  // hides it.
  EXPECT_FALSE(wizard->lblAboutGroupsTooltip.Visible());
  wizard->lblAboutGroups.UserClick();
  EXPECT_TRUE(wizard->lblAboutGroupsTooltip.Visible());
  wizard->lblAboutGroups.UserClick();
  EXPECT_FALSE(wizard->lblAboutGroupsTooltip.Visible());
  wizard->lblAboutGroups.UserClick();
  wizard->lblAboutGroupsTooltip.UserClick();
  EXPECT_FALSE(wizard->lblAboutGroupsTooltip.Visible());

  // A reset that fails does not keep the wizard open.
  excelFixture.addIn().Script("ResetMWBStartedProperties", [](auto&, auto&) -> Variant {
    throw automation::AutomationError(1004, "QarnBaseAddin", "The macro cannot be run.");
  });
  process->RunAtBoundary([&] { wizard->UserClose(); });
  EXPECT_FALSE(wizard->IsLoaded());
  // The failing reset is still counted: one so far, from the wizard's close. The process ends only
  // when Find closes, with the second reset.
  EXPECT_EQ(Resets(), 1);
  process->RunAtBoundary([&] { find->cmdCancel.UserClick(); });
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(Resets(), 2);
}

}  // namespace
}  // namespace designer::wizard
