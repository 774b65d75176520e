/*
 * Tests the dictionary reads made through MappingManager on the demo ERP: the entries below a
 * table or reference, a table's key fields, a field's mandatory flag and domain, and the deletion
 * of a template's properties. Each read's arguments are checked from the logged MappingManager
 * calls. Failures are set up with FailNext and announced with ExpectBox, so each failing read
 * shows exactly one box, and Prompts() collects the boxes shown. A table the ERP does not know
 * gives a false result and no box.
 */
#include "erp/QarnDictionary.h"

#include "tests/erp/QarnTestProcess.h"

namespace erp {
namespace {

using erpsim::Fault;
using platform::bridge::ProcedureClass;
using Texts = std::vector<std::string>;

// Shorthand for the class whose calls the tests set faults on and read arguments from.
constexpr auto MM = ProcedureClass::MappingManager;

using QarnDictionaryTest = QarnTestProcess;

// Keeps only the names, in order, so whole entry lists compare in one line.
Texts Names(const std::vector<Qarn::DictionaryEntry>& entries) {
  Texts names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

TEST_F(QarnDictionaryTest, EntriesComeInRowsOfSixAndTheKindDecidesTheFlag) {
  // A root table (kind 1) goes as a table: flag 0; everything below it in mode 2.
  const auto below = Qarn::ReadDictionaryEntries(*process, "SACUSCUS", 1, 2);
  // Strings appear quoted in the log and numbers do not; kind 1 gives the flag "0", and the mode 2
  // is passed on unchanged.
  EXPECT_EQ(ArgumentsOf(MM, 119), (Texts{"\"SACUSCUS\"", "0", "2"}));
  ASSERT_TRUE(below);
  EXPECT_EQ(Names(*below),
            (Texts{"SACUSCUSEMPNO refers to PEEMPEMP", "SACUSADR by customer",
                   "SAORDHDR by customer", "SACUSCUSCUSTNO", "SACUSCUSNAME", "SACUSCUSGROUP",
                   "SACUSCUSEMPNO", "SACUSCUSLIMIT", "SACUSCUSSINCE", "SACUSCUSNOTES"}));
  // The first entry is the reference row, with row kind "0"; the third, a related table, has row
  // kind "3".
  const auto& reference = (*below)[0];
  EXPECT_EQ(reference.displayText, "Sales employee");
  EXPECT_EQ(reference.rowKind, "0");
  EXPECT_EQ((*below)[2].rowKind, "3");
  // Column(n) indexes the six strings of one row; entry 7 is SACUSCUSLIMIT in the name list above.
  const auto& limit = (*below)[7];
  EXPECT_EQ(limit.Column(0), "Credit limit");
  EXPECT_EQ(limit.Column(2), "1");
  EXPECT_EQ(limit.Column(3), "0");
  EXPECT_EQ(limit.Column(4), "double");
  EXPECT_EQ(limit.Column(5), "2");
  EXPECT_EQ((*below)[3].mark, "1") << "the key field is marked";

  // A reference (kind 2) goes as a reference: flag 1, resolved from the first word of its name.
  erp.log().Clear();
  // The whole name is passed with flag 1, and the entries that come back are the fields of
  // PEEMPEMP.
  const auto employee = Qarn::ReadDictionaryEntries(*process, "SACUSCUSEMPNO", 2, 1);
  EXPECT_EQ(ArgumentsOf(MM, 119), (Texts{"\"SACUSCUSEMPNO\"", "1", "1"}));
  ASSERT_TRUE(employee);
  EXPECT_EQ(Names(*employee),
            (Texts{"PEEMPEMPEMPNO", "PEEMPEMPNAME", "PEEMPEMPPHONE", "PEEMPEMPSTART"}));

  // A related table named "<code> by ..." (kind 4) goes by its code.
  erp.log().Clear();
  EXPECT_TRUE(Qarn::ReadDictionaryEntries(*process, "SAORDHDR", 4, 1));
  // Kind 4 gives flag 0 again, the same as a root table.
  EXPECT_EQ(ArgumentsOf(MM, 119)[1], "0");
  EXPECT_FALSE(Qarn::ReadDictionaryEntries(*process, "NOSUCHTB", 1, 2)) << "no array at all";
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(QarnDictionaryTest, TwelveStringsMakeTwoRows) {
  // FailNext fails only the next call 119, so the read of PEEMPPAY below runs normally.
  erp.faults().FailNext(MM, 119, Fault::Bridge("x"));
  ExpectBox("x");
  EXPECT_FALSE(Qarn::ReadDictionaryEntries(*process, "SACUSCUS", 1, 1));
  EXPECT_EQ(Prompts(), Texts{"x"});

  // The fields of the salaries table: two entries, the seventh string opens the second row.
  const auto rows = Qarn::ReadDictionaryEntries(*process, "PEEMPPAY", 1, 1);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  // Twelve strings at six per row make two entries, and the second entry's display text comes from
  // the strings that start its row.
  EXPECT_EQ((*rows)[1].displayText, "Monthly salary");
}

TEST_F(QarnDictionaryTest, KeyFieldsAreTrimmedAndOnlyTheCallsOwnErrorIsShown) {
  const auto keys = Qarn::ReadTableFields(*process, "SACUSADR");
  ASSERT_TRUE(keys);
  // The names come back trimmed of padding.
  EXPECT_EQ(*keys, (Texts{"SACUSADRCUSTNO", "SACUSADRCODE"}));
  EXPECT_FALSE(Qarn::ReadTableFields(*process, "NOSUCHTB"));

  // Errors of the steps around the call are passed over.
  erp.faults().FailNext(MM, 104, Fault::Bridge("reset refused"));
  // The failed reset 104 before the call is passed over, and the read still succeeds.
  EXPECT_TRUE(Qarn::ReadTableFields(*process, "SACUSCUS"));
  // The failed setcontext 121 is not shown itself; the call then runs without a context, and the
  // ERP's refusal of that call is the one box.
  erp.faults().FailNext(MM, 121, Fault::Other(5, "no context"));
  ExpectBox("No valid context string");
  EXPECT_FALSE(Qarn::ReadTableFields(*process, "SACUSCUS"));
  EXPECT_EQ(Prompts(), Texts{"No valid context string was set for ReadTableFields"})
      << "only the call's own error, here the ERP's refusal of a call without context";

  // A failure of call 107 itself is shown as it is.
  erp.faults().FailNext(MM, 107, Fault::Bridge("dictionary locked"));
  ExpectBox("dictionary locked");
  EXPECT_FALSE(Qarn::ReadTableFields(*process, "SACUSCUS"));
  EXPECT_EQ(Prompts(), Texts{"dictionary locked"});
}

TEST_F(QarnDictionaryTest, MandatoryFlagAndFieldDomain) {
  EXPECT_TRUE(Qarn::IsMandatoryField(*process, "SACUSCUSNAME"));
  EXPECT_FALSE(Qarn::IsMandatoryField(*process, "SACUSCUSLIMIT"));

  Qarn::FieldDomain status;
  // An enumerated field fills the constants as 16-bit values and the texts in the same order.
  Qarn::ReadFieldDomain(*process, "SAORDHDRSTATUS", status);
  EXPECT_EQ(status.type, "enum");
  EXPECT_EQ(status.size, 1);
  EXPECT_EQ(status.enumerationConstants, (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_EQ(status.enumerationTexts, (Texts{"Open", "Delivered", "Invoiced"}));

  // Without enumeration the caller's arrays stay; the scalars are still filled.
  Qarn::FieldDomain code;
  // These preset values show that ReadFieldDomain leaves both arrays alone when the field has no
  // enumeration.
  code.enumerationConstants = {7};
  code.enumerationTexts = {"kept"};
  Qarn::ReadFieldDomain(*process, "SACUSADRCODE", code);
  EXPECT_EQ(code.type, "string");
  EXPECT_EQ(code.size, 4);
  EXPECT_EQ(code.legalCharacters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  // Adjustment and conversion come back as the numbers the demo ERP stores.
  EXPECT_EQ(code.adjustment, 108);
  EXPECT_EQ(code.conversion, 117);
  EXPECT_EQ(code.enumerationConstants, (std::vector<std::int16_t>{7}));
  EXPECT_EQ(code.enumerationTexts, Texts{"kept"});
}

TEST_F(QarnDictionaryTest, DeletingWithAnEmptyReferenceRemovesTheTemplatesFilters) {
  // Counts the demo template's rows directly in the ERP's template_filters table, bypassing the
  // bridge.
  const auto filters = [&] {
    auto query = erp.database().Prepare("SELECT COUNT(*) FROM template_filters WHERE template = ?");
    query.Bind(1, erpsim::kDemoExcelTemplate);
    query.Step();
    return query.Int(0);
  };
  OpenExcelDemo();
  ASSERT_GT(filters(), 0);
  // An empty reference is sent as a quoted "" and removes every filter of the template.
  Qarn::DeleteTemplateProperty(*process, "");
  EXPECT_EQ(ArgumentsOf(MM, 131), (Texts{"\"Customer Overview.xlt\"", "\"\""}));
  EXPECT_EQ(filters(), 0);
  EXPECT_TRUE(Prompts().empty());

  // A MessageOutput refusal is shown under the process's own title, "Marrowby", not under the ERP
  // error title.
  erp.faults().FailNext(MM, 131, Fault::MessageOutput("Filters are in use"));
  ExpectBox("Filters are in use");
  Qarn::DeleteTemplateProperty(*process, "");
  EXPECT_EQ(Prompts(), Texts{"Filters are in use"});
  EXPECT_EQ(Title(0), "Marrowby");
}

}  // namespace
}  // namespace erp
