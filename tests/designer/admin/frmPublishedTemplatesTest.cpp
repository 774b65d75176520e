// The template list: what it asks the ERP for and shows, the empty and broken answers, the sort by
// header clicks, and Delete with its file rule.
#include "designer/admin/frmPublishedTemplates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "erpsim/Faults.h"
#include "platform/automation/Text.h"
#include "platform/bridge/OutputObject.h"
#include "platform/forms/Screen.h"
#include "tests/designer/admin/TemplateListFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using platform::automation::Variant;
using Texts = std::vector<std::string>;

class frmPublishedTemplatesTest : public TemplateListTest {
 protected:
  frmPublishedTemplatesTest() {
    AddTemplate("Alpha.dot", "Zeta letter", 1, false, "alpha's file");
    AddTemplate("Beta.xlt", "Budget", 2, true);
  }
  std::string Row(const std::string& description, const std::string& name, bool published) {
    return description + "|" + name + "|" + std::string(kFolder) + "|" +
           Text(published ? 493 : 494);
  }
  std::string Ask(const std::string& name) {
    return platform::automation::Replace(Text(475), "%s", name);
  }
  // Delete of `name` from the Word list (the row selected by the user), confirmed; then the
  // boxes that follow get `answers` (with the prompts expected, "" for any).
  void DeleteFromWordList(const std::string& name,
                          const std::vector<std::pair<long, std::string>>& answers) {
    OpenList(true, "Delete");
    auto& list = List().lvwPublTempl;
    list.UserClickItem(*list.ListItems().Find(name));
    user.WillAnswer(forms::vbYes, Ask(name));
    for (const auto& [answer, prompt] : answers) user.WillAnswer(answer, prompt);
    List().cmdOK.UserClick();
  }
};

TEST_F(frmPublishedTemplatesTest, TheListShowsTheHostsTemplatesForTheAction) {
  struct Case {
    bool word;
    const char* action;
    const char* filter;
    Texts rows;
  };
  const Case cases[] = {
      {true, "Copy", "\"Word\"", {Row("Order confirmation", readOnly, true)}},
      {true, "Unpublish", "\"Word\"", {Row("Order confirmation", readOnly, true)}},
      // The ERP's order is by name; the list sorts by description.
      {true,
       "Delete",
       "\"WoAll\"",
       {Row("Order confirmation", readOnly, true), Row("Zeta letter", "Alpha.dot", false)}},
      {false, "Copy", "\"Excel\"", {Row("Budget", "Beta.xlt", true)}},
      {false,
       "Delete",
       "\"ExAll\"",
       {Row("Budget", "Beta.xlt", true), Row("Customer overview", writeBack, false)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word ? "Word " : "Excel ") + c.action);
    NewProcess();
    erp.log().Clear();
    OpenList(c.word, c.action);
    EXPECT_EQ(Filters(), Texts{c.filter});
    EXPECT_EQ(Rows(), c.rows);
    auto& list = List().lvwPublTempl;
    for (auto* item : list.ListItems().All()) EXPECT_EQ(item->Key(), item->SubItems(1));
    EXPECT_EQ(list.SelectedItem(), &list.ListItems().Item(1));
    EXPECT_EQ(list.ColumnHeaders().Item(1).Icon().AsString(), "Ascending");
    EXPECT_TRUE(List().cmdOK.Enabled());
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
    // The procedure object is reset after the read and released.
    EXPECT_EQ(Resets(platform::bridge::ProcedureClass::MappingManager), 2u);
  }
}

// The first fill happens while the form loads, before the member sets its caption.
TEST_F(frmPublishedTemplatesTest, AnEmptyListSaysSoUnderTheDesignCaptionAndEndsTheProcess) {
  struct Case {
    bool word;
    const char* action;
    long text;
  } cases[] = {{true, "Copy", 491},
               {true, "Delete", 492},
               {false, "Unpublish", 491},
               {false, "Delete", 492}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word ? "Word " : "Excel ") + c.action);
    NewProcess();
    erp.database().Execute("UPDATE templates SET published = 0");
    if (std::string(c.action) == "Delete")
      erp.database()
          .Prepare("DELETE FROM templates WHERE host_kind = ?")
          .Bind(1, std::int64_t{c.word ? 1 : 2})
          .Run();
    user.WillAnswer(forms::vbOK, Text(c.text));
    const auto error = entry::ErrorOf([&] { OpenList(c.word, c.action); });
    EXPECT_NE(error.number(), 0);
    EXPECT_EQ(user.Boxes().back().title, "Select Template");
    EXPECT_TRUE(process->ended());
  }
}

// A first row without a name closes OK for good and leaves the list as it was; the double-click
// still runs the action.
TEST_F(frmPublishedTemplatesTest, AFirstRowWithoutANameLeavesTheListAndClosesOkForGood) {
  OpenList(true, "Delete");
  const Texts before = Rows();
  erp.database().Execute(
      "INSERT INTO templates (name, description, host_kind) VALUES ('', 'nameless', 1)");
  auto& list = List().lvwPublTempl;
  user.WillAnswer(forms::vbNo, Ask(readOnly));
  list.UserDblClickItem(*list.ListItems().Find(readOnly));  // No: the list is filled again
  EXPECT_EQ(Rows(), before);
  EXPECT_FALSE(List().cmdOK.Enabled());
  erp.database().Execute("DELETE FROM templates WHERE name = ''");
  user.WillAnswer(forms::vbNo, Ask(readOnly));
  list.UserDblClickItem(*list.ListItems().Find(readOnly));
  EXPECT_FALSE(List().cmdOK.Enabled());
  EXPECT_EQ(Filters().size(), 3u);
}

// What the ERP answers is data: two rows of one name fail on the key, more strings than a 16-bit
// count holds overflow, a bridge error is the ERP's; each shown, the rows added before staying.
TEST_F(frmPublishedTemplatesTest, ABrokenAnswerIsReportedAndTheRowsBeforeItStay) {
  const auto answer = [](std::vector<Variant> texts) {
    auto table = std::make_shared<platform::bridge::OutputObject>();
    table->SetList("getString_tpubltemplatesAt", {"sizeString_tpubltemplates"}, std::move(texts));
    return Fault::Output("getTpubltemplatesarray", Variant(table));
  };
  struct Case {
    const char* what;
    Fault fault;
    long title;  // 0: the caption
    Texts names;
  } cases[] = {
      {"Key is not unique",
       answer({"d1", "One.dot", "C:\\T", "1", "d2", "Two.dot", "C:\\T", "0", "d3", "one.DOT",
               "C:\\T", "1"}),
       0,
       {"One.dot", "Two.dot"}},
      {"Overflow", answer(std::vector<Variant>(32768, Variant("x"))), 0, {}},
      {"The ERP is busy.", Fault::Bridge("The ERP is busy."), 501, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess();
    erp.log().Clear();
    erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 146, c.fault);
    user.WillAnswer(forms::vbOK, c.what);
    wordObject->CopyQarnTemplate();
    EXPECT_EQ(user.Boxes().back().title, c.title ? Text(c.title) : "Select Template");
    EXPECT_EQ(Names(), c.names);
    EXPECT_FALSE(process->ended());
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
    // The object that failed is not reset.
    EXPECT_EQ(Resets(platform::bridge::ProcedureClass::MappingManager), 1u);
  }
}

// A later fill that fails on a row leaves the rows before it sorted, as the list was.
TEST_F(frmPublishedTemplatesTest, ALaterFillThatFailsLeavesItsRowsSorted) {
  OpenList(true, "Delete");
  auto table = std::make_shared<platform::bridge::OutputObject>();
  table->SetList("getString_tpubltemplatesAt", {"sizeString_tpubltemplates"},
                 {"Zeta", "Z.dot", "C:\\T", "0", "Alpha", "A.dot", "C:\\T", "0", "Again", "z.DOT",
                  "C:\\T", "0"});
  erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 146,
                        Fault::Output("getTpubltemplatesarray", Variant(table)));
  auto& list = List().lvwPublTempl;
  user.WillAnswer(forms::vbNo, Ask(readOnly)).WillAnswer(forms::vbOK, "Key is not unique");
  list.UserDblClickItem(*list.ListItems().Find(readOnly));
  EXPECT_EQ(Names(), (Texts{"A.dot", "Z.dot"}));
}

// One order for the whole list, flipped by every click, whichever header; a fill keeps the sort
// and its icon and puts "Ascending" on the first header.
TEST_F(frmPublishedTemplatesTest, HeaderClicksFlipTheOneOrderAndAFillKeepsIt) {
  AddTemplate("Gamma.dot", "Accounts", 1, false, "gamma's file");
  OpenList(true, "Delete");
  auto& list = List().lvwPublTempl;
  const auto icons = [&] {
    std::string shown;
    for (long column = 1; column <= 4; ++column) {
      const Variant& icon = list.ColumnHeaders().Item(column).Icon();
      shown += (icon.IsString() ? icon.AsString() : "-") + " ";
    }
    return shown;
  };
  struct Click {
    long column;
    Texts names;
    std::string icons;
  } clicks[] = {
      {2, {readOnly, "Gamma.dot", "Alpha.dot"}, "- Descending - - "},
      {2, {"Alpha.dot", "Gamma.dot", readOnly}, "- Ascending - - "},
      {1, {"Alpha.dot", readOnly, "Gamma.dot"}, "Descending - - - "},  // Zeta, Order, Accounts
      {2, {"Alpha.dot", "Gamma.dot", readOnly}, "- Ascending - - "},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.icons);
    list.UserClickColumn(list.ColumnHeaders().Item(click.column));
    EXPECT_EQ(Names(), click.names);
    EXPECT_EQ(icons(), click.icons);
  }
  list.UserClickColumn(list.ColumnHeaders().Item(2));  // names descending
  user.WillAnswer(forms::vbNo, Ask(readOnly));
  list.UserDblClickItem(*list.ListItems().Find(readOnly));
  EXPECT_EQ(Names(), (Texts{readOnly, "Gamma.dot", "Alpha.dot"}));
  EXPECT_EQ(icons(), "Ascending Descending - - ");
  EXPECT_EQ(list.SelectedItem(), &list.ListItems().Item(1));
}

// Delete, case by case: what goes in the ERP and on disk, and that nothing of any other template
// changes.
TEST_F(frmPublishedTemplatesTest, DeleteRemovesTheRecordAndAnUnpublishedTemplatesFile) {
  struct Case {
    const char* what;
    std::string name;
    std::vector<long> answers;  // after the question: the boxes' answers in order
    bool recordGoes;
    std::string fileAfter;
  } cases[] = {
      // Published: only the ERP record goes; the file in its folder stays.
      {"published", readOnly, {forms::vbOK}, true, "the document template"},
      {"unpublished with its file", "Alpha.dot", {forms::vbOK}, true, "(none)"},
      {"file missing, OK", "Nofile.dot", {forms::vbOK, forms::vbOK}, true, "(none)"},
      {"file missing, Cancel", "Nofile.dot", {forms::vbCancel}, false, "(none)"},
  };
  // Keeps the Word list from running empty as the cases delete.
  AddTemplate("Spare.dot", "Spare", 1, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess();
    if (!Kept(c.name) && c.name == "Nofile.dot") AddTemplate(c.name, "No file", 1, false);
    const std::string others = AllBut(c.name);
    const std::string file = In(kFolder, c.name);
    const std::string fileBefore = FileAt(file);
    erp.log().Clear();
    std::vector<std::pair<long, std::string>> answers;
    for (long answer : c.answers) answers.emplace_back(answer, "");
    DeleteFromWordList(c.name, answers);
    EXPECT_TRUE(user.AllUsed());
    EXPECT_EQ(Kept(c.name), !c.recordGoes);
    EXPECT_EQ(FileAt(file), c.recordGoes ? c.fileAfter : fileBefore);
    EXPECT_EQ(AllBut(c.name), others);
    if (c.recordGoes) {
      EXPECT_EQ(user.Boxes().back().prompt, Text(472));
      EXPECT_EQ(user.Boxes().back().title, Text(470));
      EXPECT_EQ(List().lvwPublTempl.ListItems().Find(c.name), nullptr);  // filled again
    }
    EXPECT_EQ(Filters().size(), 2u);
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
    // The deleting object is set up once and never reset.
    EXPECT_EQ(Resets(TM), 1u);
  }
  const auto& missing = user.Boxes().back();  // the last case's
  EXPECT_EQ(missing.prompt, Text(473));
  EXPECT_EQ(missing.buttonSet, forms::vbOKCancel);
  EXPECT_EQ(missing.title, "Marrowby");
}

// A refused or failed deletion keeps the record and the file byte for byte; a name from the ERP
// that reaches outside its folder touches no file and deletes nothing in the ERP.
TEST_F(frmPublishedTemplatesTest, ARefusedDeletionKeepsTheUsersFile) {
  machine().files().WriteFile("C:\\Outside.dot", "not a template of ours");
  AddTemplate("..\\Outside.dot", "Escaping", 1, false);
  struct Case {
    const char* what;
    std::string name;
    std::optional<Fault> fault;
    long title;  // of the last box; 0 the caption
  } cases[] = {
      // Someone else deleted the record after the list was read: the ERP no longer keeps it.
      {"is not registered", "Alpha.dot", std::nullopt, 0},
      {"The ERP is busy.", "Alpha.dot", Fault::Bridge("The ERP is busy."), 501},
      {"The bridge broke down.", "Alpha.dot", Fault::Other(440, "The bridge broke down."), 0},
      {"Bad file name", "..\\Outside.dot", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess();
    OpenList(true, "Delete");
    auto& list = List().lvwPublTempl;
    list.UserClickItem(*list.ListItems().Find(c.name));
    const bool goneMeanwhile = !c.fault && c.name == "Alpha.dot";
    if (goneMeanwhile)
      erp.database().Prepare("DELETE FROM templates WHERE name = ?").Bind(1, c.name).Run();
    const std::string before = Everything() + FileAt("C:\\Outside.dot");
    if (c.fault) erp.faults().FailNext(TM, 128, *c.fault);
    user.WillAnswer(forms::vbYes, Ask(c.name)).WillAnswer(forms::vbOK, c.what);
    List().cmdOK.UserClick();
    EXPECT_TRUE(user.AllUsed());
    EXPECT_EQ(user.Boxes().back().title, c.title ? Text(c.title) : Text(470));
    EXPECT_EQ(Everything() + FileAt("C:\\Outside.dot"), before);
    EXPECT_EQ(machine().files().ListFiles(kFolder).size(), 3u);  // nothing set aside is left
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
    if (goneMeanwhile) AddTemplate("Alpha.dot", "Zeta letter", 1, false);
  }
}

// Whether a row is published is its own data, not the text its last column shows: with texts
// 493 and 494 alike, a published template still keeps its file.
TEST_F(frmPublishedTemplatesTest, APublishedTemplateStaysPublishedWhenItsTextsAreAlike) {
  const std::string library = machine().ProgramFolder() + "\\lang\\reszdl20.dll";
  machine().files().WriteFile(
      library, platform::automation::Replace(machine().files().ReadFile(library),
                                             "GetMarrowby 494 No", "GetMarrowby 494 Yes"));
  NewProcess();
  ASSERT_EQ(Text(493), Text(494));
  DeleteFromWordList(readOnly, {{forms::vbOK, Text(472)}});
  EXPECT_FALSE(Kept(readOnly));
  EXPECT_EQ(FileAt(In(kFolder, readOnly)), "the document template");
}

// An action needs a row: a double-click on none is an error under the caption, and the list is
// not read again.
TEST_F(frmPublishedTemplatesTest, AnActionWithoutARowIsAnErrorUnderTheCaption) {
  OpenList(true, "Delete");
  auto& list = List().lvwPublTempl;
  list.SetSelectedItem(nullptr);
  List().cmdOK.UserClick();  // nothing
  user.WillAnswer(forms::vbOK);
  list.DblClick.Raise();
  EXPECT_EQ(user.Boxes().back().title, Text(470));
  EXPECT_EQ(Filters().size(), 1u);
}

}  // namespace
}  // namespace designer::admin
