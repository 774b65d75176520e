/*
 * Tests the Qarn routines that read and write a template's header and options and read table and
 * company facts through the simulated ERP. Each test opens a demo or unknown template in the
 * fixture's context and calls one routine. It then checks the logged arguments, the protocol
 * steps, the context and tree, the rows stored in the ERP database and the boxes shown. A refusal
 * leaves the context as it was and shows its text in a box; a bridge failure's box is titled "ERP
 * error".
 */
#include "erp/QarnTemplate.h"

#include "platform/automation/AutomationError.h"
#include "tests/erp/QarnTestProcess.h"

namespace erp {
namespace {

using erpsim::Fault;
using platform::automation::AutomationError;
using platform::bridge::ProcedureClass;
using Texts = std::vector<std::string>;

constexpr auto MM = ProcedureClass::MappingManager;

class QarnTemplateTest : public QarnTestProcess {
 protected:
  // Binds the key as the single parameter and returns the first column of the first row, or
  // "(none)" when no row matches, so a missing row shows up as a compared value.
  std::string StoredText(std::string_view sql, const std::string& key) {
    auto query = erp.database().Prepare(sql);
    query.Bind(1, key);
    return query.Step() ? query.Text(0) : "(none)";
  }
};

// In Word the header read fills the context and also adds a root node keyed by the main table in
// lower case, carrying the table's description. The 138 call gets the quoted template name and
// "1".
TEST_F(QarnTemplateTest, TheHeaderFillsTheContextAndInWordAddsTheMainTablesRoot) {
  OpenWordDemo();
  context().UseFromClient = true;  // Word keeps it
  EXPECT_TRUE(Qarn::ReadTemplateHeader(*process));
  EXPECT_EQ(ArgumentsOf(MM, 138), (Texts{"\"Order Confirmation.dot\"", "1"}));
  EXPECT_EQ(Steps(), ProtocolSteps());
  EXPECT_EQ(context().MainTable, "SAORDHDR");
  EXPECT_EQ(context().MainTableDescription, "Sales orders");
  EXPECT_TRUE(context().MultiDocument);
  EXPECT_TRUE(context().LinkToSendToMenu);
  EXPECT_TRUE(context().UseFromClient);
  ASSERT_EQ(tree().RootNodes().Count(), 1);
  EXPECT_EQ(tree().GetRootNode("saordhdr")->Description, "Sales orders");

  // A second read in the same process finds the root there: not a bridge error, so 513.
  try {
    // The duplicate root key comes back as an AutomationError thrown to the caller rather than a
    // false result, and no box is shown.
    Qarn::ReadTemplateHeader(*process);
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 513);
    EXPECT_EQ(e.description(), "This key is already associated with an element of this collection");
  }
  EXPECT_TRUE(Prompts().empty());
}

// In Excel, UseFromClient ends true even though the test did not set it, and the tree gets no
// root.
TEST_F(QarnTemplateTest, TheHeaderInExcelSetsUseFromClientAndAddsNoRoot) {
  OpenExcelDemo();
  EXPECT_TRUE(Qarn::ReadTemplateHeader(*process));
  EXPECT_EQ(context().MainTable, "SACUSCUS");
  EXPECT_FALSE(context().MultiDocument);
  EXPECT_TRUE(context().UseFromClient);
  EXPECT_EQ(tree().RootNodes().Count(), 0);
}

// An unregistered name and a bridge fault on 138 both make the read return false, each with one
// box. In both cases the main table and the multi-document flag set beforehand stay as they were.
TEST_F(QarnTemplateTest, ARefusedOrFailedHeaderReadChangesNothing) {
  Open("Unknown.dot", model::kWord);
  context().MainTable = "KEPTKEPT";
  context().MultiDocument = true;
  ExpectBox("is not registered");
  EXPECT_FALSE(Qarn::ReadTemplateHeader(*process));
  EXPECT_EQ(Prompts(), Texts{"The template \"Unknown.dot\" is not registered in the ERP."});
  EXPECT_EQ(Title(0), "Marrowby");
  EXPECT_EQ(context().MainTable, "KEPTKEPT");
  EXPECT_TRUE(context().MultiDocument);
  EXPECT_EQ(tree().RootNodes().Count(), 0);

  OpenWordDemo();
  erp.faults().FailNext(MM, 138, Fault::Bridge("Template table locked"));
  ExpectBox("Template table locked");
  EXPECT_FALSE(Qarn::ReadTemplateHeader(*process));
  ASSERT_EQ(Prompts(), Texts{"Template table locked"});
  EXPECT_EQ(Title(0), "ERP error");
  EXPECT_EQ(context().MainTable, "KEPTKEPT");
}

// The last argument false goes out as "2", after the host kind 2. The stored row holds
// multi_document 0 and is found under the lower-case name.
TEST_F(QarnTemplateTest, RegistrationSendsTheFlagAsOneOrTwoAndShowsRefusals) {
  EXPECT_EQ(Qarn::YesNoCode(true), "1");
  EXPECT_EQ(Qarn::YesNoCode(false), "2");

  EXPECT_TRUE(Qarn::RegisterNewTemplate(*process, "Item List.xlt", "Item list", "C:\\Templates",
                                        "STITMITM", 2, false));
  EXPECT_EQ(ArgumentsOf(MM, 102), (Texts{"\"Item List.xlt\"", "\"Item list\"", "\"C:\\Templates\"",
                                         "\"STITMITM\"", "2", "2"}));
  EXPECT_EQ(StoredText("SELECT main_table || '/' || host_kind || '/' || multi_document FROM "
                       "templates WHERE name = ?",
                       "item list.xlt"),
            "STITMITM/2/0");

  // A name differing only in case counts as already registered, and an unknown table is refused.
  // Each refusal shows one box and makes the registration return false.
  struct Case {
    const char* name;
    const char* table;
    const char* refusal;
  } refused[] = {
      {"ITEM LIST.XLT", "STITMITM", "A template named \"ITEM LIST.XLT\" is already registered."},
      {"Other.xlt", "NOSUCHTB", "The table \"NOSUCHTB\" is not in the data dictionary."},
  };
  for (const auto& c : refused) {
    ExpectBox(c.refusal);
    EXPECT_FALSE(Qarn::RegisterNewTemplate(*process, c.name, "", "", c.table, 2, true));
    EXPECT_EQ(Prompts(), Texts{c.refusal});
  }
}

// Word sends every option too: the false multi-document flag goes out as "2" and the two true
// flags as "1". The row then stores 0, 1 and 1, read back concatenated as "011".
TEST_F(QarnTemplateTest, SaveTemplateOptionsSendsEveryOptionEvenInWord) {
  OpenWordDemo();
  context().MainTable = "SAORDHDR";
  context().MultiDocument = false;
  context().LinkToSendToMenu = true;
  context().UseFromClient = true;
  EXPECT_TRUE(Qarn::SaveTemplateOptions(*process));
  EXPECT_EQ(ArgumentsOf(MM, 110),
            (Texts{"\"Order Confirmation.dot\"", "\"SAORDHDR\"", "2", "1", "1"}));
  EXPECT_EQ(StoredText("SELECT multi_document || link_to_send_to_menu || use_from_client FROM "
                       "templates WHERE name = ?",
                       std::string(erpsim::kDemoWordTemplate)),
            "011");

  // For a template absent from the ERP, SaveTemplateOptions returns false after the not-registered
  // box.
  Open("Gone.dot", model::kWord);
  ExpectBox("Gone.dot");
  EXPECT_FALSE(Qarn::SaveTemplateOptions(*process));
  EXPECT_EQ(Prompts(), Texts{"The template \"Gone.dot\" is not registered in the ERP."});
}

// Each check creates its own TemplateManager, calls 102 with the quoted name and "1", resets
// before releasing the output and leaves no current manager. The result is false for the Word demo
// and false when 102 is refused, with no box in either case.
TEST_F(QarnTemplateTest, ConversionIsTrueOnlyForWriteTmplOnAnObjectOfItsOwn) {
  EXPECT_TRUE(Qarn::CheckTemplateConversion(*process, std::string(erpsim::kDemoExcelTemplate)));
  EXPECT_EQ(erp.Lines().front(), "create TemplateManager#2");
  EXPECT_EQ(Steps(), ProtocolSteps(/*resetFirst=*/true));
  EXPECT_EQ(ArgumentsOf(ProcedureClass::TemplateManager, 102),
            (Texts{"\"Customer Overview.xlt\"", "1"}));
  EXPECT_FALSE(state().CurrentManager);

  EXPECT_FALSE(Qarn::CheckTemplateConversion(*process, std::string(erpsim::kDemoWordTemplate)));
  erp.faults().FailNext(ProcedureClass::TemplateManager, 102,
                        Fault::MessageOutput("writetmpl", "errMessConv"));
  EXPECT_FALSE(Qarn::CheckTemplateConversion(*process, std::string(erpsim::kDemoExcelTemplate)));
  EXPECT_TRUE(Prompts().empty());
}

// ReadTableDescription writes through its two out arguments, replacing "before" and -1 in each
// case; an unknown table gives "Error" with permission 0.
TEST_F(QarnTemplateTest, TableDescriptionAndCompanyReads) {
  struct Case {
    const char* table;
    const char* description;
    std::int16_t permission;
  } cases[] = {{"SACUSCUS", "Customers", 0},
               {"PEEMPEMP", "Sales employees", 2},
               {"PEEMPPAY", "Salaries", 1},
               {"NOSUCHTB", "Error", 0}};
  for (const auto& c : cases) {
    erp.log().Clear();
    std::string description = "before";
    std::int16_t permission = -1;
    Qarn::ReadTableDescription(*process, c.table, description, permission);
    EXPECT_EQ(description, c.description);
    EXPECT_EQ(permission, c.permission);
    EXPECT_EQ(Steps(), ProtocolSteps(/*resetFirst=*/true));
  }

  // The table and company-number reads reset before releasing the output; the company-description
  // read releases first.
  erp.log().Clear();
  EXPECT_EQ(Qarn::ReadCompanyNumber(*process), erpsim::kDemoCompanyNumber);
  EXPECT_EQ(Steps(), ProtocolSteps(/*resetFirst=*/true));
  erp.log().Clear();
  EXPECT_EQ(Qarn::ReadCompanyDescription(*process), "Corvell & Pike Trading");
  EXPECT_EQ(Steps(), ProtocolSteps());

  // A fault of another kind on 123 makes ReadCompanyNumber return an empty string, with its
  // message shown under the title "Insert Qarn Fields".
  erp.faults().FailNext(MM, 123, Fault::Other(91, "No company"));
  ExpectBox("No company");
  EXPECT_EQ(Qarn::ReadCompanyNumber(*process), "");
  EXPECT_EQ(Prompts(), Texts{"No company"});
  EXPECT_EQ(Title(0), "Insert Qarn Fields");
}

}  // namespace
}  // namespace erp
