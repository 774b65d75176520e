// The template properties dialog: what its load reads and shows in each host, the boxes' rules,
// and what OK converts and writes; a record that could not be read is never written.
#include "designer/admin/frmPropertiesQarnTemplate.h"

#include <algorithm>
#include <optional>

#include "designer/wizard/SelectedTable.h"
#include "erpsim/Faults.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "tests/designer/admin/PropertiesFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using Texts = std::vector<std::string>;

using frmPropertiesQarnTemplateTest = PropertiesTest;

// The Word load shows each caption from its text number and the record's fields. It hides the
// options button and the read-write box. It makes three reads in a fixed order.
TEST_F(frmPropertiesQarnTemplateTest, WordLoadShowsTheRecordWithTheTableRowAndItsOwnSteps) {
  auto dialog = Open(readOnly);
  ASSERT_TRUE(dialog && dialog->Visible());
  EXPECT_EQ(dialog->Caption(), Text(455));
  const std::pair<std::string, long> captions[] = {
      {dialog->lblTemplate.Caption(), 157},      {dialog->lblTemplateDescription.Caption(), 158},
      {dialog->lblPath.Caption(), 456},          {dialog->lblTemplateTable.Caption(), 435},
      {dialog->chkMultiDocument.Caption(), 161}, {dialog->chkReadWrite.Caption(), 604},
      {dialog->cmdOptions.Caption(), 190},       {dialog->cmdOK.Caption(), 104},
      {dialog->cmdCancel.Caption(), 105},        {dialog->cmdHelp.Caption(), 207}};
  // The text number is streamed with a failure so that a wrong caption can be told apart.
  for (const auto& [caption, number] : captions) EXPECT_EQ(caption, Text(number)) << number;
  EXPECT_EQ(dialog->txtTemplateName.Text(), readOnly);
  EXPECT_EQ(dialog->txtTemplateDescription.Text(), "Order confirmation");
  EXPECT_EQ(dialog->txtTemplatePath.Text(), kFolder);
  EXPECT_EQ(dialog->txtTemplateTable.Text(), "SAORDHDR");
  EXPECT_EQ(dialog->txtTemplateTableDescription.Text(), "Sales orders");
  EXPECT_EQ(dialog->chkMultiDocument.Value(), forms::vbChecked);
  EXPECT_FALSE(dialog->cmdOptions.Visible());
  EXPECT_FALSE(dialog->chkReadWrite.Visible());
  EXPECT_TRUE(dialog->cmdOK.Enabled());
  EXPECT_EQ(dialog->HelpContextID(), 7);
  EXPECT_EQ(Road(), (Texts{"ReadTemplateRecord", "ReadTableDescription", "ReadTemplateStatus"}));

  // The record read is set up in full and released as the ERP left it; the status read has only
  // the context and is reset at the end.
  const auto steps = [&](long dispatchId) {
    const auto calls = erp.log().CallsOf(TM, dispatchId);
    Texts kinds;
    for (const auto& line : erp.log().LinesOf(calls.at(0).manager)) {
      for (const char* kind : {"create", "addmanager", "reset", "setcontext", "call", "release"})
        if (line.find(kind) != std::string::npos) {
          kinds.push_back(kind);
          break;
        }
    }
    return kinds;
  };
  // The record read is reset before being added and called, then released twice. The status read
  // is called with only its context and reset between its two releases.
  EXPECT_EQ(steps(106),
            (Texts{"create", "reset", "addmanager", "setcontext", "call", "release", "release"}));
  EXPECT_EQ(steps(137), (Texts{"create", "setcontext", "call", "release", "reset", "release"}));

  // Help is given by sending F1, not by a dialog of its own.
  dialog->cmdHelp.UserClick();
  EXPECT_EQ(machine().windows().SentKeys().back(), "{F1}");
  // Cancel ends the process without any write.
  Click(dialog->cmdCancel);
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(CallCount(115), 0u);
}

// Excel hides every Word-only control and shows the options button and the read-write box. The
// buttons move up by the two hidden rows plus 400, so each top is 2400 minus that sum.
TEST_F(frmPropertiesQarnTemplateTest, ExcelLoadHidesTheTableRowsAndMovesTheButtonsUp) {
  auto dialog = Open(writeBack);
  ASSERT_TRUE(dialog && dialog->Visible());
  for (const forms::Control* wordOnly : std::initializer_list<const forms::Control*>{
           &dialog->imgZoomTables, &dialog->lblTemplateTable, &dialog->txtTemplateTable,
           &dialog->txtTemplateTableDescription, &dialog->chkMultiDocument, &dialog->Line1})
    EXPECT_FALSE(wordOnly->Visible()) << wordOnly->Name();
  EXPECT_TRUE(dialog->cmdOptions.Visible());
  EXPECT_TRUE(dialog->cmdOptions.Enabled());
  EXPECT_TRUE(dialog->chkReadWrite.Visible());
  const long rows = dialog->lblTemplateTable.Height() + dialog->chkMultiDocument.Height() + 400;
  for (const forms::CommandButton* button :
       {&dialog->cmdOK, &dialog->cmdCancel, &dialog->cmdHelp, &dialog->cmdOptions})
    EXPECT_EQ(button->Top(), 2400 - rows) << button->Name();
  EXPECT_EQ(dialog->HelpContextID(), 107);
  EXPECT_EQ(dialog->txtTemplateDescription.Text(), "Customer overview");
  EXPECT_EQ(dialog->txtTemplateTable.Text(), "");
  // In Excel a first conversion comes before the record read, and the template's header is read
  // where Word reads a table description.
  EXPECT_EQ(Road(), (Texts{"ConvertTemplate 1", "ReadTemplateRecord", "ReadTemplateHeader",
                           "ReadTemplateStatus"}));
  Click(dialog->cmdCancel);
  EXPECT_TRUE(process->ended());
}

// The read-only box by what the write-back question answered, and what OK then sends: a
// template that only reads is converted again on every OK, one whose answer is unknown never.
TEST_F(frmPropertiesQarnTemplateTest,
       TheReadOnlyBoxFollowsTheWriteBackCheckAndDecidesTheConversion) {
  // Per case: a write-back template is unchecked and editable, and is not converted. A failed
  // check is unchecked, disabled and told, and is not converted. Ticking the box converts. A
  // template whose fields only read is checked and locked, and is converted. In every case the
  // record is written last.
  enum Kind { WritesBack, WritesBackTicked, ReadsOnly, CheckFails };
  struct Case {
    Kind kind;
    int value;
    bool enabled;
    bool converted;
  } cases[] = {{WritesBack, forms::vbUnchecked, true, false},
               {CheckFails, forms::vbUnchecked, false, false},
               {WritesBackTicked, forms::vbChecked, true, true},  // its fields then only read
               {ReadsOnly, forms::vbChecked, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case resets read_only in a new process, so a conversion from an earlier case does not
    // carry into the next.
    NewProcess();
    erp.database().Prepare("UPDATE templates SET read_only = 0").Run();
    if (c.kind == ReadsOnly) ReadOnlyFields();
    if (c.kind == CheckFails) {
      // The failing call is the write-back question. Its error text is what the queued answer
      // expects to see.
      erp.faults().FailNext(TM, 102, Fault::Bridge("No answer."));
      user.WillAnswer(forms::vbOK, "No answer.");
    }
    erp.log().Clear();
    auto dialog = Open(writeBack);
    if (c.kind == WritesBackTicked) dialog->chkReadWrite.UserClick();
    EXPECT_EQ(dialog->chkReadWrite.Value(), c.value);
    EXPECT_EQ(dialog->chkReadWrite.Enabled(), c.enabled);
    Click(dialog->cmdOK);
    EXPECT_TRUE(process->ended());
    const auto road = Road();
    // Converted cases must show exactly one "ConvertTemplate 2", never two.
    EXPECT_EQ(std::count(road.begin(), road.end(), "ConvertTemplate 2"), c.converted ? 1 : 0);
    EXPECT_EQ(road.back(), "WriteTemplateRecord");
    // The record's last field is the read-only flag, '1' after a conversion and '0' otherwise.
    EXPECT_EQ(Record(writeBack).back(), c.converted ? '1' : '0');
  }
  // Every queued answer was used, so each expected box really appeared.
  EXPECT_TRUE(user.AllUsed());
}

// An unregistered name is told under the title "Marrowby", a bridge fault under Text(501) and any
// other fault under Text(455). In all three cases the dialog stays with only the name, OK stays
// off even after an edit, and no status read is made. errmessProp is filled only in the
// unregistered case.
TEST_F(frmPropertiesQarnTemplateTest, ARefusedOrFailedRecordReadLeavesWordWithOnlyTheNameAndNoOk) {
  struct Case {
    std::string name;
    std::optional<Fault> fault;
    std::string shown;
    std::string title;
  } cases[] = {{"Nowhere.dot", std::nullopt, "is not registered", "Marrowby"},
               {readOnly, Fault::Bridge("The ERP is busy."), "The ERP is busy.", Text(501)},
               {readOnly, Fault::Other(440, "The line dropped."), "The line dropped.", Text(455)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    NewProcess();
    if (c.fault) erp.faults().FailNext(TM, 106, *c.fault);
    user.WillAnswer(forms::vbOK, c.shown);
    auto dialog = Open(c.name);
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_EQ(dialog->errmessProp.empty(), c.name == readOnly);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->txtTemplateName.Text(), c.name);
    EXPECT_EQ(dialog->txtTemplateDescription.Text(), "");
    EXPECT_EQ(dialog->txtTemplateTable.Text(), "");
    EXPECT_FALSE(dialog->cmdOK.Enabled());
    dialog->txtTemplateDescription.UserType("Something");
    dialog->txtTemplateTable.UserFocus();
    // Editing and leaving a box must not open OK when the record was never read.
    EXPECT_FALSE(dialog->cmdOK.Enabled()) << "a record not read is never written";
    EXPECT_EQ(CallCount(137), 0u);
    Click(dialog->cmdCancel);
    EXPECT_TRUE(process->ended());
  }
  EXPECT_EQ(CallCount(115), 0u);
  // The stored record is left exactly as it was.
  EXPECT_EQ(Record(readOnly), "Order confirmation|C:\\Templates|SAORDHDR|1|0");
}

// In Excel the refusal ends the process inside the call itself, which returns a non-zero error,
// and is told once without any write.
TEST_F(frmPropertiesQarnTemplateTest, ARefusedRecordReadInExcelEndsTheProcessInsideTheCall) {
  user.WillAnswer(forms::vbOK, "is not registered");
  std::string name = "Nowhere.xlt";
  const auto error = entry::ErrorOf([&] { excelObject->PropertiesQarnTemplate(name); });
  EXPECT_NE(error.number(), 0);
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(user.Boxes().size(), 1u) << "the refusal is told once";
  EXPECT_EQ(CallCount(115), 0u);
}

// A published Word template locks its table box, takes it out of the tab order and validation,
// greys it, and hides the browser. In Excel both document choices in the options are disabled.
TEST_F(frmPropertiesQarnTemplateTest, APublishedTemplateLocksItsTableAndItsDocumentChoice) {
  SetPublished(readOnly);
  auto word = Open(readOnly);
  EXPECT_TRUE(word->txtTemplateTable.Locked());
  EXPECT_FALSE(word->txtTemplateTable.TabStop());
  EXPECT_FALSE(word->txtTemplateTable.CausesValidation());
  EXPECT_EQ(word->txtTemplateTable.BackColor(), forms::vbButtonFace);
  EXPECT_FALSE(word->chkMultiDocument.Enabled());
  EXPECT_FALSE(word->imgZoomTables.Visible());
  Click(word->cmdCancel);

  NewProcess();
  SetPublished(writeBack);
  auto excel = Open(writeBack);
  EXPECT_FALSE(Options().optMulti.Enabled());
  EXPECT_FALSE(Options().optSingle.Enabled());
  // Each time the options dialog is shown, whatever it showed before.
  for (int time = 0; time < 2; ++time) {
    user.OnModal("frmOptions", [](forms::Form& form) {
      auto& options = static_cast<select::frmOptions&>(form);
      EXPECT_FALSE(options.optMulti.Enabled());
      EXPECT_FALSE(options.optSingle.Enabled());
      options.cmdCancel.UserClick();
    });
    excel->cmdOptions.UserClick();
  }
  EXPECT_TRUE(user.AllUsed());
}

// An empty description closes OK and refuses to let the focus leave. UserFocus on another box
// returns false until text is typed.
TEST_F(frmPropertiesQarnTemplateTest, AnEmptyDescriptionKeepsOkOffAndTheFocusInItsBox) {
  auto dialog = Open(readOnly);
  dialog->txtTemplateDescription.UserFocus();
  dialog->txtTemplateDescription.SetText("");
  EXPECT_FALSE(dialog->cmdOK.Enabled());
  EXPECT_FALSE(dialog->txtTemplateTable.UserFocus());
  EXPECT_TRUE(dialog->txtTemplateDescription.HasFocus());
  dialog->txtTemplateDescription.UserType("Orders, confirmed");
  EXPECT_TRUE(dialog->cmdOK.Enabled());
  EXPECT_TRUE(dialog->txtTemplateTable.UserFocus());
}

// Leaving the table box: lower case, the description read, an unknown table refused with the
// focus kept; an empty box is allowed. A description that could not be read is none.
TEST_F(frmPropertiesQarnTemplateTest, TheTableBoxIsCheckedAsItIsLeft) {
  auto dialog = Open(readOnly);
  // Focuses the table box, sets its text, then tries to move to the description. It returns
  // whether validation let the focus go.
  const auto leave = [&](const std::string& typed) {
    dialog->txtTemplateTable.UserFocus();
    dialog->txtTemplateTable.SetText(typed);
    return dialog->txtTemplateDescription.UserFocus();
  };
  // Mixed case is lowered: "SACusCus" becomes "sacuscus", with the description read for it.
  EXPECT_TRUE(leave("SACusCus"));
  EXPECT_EQ(dialog->txtTemplateTable.Text(), "sacuscus");
  EXPECT_EQ(dialog->txtTemplateTableDescription.Text(), "Customers");
  EXPECT_TRUE(dialog->cmdOK.Enabled());

  // An unknown table is told as Text(234) under Text(455) with a critical icon. OK closes and the
  // focus stays in the table box.
  user.WillAnswer(forms::vbOK, Text(234));
  EXPECT_FALSE(leave("xxyyyzzz"));
  EXPECT_EQ(user.Boxes().back().title, Text(455));
  EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
  EXPECT_FALSE(dialog->cmdOK.Enabled());
  EXPECT_TRUE(dialog->txtTemplateTable.HasFocus());

  // An empty table box is allowed and opens OK again.
  EXPECT_TRUE(leave(""));
  EXPECT_TRUE(dialog->cmdOK.Enabled());

  erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 125,
                        Fault::Bridge("The dictionary is locked."));
  user.WillAnswer(forms::vbOK, "The dictionary is locked.");
  // The description read fails here, so the description box is left empty. Whether the focus moved
  // is not checked.
  leave("stitmitm");
  EXPECT_EQ(dialog->txtTemplateTableDescription.Text(), "");
  EXPECT_TRUE(user.AllUsed());
}

// A table in the stored record that the dictionary lacks is told during the load. The name is
// kept, with "Error" as its description, and the status read still happens once.
TEST_F(frmPropertiesQarnTemplateTest, AnUnknownTableOfTheRecordIsToldAndKept) {
  erp.database()
      .Prepare("UPDATE templates SET main_table = 'GONEGONE' WHERE name = ?")
      .Bind(1, readOnly)
      .Run();
  user.WillAnswer(forms::vbOK, Text(234));
  auto dialog = Open(readOnly);
  EXPECT_EQ(user.Boxes().back().title, Text(455));
  EXPECT_EQ(dialog->txtTemplateTable.Text(), "GONEGONE");
  EXPECT_EQ(dialog->txtTemplateTableDescription.Text(), "Error");
  EXPECT_EQ(CallCount(137), 1u);
}

TEST_F(frmPropertiesQarnTemplateTest, TheBrowsersChoiceGoesIntoTheTableBoxAsItComes) {
  auto dialog = Open(readOnly);
  // Unloading the browser without setting a choice leaves the table as loaded.
  user.OnModal("frmTableSelect", [](forms::Form& form) { form.Unload(); });
  dialog->imgZoomTables.UserClick();
  EXPECT_EQ(dialog->txtTemplateTable.Text(), "SAORDHDR") << "nothing chosen";
  // The browser hands its choice back through the TableChoice state. The dialog copies it in upper
  // case, exactly as given.
  user.OnModal("frmTableSelect", [this](forms::Form& form) {
    auto& choice = process->State<wizard::TableChoice>();
    choice.SelectedTable = "STITMITM";
    choice.SelectedTableDescription = "Items";
    form.Unload();
  });
  dialog->imgZoomTables.UserClick();
  EXPECT_EQ(dialog->txtTemplateTable.Text(), "STITMITM");
  EXPECT_EQ(dialog->txtTemplateTableDescription.Text(), "Items");
}

// The conversion greys the empty cells that a Name refers to exactly, on the active sheet of the
// Excel held; without an Excel only the ERP is asked.
TEST_F(frmPropertiesQarnTemplateTest, ConvertingGreysOnlyTheEmptyNamedCells) {
  // A1 (empty, named) and C3 (set to "", named) turn grey. A2 is named but holds 1001. B1 has a
  // value but no name. B2 and C2 are empty and nameless. None of those four turns grey. ColorIndex
  // is compared as the text "15".
  auto [app, book] = NewExcel();
  auto sheet = app->ActiveSheet();
  const auto cell = [&](const char* address) { return sheet->Range(address); };
  cell("A1")->SetName("CustomerName");
  cell("A2")->SetName("CustomerNo");
  cell("A2")->SetValue(platform::automation::Variant(1001));
  cell("B1")->SetValue(platform::automation::Variant("Label"));
  cell("C3")->SetValue(platform::automation::Variant(""));
  cell("C3")->SetName("Note");
  cell("D4")->SetValue(platform::automation::Variant("End"));  // B2 and C2: empty, nameless
  // Handing this Excel to the process is what makes the conversion colour its active sheet.
  excelApp = app;
  auto dialog = Open(writeBack);
  dialog->chkReadWrite.UserClick();
  Click(dialog->cmdOK);
  EXPECT_TRUE(process->ended());
  const auto grey = [&](const char* address) {
    return platform::automation::CStr(cell(address)->Interior()->ColorIndex()) == "15";
  };
  EXPECT_TRUE(grey("A1"));
  EXPECT_TRUE(grey("C3"));
  EXPECT_FALSE(grey("A2"));
  EXPECT_FALSE(grey("B1"));
  EXPECT_FALSE(grey("B2"));
  EXPECT_FALSE(grey("C2"));

  // Without an Excel the conversion is the ERP's call alone.
  NewProcess();
  excelApp.reset();
  ReadOnlyFields();
  erp.log().Clear();
  Click(Open(writeBack)->cmdOK);
  EXPECT_EQ(Road().back(), "WriteTemplateRecord");
  EXPECT_EQ(CallCount(102), 2u);  // the question and the conversion
  EXPECT_TRUE(user.Boxes().empty());
}

// A failed conversion is told under a title chosen by the fault's kind. The record is still
// written after it, the process ends, and the mouse pointer is back to default.
TEST_F(frmPropertiesQarnTemplateTest, AConversionThatFailsIsToldAndTheRecordIsStillWritten) {
  struct Case {
    Fault fault;
    std::string title;
  } cases[] = {{Fault::MessageOutput("The template is in use."), Text(455)},
               {Fault::Bridge("Conversion is switched off."), Text(501)},
               {Fault::Other(440, "The line dropped."), Text(455)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault.description);
    NewProcess();
    ReadOnlyFields();
    auto dialog = Open(writeBack);
    erp.faults().FailNext(TM, 102, c.fault);
    // A fault without a description is expected to show text containing "in use".
    user.WillAnswer(forms::vbOK, c.fault.description.empty() ? "in use" : c.fault.description);
    erp.log().Clear();
    Click(dialog->cmdOK);
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_EQ(Road(), (Texts{"ConvertTemplate 2", "WriteTemplateRecord"}));
    EXPECT_TRUE(process->ended());
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
  }
}

// A failing write keeps the dialog and the process for another OK. Clearing a Word template's
// table makes the ERP refuse the write under "Marrowby", which ends the process with the stored
// record unchanged.
TEST_F(frmPropertiesQarnTemplateTest, ARefusedWriteEndsTheProcessButAFailedOneKeepsTheDialog) {
  auto dialog = Open(readOnly);
  dialog->txtTemplateDescription.SetText("Changed");
  struct Case {
    Fault fault;
    std::string title;
  } cases[] = {{Fault::Bridge("The ERP is busy."), Text(501)},
               {Fault::Other(440, "The line dropped."), Text(455)}};
  for (const auto& c : cases) {
    erp.faults().FailNext(TM, 115, c.fault);
    user.WillAnswer(forms::vbOK, c.fault.description);
    Click(dialog->cmdOK);
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_FALSE(process->ended());
  }
  // The ERP refuses a Word template without its table; the process ends all the same.
  dialog->txtTemplateTable.UserFocus();
  dialog->txtTemplateTable.SetText("");
  dialog->txtTemplateDescription.UserFocus();
  user.WillAnswer(forms::vbOK, "is not in the data dictionary");
  Click(dialog->cmdOK);
  EXPECT_EQ(user.Boxes().back().title, "Marrowby");
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(Record(readOnly), "Order confirmation|C:\\Templates|SAORDHDR|1|0");
}

// A failed status read is told under Text(501). The fields already filled remain, the table stays
// unlocked and OK stays open.
TEST_F(frmPropertiesQarnTemplateTest, AFailedStatusReadIsToldAndTheDialogKeepsWhatItFilled) {
  erp.faults().FailNext(TM, 137, Fault::Bridge("No status."));
  user.WillAnswer(forms::vbOK, "No status.");
  auto dialog = Open(readOnly);
  EXPECT_EQ(user.Boxes().back().title, Text(501));
  EXPECT_EQ(dialog->txtTemplateDescription.Text(), "Order confirmation");
  EXPECT_FALSE(dialog->txtTemplateTable.Locked());
  EXPECT_TRUE(dialog->cmdOK.Enabled());
}

}  // namespace
}  // namespace designer::admin
