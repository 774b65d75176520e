// Finish on the demo template "Customer Overview": the chosen fields of Customers go into the
// template model with their Write and Group-by attributes, into the workbook at the insert location
// and into the ERP's mapping, and the wizard closes; or Finish stops and the wizard stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "designer/select/frmFind.h"
#include "designer/wizard/wzMain.h"
#include "model/Nodes.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/Screen.h"
#include "tests/designer/wizard/WizardFixture.h"

namespace designer::wizard {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;
using platform::bridge::ProcedureClass;

constexpr long kSaveTemplateOptions = 110;
constexpr long kWriteTemplateGroups = 114;
constexpr long kWriteTemplateProperties = 126;
constexpr long kWriteTemplateFilters = 154;
constexpr const char* kCustomers = "SACUSCUS$ 1|";

class wzMainFinishTest : public WizardTest {
 protected:
  std::size_t Calls(long dispatchId) {
    return erp.log().CallsOf(ProcedureClass::MappingManager, dispatchId).size();
  }
  // The ERP's writes so far: options, groups, properties, filters.
  std::vector<std::size_t> Writes() {
    return {Calls(kSaveTemplateOptions), Calls(kWriteTemplateGroups),
            Calls(kWriteTemplateProperties), Calls(kWriteTemplateFilters)};
  }
  // The fields this wizard added to Customers, as "column direction groupby", sorted.
  Texts NewFields() {
    Texts fields;
    auto node = process->State<model::Tree>().GetTableNode(kCustomers);
    if (!node || !node->PropertyChildCollection()) return fields;
    for (const auto& field : *node->PropertyChildCollection())
      if (!field->FromQarn)
        fields.push_back(field->QarnFieldName + " " + std::to_string(field->Direction) + " " +
                         (field->Groupby ? "1" : "0"));
    std::sort(fields.begin(), fields.end());
    return fields;
  }
  // The Office field names of those fields that name a cell of the workbook.
  long NamedCells() {
    long named = 0;
    auto node = process->State<model::Tree>().GetTableNode(kCustomers);
    if (!node || !node->PropertyChildCollection()) return named;
    for (const auto& field : *node->PropertyChildCollection()) {
      if (field->FromQarn) continue;
      try {
        book->Names()->Item(field->OfficeFieldName);
        ++named;
      } catch (const platform::automation::AutomationError&) {
      }
    }
    return named;
  }
  // "WriteToQarn" of the workbook; nothing when it has none.
  std::optional<bool> WriteFlag() {
    try {
      return book->CustomDocumentProperties()->Item("WriteToQarn")->Value().AsBool();
    } catch (const platform::automation::AutomationError&) {
      return std::nullopt;
    }
  }
  void Finish(wzMain& wizard) {
    process->RunAtBoundary([&] { wizard.cmdFinish.UserClick(); });
  }
  int Pointer() { return forms::ScreenOf(*process).MousePointer(); }
};

// Fields of Customers chosen, grouped and written back on their steps, then Finish.
TEST_F(wzMainFinishTest, FinishAddsTheFieldsWithTheirAttributesInsertsSavesAndCloses) {
  struct Case {
    const char* what;
    Texts fields, grouped, written;
    // Finish on the fields step, before the group-by and write steps were seen.
    bool onFieldsStep;
    std::optional<bool> writeFlagBefore;
    Texts model;
    bool writeFlagAfter;
  };
  const Case cases[] = {
      {"neither grouped nor written",
       {"Customer name", "Credit limit"},
       {},
       {},
       false,
       std::nullopt,
       {"SACUSCUSLIMIT 1 0", "SACUSCUSNAME 1 0"},
       false},
      {"grouped, and grouped and written",
       {" Customer number", "Customer name", "Credit limit"},
       {"Customer name (Customers)", "Credit limit (Customers)"},
       {"Credit limit (Customers)"},
       false,
       false,
       {"SACUSCUSCUSTNO 1 0", "SACUSCUSLIMIT 3 1", "SACUSCUSNAME 1 1"},
       true},
      {"on the fields step",
       {"Customer name", "Credit limit"},
       {},
       {},
       true,
       std::nullopt,
       {"SACUSCUSLIMIT 1 0", "SACUSCUSNAME 1 0"},
       false},
      {"write flag True before",
       {"Customer name"},
       {},
       {},
       false,
       true,
       {"SACUSCUSNAME 1 0"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book = excel->Workbooks()->Add(Variant(BaseTemplate("Qarn Related Excel Template - Base.xlt")));
    book->Worksheets()->Item("Sheet1")->Range("C5")->Select();
    if (c.writeFlagBefore)
      book->CustomDocumentProperties()->Add("WriteToQarn", false, 2, Variant(*c.writeFlagBefore));
    excelFixture.addIn().ClearRuns();
    erp.log().Clear();
    wzMain& wizard = OnFieldsStep();
    Choose(wizard, c.fields);
    wizard.cmdFind.UserClick();
    auto find = forms::DefaultInstance<select::frmFind>(*process);
    if (!c.onFieldsStep) {
      Press(wizard, "N");
      Pick(wizard.lvwFieldsToGroup, c.grouped);
      if (!c.grouped.empty()) wizard.cmdGroupField.UserClick();
      Press(wizard, "N");
      Pick(wizard.lvwPropertiesToWrite, c.written);
      if (!c.written.empty()) wizard.cmdWrite.UserClick();
      Press(wizard, "N");
      ASSERT_EQ(wizard.CurrentStep, 6);
    }
    Finish(wizard);

    EXPECT_EQ(NewFields(), c.model);
    EXPECT_EQ(NamedCells(), static_cast<long>(c.model.size()));
    EXPECT_EQ(WriteFlag(), c.writeFlagAfter);
    EXPECT_EQ(Writes(), (std::vector<std::size_t>{1, 1, 1, 0}));
    EXPECT_FALSE(find->IsLoaded());
    EXPECT_EQ(Resets(), 2);
    EXPECT_TRUE(process->ended());
    EXPECT_EQ(Pointer(), forms::vbDefault);
    EXPECT_TRUE(user.AllUsed());
  }
}

// A written table's key field that is not chosen: Cancel on the question keeps the wizard on its
// step with nothing written; OK adds it, and it is inserted with the others.
TEST_F(wzMainFinishTest, TheKeyFieldQuestionCancelledWritesNothingAndOkInsertsTheKeyToo) {
  wzMain& wizard = OnFieldsStep();
  Choose(wizard, {"Credit limit"});
  Press(wizard, "NN");
  wizard.cmdWriteAll.UserClick();
  erp.log().Clear();
  user.WillAnswer(forms::vbCancel, " Customer number (Customers)");
  Finish(wizard);

  EXPECT_TRUE(wizard.IsLoaded());
  EXPECT_EQ(wizard.CurrentStep, 5);
  EXPECT_EQ(Pointer(), forms::vbDefault);
  EXPECT_EQ(Keys(wizard.lvwDummy).size(), 1u);
  EXPECT_TRUE(NewFields().empty());
  EXPECT_EQ(WriteFlag(), std::nullopt);
  EXPECT_EQ(book->Names()->Count(), 0);
  EXPECT_EQ(Writes(), (std::vector<std::size_t>{0, 0, 0, 0}));
  EXPECT_EQ(Resets(), 0);

  user.WillAnswer(forms::vbOK, " Customer number (Customers)");
  Finish(wizard);
  EXPECT_EQ(NewFields(), (Texts{"SACUSCUSCUSTNO 1 0", "SACUSCUSLIMIT 3 0"}));
  EXPECT_EQ(NamedCells(), 2);
  EXPECT_EQ(WriteFlag(), true);
  EXPECT_EQ(Writes(), (std::vector<std::size_t>{1, 1, 1, 0}));
  EXPECT_TRUE(process->ended());
  EXPECT_TRUE(user.AllUsed());
}

// Options the ERP refuses: its message, the wizard open on its step, the model and "WriteToQarn"
// changed and nothing more; a second Finish once the ERP accepts adds no field twice and inserts
// and saves once.
TEST_F(wzMainFinishTest, RefusedOptionsStopFinishAndASecondFinishAddsNothingTwice) {
  wzMain& wizard = OnFieldsStep();
  Choose(wizard, {"Customer name", "Credit limit"});
  Press(wizard, "NNN");
  erp.log().Clear();
  erp.faults().FailNext(ProcedureClass::MappingManager, kSaveTemplateOptions,
                        erpsim::Fault::MessageOutput("The template is locked."));
  user.WillAnswer(forms::vbOK, "The template is locked.");
  Finish(wizard);

  EXPECT_TRUE(wizard.IsLoaded());
  EXPECT_EQ(wizard.CurrentStep, 6);
  EXPECT_EQ(Pointer(), forms::vbDefault);
  const Texts added = {"SACUSCUSLIMIT 1 0", "SACUSCUSNAME 1 0"};
  EXPECT_EQ(NewFields(), added);
  EXPECT_EQ(WriteFlag(), false);
  EXPECT_EQ(NamedCells(), 0);
  EXPECT_EQ(Writes(), (std::vector<std::size_t>{1, 0, 0, 0}));
  EXPECT_EQ(Resets(), 0);

  Finish(wizard);
  EXPECT_EQ(NewFields(), added);
  EXPECT_EQ(NamedCells(), 2);
  long groups = 0;
  for (const auto& name : book->Names()->Items())
    if (name->Name().rfind("QarnGroup", 0) == 0) ++groups;
  EXPECT_EQ(groups, 1) << "one insertion";
  EXPECT_EQ(Writes(), (std::vector<std::size_t>{2, 1, 1, 0}));
  EXPECT_TRUE(process->ended());
  EXPECT_TRUE(user.AllUsed());
}

// A chosen field whose table the tree does not hold cannot go into the model: it is left out of
// the model, the workbook and the mapping, and the other fields go on.
TEST_F(wzMainFinishTest, AFieldTheModelCannotTakeIsLeftOut) {
  wzMain& wizard = OnFieldsStep();
  Choose(wizard, {"Customer name"});
  wizard.AddChosenField("SAORDHDR$ 1|SAORDHDRNOTES|", "Order notes (Sales orders)", 7);
  const std::string orphan =
      wizard.lvwDummy.ListItems().Item(Variant("SAORDHDR$ 1|SAORDHDRNOTES|")).Tag().AsString();
  Finish(wizard);

  EXPECT_EQ(NewFields(), Texts{"SACUSCUSNAME 1 0"});
  EXPECT_EQ(NamedCells(), 1);
  EXPECT_EQ(process->State<model::Tree>().GetTableNode("SAORDHDR$ 1|"), nullptr);
  EXPECT_THROW(book->Names()->Item(orphan), platform::automation::AutomationError);
  EXPECT_EQ(Writes(), (std::vector<std::size_t>{1, 1, 1, 0}));
  EXPECT_TRUE(process->ended());
  EXPECT_TRUE(user.AllUsed());
}

}  // namespace
}  // namespace designer::wizard
