/*
 * Tests how Qarn saves a template's structure to the simulated ERP. A loaded model is saved and
 * reloaded unchanged, and fields added to a fresh template come back with the ERP's descriptions.
 * The three flags of SaveTemplateStructure decide which calls are sent, and an empty model sends
 * nothing. A refused call is shown in a box without stopping the later calls, and one property can
 * be written alone. The fixture dumps the model tree to text and reads the row lists of one logged
 * call, so a test checks both what was sent and what the ERP stored.
 */
#include "erp/QarnSave.h"

#include <sstream>

#include "erp/QarnMapping.h"
#include "erp/QarnTemplate.h"
#include "model/AddFieldToTemplate.h"
#include "model/KeyPath.h"
#include "model/StagingArrays.h"
#include "platform/automation/Conversions.h"
#include "tests/erp/QarnTestProcess.h"
#include "tests/model/TreeForm.h"

namespace erp {
namespace {

using erpsim::Fault;
using platform::bridge::ProcedureClass;
using Texts = std::vector<std::string>;

// Every call inspected here is searched for in the log under this procedure class, with the
// dispatch id naming the call.
constexpr auto MM = ProcedureClass::MappingManager;

// The whole model as text: every occurrence with its values and its fields with their filters.
void Dump(std::ostream& out, const model::TableNode& node) {
  // Writes one line per node: path, group, parent group, repeat flag, table, quoted condition and
  // description. Each field follows indented by two and each of its filters by four, recursing
  // depth first, so two dumps are equal only if node and field order match as well.
  out << node.Fullpath << " g" << node.GroupId << " p" << node.ParentGroupId << " r"
      << node.Repeating << " " << node.QarnTable << " '" << node.Condition << "' "
      << node.TableDescription << "\n";
  // Either collection may be null for a node without fields or children, so each is checked before
  // it is walked.
  if (const auto* fields = node.PropertyChildCollection())
    for (const auto& f : *fields) {
      out << "  " << f->OfficeFieldName << " s" << f->SequenceNumber << " " << f->QarnFieldName
          << " d" << f->Direction << " " << f->Groupby << "\n";
      if (f->ConstraintCollection)
        for (const auto& c : *f->ConstraintCollection)
          out << "    " << c->FilterType << " " << c->AndOrConstraint << " " << c->Filter << "\n";
    }
  if (const auto* children = node.TableChildCollection())
    for (const auto& child : *children) Dump(out, *child);
}

class QarnSaveTest : public QarnTestProcess {
 protected:
  // Concatenates the dumps of all roots in tree order, giving one string that is compared before a
  // save and after a reload.
  std::string Model() {
    std::ostringstream out;
    for (const auto& root : tree().TableNodes()) Dump(out, *root);
    return out.str();
  }
  // The rows of each input list of the only call of a write.
  std::vector<Texts> ListsOf(long dispatchId) {
    // Expects exactly one call with this id; when there is none the expectation fails and an empty
    // vector is returned.
    const auto calls = erp.log().CallsOf(MM, dispatchId);
    EXPECT_EQ(calls.size(), 1u);
    std::vector<Texts> lists;
    if (calls.empty()) return lists;
    for (const auto& argument : calls[0].arguments) {
      // Arguments without a list are skipped, so the index into the result counts only list
      // arguments, not the argument's position in the call.
      if (argument.list.empty()) continue;
      Texts rows;
      // Rows are turned to text with CStr, so numbers and Booleans compare as strings such as "0"
      // and "-1".
      for (const auto& row : argument.rows) rows.push_back(platform::automation::CStr(row));
      lists.push_back(rows);
    }
    return lists;
  }
  // ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after a
  // failed header read.
  void LoadExcelDemoWithFilters() {
    OpenExcelDemo();
    ASSERT_TRUE(Qarn::ReadTemplateHeader(*process));
    Qarn::LoadTemplateForFilter(*process, "", {});
  }
  // The template name is bound as a parameter, but the table name is spliced into the SQL text, so
  // callers pass fixed table names.
  std::int64_t Count(std::string_view table) {
    auto query = erp.database().Prepare("SELECT COUNT(*) FROM " + std::string(table) +
                                        " WHERE template = ?");
    query.Bind(1, context().TemplateName);
    query.Step();
    return query.Int(0);
  }
};

// Positions 3, 4 and 6 are indexes among the list arguments of the 154 call, each holding one row
// per filter, three filters here.
TEST_F(QarnSaveTest, ASaveThenLoadGivesTheSameModel) {
  LoadExcelDemoWithFilters();
  const std::string loaded = Model();
  erp.log().Clear();
  Qarn::SaveTemplateStructure(*process, true, true, true);
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(erp.log().CallsOf(MM, 114).size(), 1u);
  EXPECT_EQ(ListsOf(154)[3], (Texts{"0", "2", "0"})) << "and/or codes";
  EXPECT_EQ(ListsOf(154)[4], (Texts{"1", "1", "3"})) << "operators";
  EXPECT_EQ(ListsOf(154)[6], (Texts{"1", "2", "1"})) << "fixed values";

  // Emptying the model and loading again reads everything back from the ERP, so equality with the
  // first dump shows the save kept every value and the order.
  model::EmptyTemplateModel(*process);
  Qarn::LoadTemplateForFilter(*process, "", {});
  EXPECT_EQ(Model(), loaded);
}

TEST_F(QarnSaveTest, FieldsAddedToANewTemplateComeBackFromTheErp) {
  ASSERT_TRUE(Qarn::RegisterNewTemplate(*process, "Employees.xlt", "", "", "PEEMPEMP", 2, false));
  Open("Employees.xlt", model::kExcel);
  ASSERT_TRUE(Qarn::ReadTemplateHeader(*process));
  const std::string root = model::RootKey("PEEMPEMP");
  const std::string customers = model::ChildKey(root, "SACUSCUS by sales employee", 4);
  auto form = platform::forms::New<model::frmTree>(*process);
  form->Node(root, "Sales employees").Node(customers, "Customers");
  const auto& text = form->TreeView1;
  bool write = false;
  // One field is marked [Write] on the root and one is marked [Group by] on the Customers child,
  // with a leading space in its description. After the reload the description is the ERP's, and
  // the written field has Direction 3.
  model::AddFieldToTemplate(*process, text,
                            {model::FieldKey(root, "PEEMPEMPNAME"), "Employee name", "EmpName",
                             "[Write]", 7, "string", 0},
                            write);
  model::AddFieldToTemplate(*process, text,
                            {model::FieldKey(customers, "SACUSCUSLIMIT"), " Credit limit", "Limit",
                             "[Group by]", 10, "double", 2},
                            write);
  // With the third flag false no 154 call is made. The sixth list of the 126 call holds one
  // group-by value per field: "0" for the name, "-1" for the limit.
  Qarn::SaveTemplateStructure(*process, true, true, false);
  EXPECT_TRUE(erp.log().CallsOf(MM, 154).empty());
  EXPECT_EQ(ListsOf(126)[5], (Texts{"0", "-1"})) << "group-by as the raw Boolean";
  EXPECT_TRUE(Qarn::CheckTemplateConversion(*process, "Employees.xlt"));

  model::EmptyTemplateModel(*process);
  Qarn::LoadTemplateForSelection(*process, {});
  const auto limit = tree().GetTableNode(root)->GetTableChild(customers)->GetPropertyChild("Limit");
  ASSERT_TRUE(limit);
  EXPECT_TRUE(limit->Groupby);
  EXPECT_EQ(limit->Description, "Credit limit (Customers)") << "the ERP's field description";
  EXPECT_EQ(tree().GetTableNode(root)->GetPropertyChild("EmpName")->Direction, 3);
}

// With the first two flags false neither the 114 nor the 126 call is made, yet the 154 call still
// carries three filter rows. The staging group ids are filled anyway, with upper bound 4 and
// element 4 holding 5.
TEST_F(QarnSaveTest, TheFlagsChooseWhatIsSentNotWhatIsFlattened) {
  LoadExcelDemoWithFilters();
  erp.log().Clear();
  Qarn::SaveTemplateStructure(*process, false, false, true);
  EXPECT_TRUE(erp.log().CallsOf(MM, 114).empty());
  EXPECT_TRUE(erp.log().CallsOf(MM, 126).empty());
  EXPECT_EQ(ListsOf(154)[0].size(), 3u);
  // The groups were flattened all the same, and were not cut.
  const auto& groups = process->State<model::StagingArrays>().GroupIds;
  EXPECT_EQ(model::UpperBoundOf(groups), 4);
  EXPECT_EQ(platform::automation::CLng(model::ElementOf(groups, 4)), 5);
}

// No header was read, so the model is empty; no line reaches the ERP and no box is shown.
TEST_F(QarnSaveTest, AnEmptyModelSendsNothing) {
  OpenExcelDemo();
  Qarn::SaveTemplateStructure(*process, true, true, true);
  EXPECT_TRUE(erp.Lines().empty());
  EXPECT_TRUE(Prompts().empty());
}

// Each FailNext fails only the next call with that id. The message refusal and the bridge failure
// each show one box with a different title, and the 154 call is still made once after both.
TEST_F(QarnSaveTest, ARefusalIsShownAndTheNextFamilyStillGoes) {
  LoadExcelDemoWithFilters();
  erp.log().Clear();
  erp.faults().FailNext(MM, 114, Fault::MessageOutput("Groups are locked"));
  erp.faults().FailNext(MM, 126, Fault::Bridge("Properties are locked"));
  ExpectBox("Groups are locked");
  ExpectBox("Properties are locked");
  Qarn::SaveTemplateStructure(*process, true, true, true);
  EXPECT_EQ(Prompts(), (Texts{"Groups are locked", "Properties are locked"}));
  EXPECT_EQ(Title(0), "Marrowby");
  EXPECT_EQ(Title(1), "ERP error");
  EXPECT_EQ(erp.log().CallsOf(MM, 154).size(), 1u);
}

// Changes one property in memory and writes only it. The 126 call carries six one-row lists, the
// stored property count and the staging descriptions stay as before, and a reload shows the new
// direction and group-by.
TEST_F(QarnSaveTest, OnePropertySentAloneLeavesTheOthers) {
  LoadExcelDemoWithFilters();
  const auto properties = Count("template_properties");
  // The descriptions are captured before the write so that their count can be compared after it.
  const Texts descriptions = [&] {
    Texts texts;
    for (const auto& e :
         process->State<model::StagingArrays>().PropDescriptions.AsArray().Elements())
      texts.push_back(platform::automation::CStr(e));
    return texts;
  }();
  auto group = tree().GetTableNode(model::RootKey("SACUSCUS"))->GetPropertyChild("CustomerGroup");
  group->Direction = 3;
  group->Groupby = false;
  erp.log().Clear();
  Qarn::SaveSingleProperty(*process, *group);
  EXPECT_EQ(ListsOf(126),
            (std::vector<Texts>{{"1"}, {"3"}, {"CustomerGroup"}, {"SACUSCUSGROUP"}, {"3"}, {"0"}}));
  EXPECT_EQ(Count("template_properties"), properties);
  EXPECT_EQ(process->State<model::StagingArrays>().PropDescriptions.AsArray().Size(),
            descriptions.size());

  model::EmptyTemplateModel(*process);
  Qarn::LoadTemplateForSelection(*process, {});
  const auto reloaded =
      tree().GetTableNode(model::RootKey("SACUSCUS"))->GetPropertyChild("CustomerGroup");
  EXPECT_EQ(reloaded->Direction, 3);
  EXPECT_FALSE(reloaded->Groupby);

  // A count of 0 sends the row at index 0 and leaves 1 in the caller's variable.
  std::int16_t count = 0;
  Qarn::WriteTemplateProperties(*process, count);
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace erp
