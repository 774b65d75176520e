// Office field names, and the insertion walk in Excel.
#include <gtest/gtest.h>

#include "common/TextLoader.h"
#include "designer/writer/FieldInsertion.h"
#include "designer/writer/OfficeFieldNames.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Forms.h"
#include "tests/designer/writer/WriterFixture.h"

namespace designer::writer {
namespace {

namespace excel = platform::excel;
using platform::automation::Variant;

// The chosen-field list of the field selection dialog.
class frmChosen : public platform::forms::Form {
 public:
  explicit frmChosen(platform::system::Process& process) : Form(process, "frmChosen") {}
  platform::forms::ListView& ListView2 = Add<platform::forms::ListView>("ListView2");
};

class FieldNameTest : public ExcelHostTest {
 protected:
  // A chosen field already in the list, with its name as tag.
  void Chosen(const std::string& key, const std::string& name) {
    list.ListItems().Add({}, key, name).SetTag(Variant(name));
  }
  std::string Make(std::string_view text) {
    return MakeUniqueFieldName(*process, list.ListItems(), "KEY|", text);
  }

  std::shared_ptr<frmChosen> form = platform::forms::New<frmChosen>(*process);
  platform::forms::ListView& list = form->ListView2;
};

TEST_F(FieldNameTest, TheFirstFifteenLettersAndDigitsOfTheText) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"Customer name (Customers)", "CustomernameCus"},
      {"Straße Nr", "StraeNr"},
      {"Nr. 12-b", "Nr12b"},
      {"Nr.", ""},  // nothing takes the empty name while the list holds no new item
      {"Qarn Rows count (Stats)", "FieldQarnRowsco"},
      {"qarngroup (Stats)", "FieldqarngroupS"},
      {"QarnDuplicate (Stats)", "QarnDuplicateSt"},
  };
  for (const auto& c : cases) EXPECT_EQ(Make(c.text), c.name) << c.text;
}

TEST_F(FieldNameTest, ATakenNameGetsANumberWithinFourteenCharacters) {
  const char* text = "Customer name (Customers)";
  book->Names()->Add("CustomernameCus", Variant("=Sheet1!$A$1"));  // in the document
  EXPECT_EQ(Make(text), "CustomernameC1");
  Chosen("K1|", "customernamec1");  // in the list, in another case
  auto registered = std::make_shared<platform::automation::Collection>();
  registered->Add(Variant("CUSTOMERNAMEC2"), "CUSTOMERNAMEC2");
  process->State<model::StagingArrays>().RegisteredNames = registered;  // registered in the ERP
  EXPECT_EQ(Make(text), "CustomernameC3");
  for (int i = 3; i <= 9; ++i)
    Chosen("K" + std::to_string(i) + "|", "CustomernameC" + std::to_string(i));
  EXPECT_EQ(Make(text), "Customername10");

  EXPECT_EQ(Make("OrderNo"), "OrderNo");
  Chosen("O|", "OrderNo");
  EXPECT_EQ(Make("ORDERNO"), "ORDERNO1") << "names compare without regard to letter case";
}

TEST_F(FieldNameTest, ATextWithoutANameTakesFieldAndANumber) {
  list.ListItems().Add({}, "NEW|", "Nr. (Orders)");  // the caller's new item, no tag yet
  EXPECT_EQ(Make("Nr."), "Field1");
  book->Names()->Add("Field1", Variant("=Sheet1!$A$1"));
  EXPECT_EQ(Make("Nr."), "Field2");
}

TEST_F(FieldNameTest, FieldNameExistsLooksInTheDocumentOfTheHost) {
  book->Names()->Add("CustName", Variant("=Sheet1!$A$1"));
  EXPECT_TRUE(FieldNameExists(*process, "custname"));
  EXPECT_FALSE(FieldNameExists(*process, "Other"));
  EXPECT_FALSE(FieldNameExists(*process, ""));
  context().HostKind = model::kWord;  // no Word document: nothing can be found
  EXPECT_FALSE(FieldNameExists(*process, "CustName"));
}

// Names that Excel would refuse as a Name and Word as a bookmark take "Field" in front, as names
// that the workbook server would read as its own do, and are then made unique as any other.
using KeyedLookupFieldNames = FieldNameTest;

TEST_F(KeyedLookupFieldNames, NamesOfficeRefusesTakeTheFieldPrefix) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"2nd address (Customers)", "Field2ndaddress"},  // digit first, cut to 15
      {"2023 Tax", "Field2023Tax"},
      {"Nr12", "FieldNr12"},
      {"AB12 (Codes)", "AB12Codes"},  // a cell reference only as a part
      {"AB12", "FieldAB12"},
      {"VAT 20", "FieldVAT20"},
      {"xfd1048576", "Fieldxfd1048576"},
      {"R1C1", "FieldR1C1"},
      {"RC12", "FieldRC12"},
      {"R2C3 (Matrix)", "R2C3Matrix"},
      {"XFE1 (Next)", "XFE1Next"},
      {"QarnGroup total", "FieldQarnGroupt"},
  };
  for (const auto& c : cases) EXPECT_EQ(Make(c.text), c.name) << c.text;
}

TEST_F(KeyedLookupFieldNames, APrefixedNameTakenInAnyCaseGetsANumber) {
  book->Names()->Add("FIELD2NDADDRESS", Variant("=Sheet1!$A$1"));
  EXPECT_EQ(Make("2nd address (Customers)"), "Field2ndaddre1");
  Chosen("K1|", "fieldr1c1");
  EXPECT_EQ(Make("R1C1"), "FieldR1C11");
  // A typed name comes back as it is only when Office takes it and it is free.
  for (const char* typed : {"VAT20", "R1C1", "2023Tax", "fieldr1c1"}) EXPECT_NE(Make(typed), typed);
  EXPECT_EQ(Make("VAT20Rate"), "VAT20Rate");
}

class ExcelInsertTest : public ExcelHostTest {};

TEST_F(ExcelInsertTest, TwoRootsGroupByFieldsFirstInGroupsOfFreeNumbers) {
  book->Names()->Add("QarnGroup0", Variant("=Sheet1!$40:$42"));
  book->Names()->Add("QarnGroup1", Variant("=Sheet1!$50:$52"));
  AddRoot("SACUSCUS", 1,
          {{.name = "CustName", .description = "Name (Customers)"},
           {.name = "CustRegion", .description = "Region (Customers)", .groupby = true},
           {.name = "CustOld", .description = "Loaded (Customers)", .fromQarn = true},
           {.name = "CustTown", .description = "Town (Customers)"}});
  auto orders = AddRoot("SAORDHDR", 3, {{.name = "OrderNo", .description = "Number (Orders)"}});
  auto lines = Table("SAORDHDR$ 1|SAORDLIN by order$ 4|", 3,
                     {{.name = "LineQty", .description = "Quantity (Lines)", .groupby = true}});
  orders->AddTableChild(lines, lines->Fullpath);
  InsertSelectedFields(*process, 5);

  EXPECT_EQ(RefersTo("QarnGroup2"), "=Sheet1!$5:$8");
  EXPECT_EQ(RefersTo("CustRegion"), "=Sheet1!$D$5");
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$C$7");
  EXPECT_EQ(RefersTo("CustTown"), "=Sheet1!$D$7");
  EXPECT_THROW(book->Names()->Item("CustOld"), platform::automation::AutomationError);
  // The second root below a spacer row; its child's group-by field, written after the root's own
  // fields, still takes a row above the label row.
  EXPECT_EQ(RefersTo("QarnGroup3"), "=Sheet1!$10:$13");
  EXPECT_EQ(RefersTo("LineQty"), "=Sheet1!$D$10");
  EXPECT_EQ(RefersTo("OrderNo"), "=Sheet1!$C$12");
  EXPECT_EQ(process->State<WriterState>().InsertedFieldCount, 5);
  EXPECT_EQ(process->State<WriterState>().NextGroupNumber, 4);
  EXPECT_TRUE(app->ScreenUpdating());
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(ExcelInsertTest, AFailingFieldDoesNotStopTheWalk) {
  AddRoot("SACUSCUS", 1,
          {{.name = "CustName", .description = "Name (Customers)"},
           {.name = "Broken", .description = "No table"},
           {.name = "CustTown", .description = "Town (Customers)"}});
  user.WillAnswer(platform::forms::vbOK, "SetExcelField");
  InsertSelectedFields(*process, 3);

  EXPECT_EQ(process->State<WriterState>().InsertedFieldCount, 2);
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$C$6");
  EXPECT_EQ(RefersTo("CustTown"), "=Sheet1!$D$6");
}

TEST_F(ExcelInsertTest, AnInsertIntoTheGroupAtTheLocation) {
  book->Names()->Add("QarnGroup0", Variant("=Sheet1!$5:$7"));
  book->Names()->Add("CustName", Variant("=Sheet1!$C$6"));
  AddRoot("SACUSCUS", 1,
          {{.name = "CustName", .description = "Name (Customers)", .fromQarn = true},
           {.name = "CustTown", .description = "Town (Customers)"}});
  app->ActiveSheet()->Range("A1")->Select();  // the location, not the cursor, decides
  InsertSelectedFields(*process, 1);

  EXPECT_EQ(process->State<WriterState>().GroupTable, "SACUSCUS");
  EXPECT_EQ(RefersTo("CustTown"), "=Sheet1!$C$6") << "at the location, in the group";
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$D$6");
  EXPECT_EQ(book->Names()->Count(), 3) << "no new group";
}

TEST_F(ExcelInsertTest, WithoutExcelThePreparationFailureIsShown) {
  context().ExcelApplication = nullptr;
  AddRoot("SACUSCUS", 1, {{.name = "CustName", .description = "Name (Customers)"}});
  user.WillAnswer(platform::forms::vbOK);
  InsertSelectedFields(*process, 1);

  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].icon, platform::forms::vbCritical);
  EXPECT_EQ(user.Boxes()[0].title, common::GetResourceString(*process, 135));
  EXPECT_EQ(process->State<WriterState>().InsertedFieldCount, 0);
}

}  // namespace
}  // namespace designer::writer
