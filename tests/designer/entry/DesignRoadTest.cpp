// The design road as the template's macros start it: a template file made from a base template is
// open in Word or Excel, the macro creates the designer's class through the class registry and
// calls StartMarrowby, the designer chooses fields in the field selection dialog and presses
// Insert. The document or workbook gets the fields, the ERP the mapping, and the designer's
// process ends with its dialog. The template is saved, opened again, and a second run adds fields
// to the same mapping.
#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/marrowby/Marrowby.h"
#include "designer/select/frmMain.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"
#include "platform/word/WordConstants.h"
#include "tests/designer/entry/DesignRoadFixture.h"

namespace designer::entry {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using platform::word::wdWithInTable;

class DesignRoadTest : public DesignRoadFixture {
 protected:
  // The designer opens a table of the tree to see the tables related to it.
  static void Expand(select::frmMain& dialog, std::string_view table) {
    for (forms::Node* each : dialog.TreeView1.Nodes().All())
      if (each->Text() == table) {
        if (!each->Expanded()) dialog.TreeView1.UserToggleNode(*each);
        return;
      }
    ADD_FAILURE() << table << " is not in the tree";
  }
  // The designer clicks a chosen field (its text begins with the field's) and ticks a box.
  static void Tick(select::frmMain& dialog, std::string_view field, forms::CheckBox& box) {
    for (auto* row : dialog.ListView2.ListItems().All())
      if (Unmarked(row->Text()).starts_with(field)) {
        dialog.ListView2.UserClickItem(*row);
        box.UserClick();
        return;
      }
    ADD_FAILURE() << field << " is not chosen";
  }
  // The first run's choice on the Excel road: two customer fields, one written back and one
  // grouped by, and an order field, below the sheet's head.
  static void ChooseCustomerOverview(select::frmMain& dialog) {
    Choose(dialog, "Customers", "Customer since");
    Choose(dialog, "Customers", "Credit limit");
    Choose(dialog, "Sales orders", "Order status");
    Tick(dialog, "Customer since", dialog.optWrite);
    Tick(dialog, "Credit limit", dialog.optGroup);
    TypeLocation(dialog, "Sheet1!$B$3");
  }
  static void TypeLocation(select::frmMain& dialog, std::string_view location) {
    auto& box = dialog.txtLocation;
    box.UserFocus();
    box.SetSelStart(0);
    box.SetSelLength(static_cast<long>(box.Text().size()));
    box.UserType(location);
  }
  // The ERP's mapping after an insert is the mapping before it and the inserted fields: nothing
  // lost, nothing twice.
  static void ExpectMappingGrew(std::vector<std::string> before, std::vector<std::string> after,
                                const std::vector<std::string>& inserted) {
    before.insert(before.end(), inserted.begin(), inserted.end());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
  // The mapping the ERP holds for a template: its groups ("id table parent") and its properties
  // ("group reference column direction groupby").
  std::vector<std::string> Groups(std::string_view templateName) {
    auto query = erp.database().Prepare(
        "SELECT group_id, qarn_table, parent_group FROM template_groups WHERE template = ? "
        "ORDER BY group_id");
    query.Bind(1, templateName);
    std::vector<std::string> rows;
    while (query.Step())
      rows.push_back(std::to_string(query.Int(0)) + " " + query.Text(1) + " " +
                     std::to_string(query.Int(2)));
    return rows;
  }
  std::vector<std::string> Properties(std::string_view templateName) {
    auto query = erp.database().Prepare(
        "SELECT group_id, reference, qarn_column, direction, groupby FROM template_properties "
        "WHERE template = ? ORDER BY group_id, sequence");
    query.Bind(1, templateName);
    std::vector<std::string> rows;
    while (query.Step())
      rows.push_back(std::to_string(query.Int(0)) + " " + query.Text(1) + " " + query.Text(2) +
                     " " + query.Text(3) + " " + std::to_string(query.Int(4)));
    return rows;
  }
};

// The mapped Excel field as the workbook shows it: its data cell named after it, the label above
// it (a group-by field: to its left) in bold on fill 19 with the field's text and a note, the data
// cell filled 15 when the field is only read and not at all when it is written back.
struct ExcelField {
  std::string name, dataCell, labelCell, label, numberFormat;
  long fill;
};

void ExpectExcelField(platform::excel::Workbook& book, const ExcelField& field) {
  SCOPED_TRACE(field.name);
  auto name = book.Names()->Item(field.name);
  EXPECT_EQ(name->RefersTo(), "=Sheet1!" + field.dataCell);
  auto sheet = book.Worksheets()->Item("Sheet1");
  auto data = sheet->Range(field.dataCell);
  EXPECT_EQ(automation::CStr(data->Value()), "");
  EXPECT_EQ(automation::CStr(data->NumberFormat()), field.numberFormat);
  EXPECT_EQ(automation::CLng(data->Interior()->ColorIndex()), field.fill);
  auto label = sheet->Range(field.labelCell);
  EXPECT_EQ(automation::CStr(label->Value()), field.label);
  EXPECT_EQ(automation::CStr(label->Font()->FontStyle()), "Bold");
  EXPECT_EQ(automation::CLng(label->Interior()->ColorIndex()), 19);
  EXPECT_NE(label->NoteText().find(field.label), std::string::npos);
}

// From a workbook made from the Excel base template to the mapping in the ERP, twice: the first
// run writes back a field whose table's key is not chosen (the designer is asked and the key is
// added) and groups by another; the workbook is saved as a template, opened again, and the second
// run, whose Write field's key now stands on the sheet, adds fields of two root tables.
TEST_F(DesignRoadTest, ExcelTemplateFromTheBaseTemplateFileTwice) {
  const std::string name(erpsim::kDemoExcelTemplate);
  const auto mappingBefore = Properties(name);
  const auto groups = Groups(name);
  auto excel = excelFixture.CreateExcel();
  auto book =
      excel->Workbooks()->Add(Variant(BaseTemplate("Qarn Related Excel Template - Base.xlt")));

  auto& first = StartMarrowby("Marrowby.ExcelIntegrationImpl", Variant(book), Variant(excel), name);
  ChooseCustomerOverview(first);
  user.WillAnswer(forms::vbOK, " Customer number (Customers)");
  process->RunAtBoundary([&] { first.cmdInsert.UserClick(); });

  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].buttons, forms::vbOKCancel | forms::vbExclamation);
  EXPECT_EQ(user.Boxes()[0].title, Text(135));
  EXPECT_TRUE(process->ended());
  // Insert, Unload and the end of the process each reset the add-in.
  EXPECT_EQ(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size(), 3u);
  EXPECT_EQ(excelFixture.addIn().runs().size(), 3u);
  // The group-by field in a row of its own, then the label, data and closing rows; the key field
  // that was added goes first.
  const std::vector<ExcelField> firstFields = {
      {"CreditlimitCust", "$C$3", "$B$3", "Credit limit ", "0.00", 15},
      {"CustomernumberC", "$B$5", "$B$4", "Customer number ", "0", 15},
      {"CustomersinceCu", "$C$5", "$C$4", "Customer since ", "MM/dd/yyyy", -4142},
      {"OrderstatusSale", "$D$5", "$D$4", "Order status ", "@", 15},
  };
  for (const auto& field : firstFields) ExpectExcelField(*book, field);
  EXPECT_EQ(book->Names()->Item("QarnGroup0")->RefersTo(), "=Sheet1!$3:$6");
  for (const char* property : {"WriteToQarn", "UseFromExcel", "UseFromQarn"})
    EXPECT_TRUE(book->CustomDocumentProperties()->Item(property)->Value().AsBool()) << property;
  const auto mappingAfterFirst = Properties(name);
  ExpectMappingGrew(
      mappingBefore, mappingAfterFirst,
      {"1 CustomernumberC SACUSCUSCUSTNO 1 0", "1 CustomersinceCu SACUSCUSSINCE 3 0",
       "1 CreditlimitCust SACUSCUSLIMIT 1 1", "3 OrderstatusSale SAORDHDRSTATUS 1 0"});
  EXPECT_EQ(Groups(name), groups);

  const std::string saved =
      platform::system::JoinPath(machine().UserTemplatesFolder(), "Customer Overview.xlt");
  book->SaveAs(saved);
  book->Close();
  excelFixture.addIn().ClearRuns();

  book = excel->Workbooks()->Open(saved);
  for (const auto& field : firstFields) ExpectExcelField(*book, field);
  auto& second =
      StartMarrowby("Marrowby.ExcelIntegrationImpl", Variant(book), Variant(excel), name);
  EXPECT_EQ(second.TreeView1.Nodes().Item(Variant(1L)).Text(), "Customers");
  // Below the first run's row group every root table can be chosen again.
  TypeLocation(second, "Sheet1!$B$9");
  Choose(second, "Customers", "Customer notes");
  Choose(second, "Items", "Item description");
  Tick(second, "Customer notes", second.optWrite);
  process->RunAtBoundary([&] { second.cmdInsert.UserClick(); });

  EXPECT_EQ(user.Boxes().size(), 1u) << "the customer number's cell answers the key question";
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size(), 3u);
  for (const auto& field : firstFields) ExpectExcelField(*book, field);
  // One group per root table, a blank row between them.
  ExpectExcelField(*book, {"CustomernotesCu", "$B$10", "$B$9", "Customer notes ", "@", -4142});
  ExpectExcelField(*book, {"Itemdescription", "$B$14", "$B$13", "Item description ", "@", 15});
  EXPECT_EQ(book->Names()->Item("QarnGroup1")->RefersTo(), "=Sheet1!$9:$11");
  EXPECT_EQ(book->Names()->Item("QarnGroup2")->RefersTo(), "=Sheet1!$13:$15");
  ExpectMappingGrew(mappingAfterFirst, Properties(name),
                    {"1 CustomernotesCu SACUSCUSNOTES 3 0", "5 Itemdescription STITMITMDESC 1 0"});
  EXPECT_EQ(Groups(name), groups);
}

// The delivery address of a customer's orders is one row per order: the tree shows it below the
// repeating orders as a one-row relation. The first session maps a field of it in a group of its
// own; the second, on the template saved and opened again, finds that group and adds to it.
using KeyedLookupRelation = DesignRoadTest;

TEST_F(KeyedLookupRelation, ASecondSessionAddsToTheDeliveryAddressGroup) {
  const std::string name(erpsim::kDemoExcelTemplate);
  const auto groupsBefore = Groups(name);
  const auto mappingBefore = Properties(name);
  auto excel = excelFixture.CreateExcel();
  auto book =
      excel->Workbooks()->Add(Variant(BaseTemplate("Qarn Related Excel Template - Base.xlt")));

  auto& first = StartMarrowby("Marrowby.ExcelIntegrationImpl", Variant(book), Variant(excel), name);
  Expand(first, "Customers");
  Expand(first, "Sales orders");
  Choose(first, "Delivery address", "Street");
  TypeLocation(first, "Sheet1!$B$3");
  process->RunAtBoundary([&] { first.cmdInsert.UserClick(); });
  EXPECT_TRUE(process->ended());
  EXPECT_TRUE(user.Boxes().empty());
  auto groups = groupsBefore;
  groups.push_back("6 SACUSADR 3");  // below the orders' group
  EXPECT_EQ(Groups(name), groups);
  const auto mappingAfterFirst = Properties(name);
  ExpectMappingGrew(mappingBefore, mappingAfterFirst, {"6 StreetDeliverya SACUSADRSTREET 1 0"});

  const std::string saved =
      platform::system::JoinPath(machine().UserTemplatesFolder(), "Deliveries.xlt");
  book->SaveAs(saved);
  book->Close();
  book = excel->Workbooks()->Open(saved);
  auto& second =
      StartMarrowby("Marrowby.ExcelIntegrationImpl", Variant(book), Variant(excel), name);
  Expand(second, "Customers");
  Expand(second, "Sales orders");
  Choose(second, "Delivery address", "City");
  TypeLocation(second, "Sheet1!$B$9");
  process->RunAtBoundary([&] { second.cmdInsert.UserClick(); });
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(Groups(name), groups) << "one group for the relation";
  ExpectMappingGrew(mappingAfterFirst, Properties(name), {"6 CityDeliveryadd SACUSADRCITY 1 0"});
}

// From a document made from the Word base template to the mapping in the ERP, twice: fields of
// the main table become form fields, fields of its repeating order lines columns of a field
// table; the template is saved, opened again, and the second run adds to the same mapping.
TEST_F(DesignRoadTest, WordTemplateFromTheBaseTemplateFileTwice) {
  const std::string name(erpsim::kDemoWordTemplate);
  const auto mappingBefore = Properties(name);
  const auto groups = Groups(name);
  auto app = word.StartWord();
  auto document = app->Documents()->Add(BaseTemplate("Qarn Related Word Template - Base.dot"));
  const auto inTable = [&](const std::string& field) {
    return document->FormFields()->Item(field)->Range()->Information(wdWithInTable).AsBool();
  };

  auto& first =
      StartMarrowby("Marrowby.WordIntegrationImpl", Variant(document), Variant(app), name);
  Choose(first, "Sales orders", "Order status");
  Choose(first, "Sales orders", "Entered at");
  Choose(first, "Order lines", "Unit price");
  Choose(first, "Order lines", "Delivery date");
  process->RunAtBoundary([&] { first.cmdInsert.UserClick(); });

  EXPECT_TRUE(process->ended());
  EXPECT_TRUE(user.Boxes().empty());
  const std::map<std::string, std::string> firstFields = {
      {"OrderstatusSale", "Order status (Sales orders)"},
      {"EnteredatSaleso", "Entered at (Sales orders)"},
      {"UnitpriceOrderl", "Unit price (Order lines)"},
      {"DeliverydateOrd", "Delivery date (Order lines)"},
  };
  ASSERT_EQ(document->FormFields()->Count(), 4);
  for (const auto& [field, text] : firstFields)
    EXPECT_EQ(document->FormFields()->Item(field)->Result(), text);
  EXPECT_FALSE(inTable("OrderstatusSale"));
  EXPECT_FALSE(inTable("EnteredatSaleso"));
  ASSERT_EQ(document->Tables()->Count(), 1);
  auto table = document->Tables()->Item(1);
  EXPECT_EQ(table->Rows()->Count(), 2);
  EXPECT_EQ(table->Columns()->Count(), 2);
  EXPECT_EQ(table->Cell(2, 1)->Range()->FormFields()->Item(1)->Name(), "UnitpriceOrderl");
  EXPECT_EQ(table->Cell(2, 2)->Range()->FormFields()->Item(1)->Name(), "DeliverydateOrd");
  const auto mappingAfterFirst = Properties(name);
  ExpectMappingGrew(
      mappingBefore, mappingAfterFirst,
      {"1 OrderstatusSale SAORDHDRSTATUS 1 0", "1 EnteredatSaleso SAORDHDRENTERED 1 0",
       "3 UnitpriceOrderl SAORDLINPRICE 1 0", "3 DeliverydateOrd SAORDLINDELIVERY 1 0"});
  EXPECT_EQ(Groups(name), groups);

  const std::string saved =
      platform::system::JoinPath(machine().UserTemplatesFolder(), "Order Confirmation.dot");
  document->SaveAs(saved);
  document->Close();

  document = app->Documents()->Open(saved);
  auto& second =
      StartMarrowby("Marrowby.WordIntegrationImpl", Variant(document), Variant(app), name);
  Choose(second, "Sales orders", "Order notes");
  Choose(second, "Order lines", "Item code");
  process->RunAtBoundary([&] { second.cmdInsert.UserClick(); });

  EXPECT_TRUE(process->ended());
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(document->FormFields()->Count(), 6);
  for (const auto& [field, text] : firstFields)
    EXPECT_EQ(document->FormFields()->Item(field)->Result(), text);
  EXPECT_EQ(document->FormFields()->Item("OrdernotesSales")->Result(),
            "Order notes (Sales orders)");
  EXPECT_FALSE(inTable("OrdernotesSales"));
  EXPECT_TRUE(inTable("ItemcodeOrderli"));
  EXPECT_TRUE(inTable("UnitpriceOrderl"));
  EXPECT_EQ(document->Tables()->Count(), 2);
  ExpectMappingGrew(mappingAfterFirst, Properties(name),
                    {"1 OrdernotesSales SAORDHDRNOTES 1 0", "3 ItemcodeOrderli SAORDLINITEM 1 0"});
  EXPECT_EQ(Groups(name), groups);
}

// The Excel road in the user's language: a library that holds few designer texts, or none at all,
// must not turn every field into one written back and grouped by.
class HardeningDesignRoad : public DesignRoadTest {
 protected:
  // The first run of the Excel road; the new mapping rows.
  std::vector<std::string> DesignCustomerOverview(std::string_view question) {
    const std::string name(erpsim::kDemoExcelTemplate);
    const auto before = Properties(name);
    auto excel = excelFixture.CreateExcel();
    auto book =
        excel->Workbooks()->Add(Variant(BaseTemplate("Qarn Related Excel Template - Base.xlt")));
    auto& dialog =
        StartMarrowby("Marrowby.ExcelIntegrationImpl", Variant(book), Variant(excel), name);
    ChooseCustomerOverview(dialog);
    if (!question.empty()) user.WillAnswer(forms::vbOK, std::string(question));
    process->RunAtBoundary([&] { dialog.cmdInsert.UserClick(); });
    EXPECT_TRUE(process->ended());
    auto after = Properties(name);
    std::erase_if(after, [&](const std::string& row) {
      return std::find(before.begin(), before.end(), row) != before.end();
    });
    std::sort(after.begin(), after.end());
    return after;
  }
};

TEST_F(HardeningDesignRoad, APartialTranslationMapsAsEnglishDoes) {
  const std::vector<std::string> asChosen = {
      "1 CreditlimitCust SACUSCUSLIMIT 1 1", "1 CustomernumberC SACUSCUSCUSTNO 1 0",
      "1 CustomersinceCu SACUSCUSSINCE 3 0", "3 OrderstatusSale SAORDHDRSTATUS 1 0"};
  platform::resources::SetUserLanguageCode(machine(), "30");
  EXPECT_EQ(DesignCustomerOverview(" Customer number (Customers)"), asChosen);
  ASSERT_EQ(user.Boxes().size(), 1u) << "the key-field question";
  EXPECT_EQ(user.Boxes()[0].title, "Qarn-velden invoegen");
}

TEST_F(HardeningDesignRoad, WithoutAnyLibraryNothingIsWrittenBackOrGroupedUnasked) {
  std::filesystem::remove_all(machine().files().HostPath(machine().ProgramFolder()) / "lang");
  // Without texts the boxes cannot mark a field; what is mapped is what was chosen, read only.
  EXPECT_EQ(DesignCustomerOverview({}),
            (std::vector<std::string>{"1 CreditlimitCust SACUSCUSLIMIT 1 0",
                                      "1 CustomersinceCu SACUSCUSSINCE 1 0",
                                      "3 OrderstatusSale SAORDHDRSTATUS 1 0"}));
  EXPECT_TRUE(user.Boxes().empty()) << "no key-field question";
}

}  // namespace
}  // namespace designer::entry
