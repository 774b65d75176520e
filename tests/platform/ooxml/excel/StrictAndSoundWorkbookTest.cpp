// Workbooks in the Strict form of Open XML, made here from a workbook of the usual form (their
// transitional twin): they open as the twin opens, and a save writes what the twin's save would,
// in the Strict form.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "MinimalWorkbook.h"
#include "WorkbookCompare.h"
#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;
using automation::Variant;

constexpr double kMarch15th2024 = 45366;

// A sheet of the values a user keeps: a text, a date, a logical value, a number under a Name,
// a comment, and a custom property.
std::unique_ptr<WorkbookModel> TwinModel() {
  auto model = std::make_unique<WorkbookModel>();
  SheetModel& sheet = model->AddSheet("Orders");
  model->activeSheet = sheet.id();
  CellStyle date;
  date.numberFormat = "yyyy-mm-dd";
  date.font.bold = true;
  sheet.GetOrCreateCell(1, 1).value = std::string("Strict & <form>");
  sheet.GetOrCreateCell(1, 2).value = kMarch15th2024;
  sheet.GetOrCreateCell(1, 2).style = model->styles().Intern(date);
  sheet.GetOrCreateCell(1, 3).value = true;
  sheet.GetOrCreateCell(2, 1).value = 12.5;
  sheet.FindCell(1, 1)->Extras().comment = CellComment{"Field: Name", 150, 80, false};
  model->DefineName(0, "Amount", Reference{sheet.id(), {Area::Cell(2, 1)}});
  model->properties()->Put(
      {"UseFromExcel", platform::office::msoPropertyTypeBoolean, Variant(true)});
  return model;
}

// The twin in the Strict form, its date cell holding the date as the Strict form writes it.
std::string StrictTwin(const std::string& twin) {
  return ooxml_testing::InStrictForm(twin, [](const std::string& name, std::string& text) {
    if (!name.starts_with("xl/worksheets/sheet")) return;
    const std::string before = text;
    // B1 follows A1 in its row, so the writer may leave its reference out.
    text = std::regex_replace(text, std::regex(R"re(<c((?: r="B1")?[^>]*)><v>45366</v>)re"),
                              R"re(<c$1 t="d"><v>2024-03-15T00:00:00</v>)re");
    EXPECT_NE(text, before) << "the date cell is not where it was";
  });
}

TEST(StrictAndSoundStrictWorkbook, OpensAsItsTwinAndIsSavedBackInItsForm) {
  const auto model = TwinModel();
  const std::string twin = WriteWorkbook(*model, WorkbookKind::Workbook);
  const std::string strict = StrictTwin(twin);

  const auto read = ReadWorkbook(strict);
  ooxml_excel_testing::ExpectSameWorkbook(*model, *read);

  // The same edit on both: the Strict save is the twin's save in the Strict form, part for part;
  // the parts the model does not write are the file's own, as stored.
  const auto twinRead = ReadWorkbook(twin);
  for (WorkbookModel* book : {read.get(), twinRead.get()})
    book->sheets().front()->GetOrCreateCell(2, 1).value = 99.0;
  const std::string saved = WriteWorkbook(*read, WorkbookKind::Workbook);
  EXPECT_EQ(ooxml_testing::DifferingParts(saved, ooxml_testing::InStrictForm(WriteWorkbook(
                                                     *twinRead, WorkbookKind::Workbook))),
            std::vector<std::string>{});
  ooxml_excel_testing::ExpectSameWorkbook(*twinRead, *ReadWorkbook(saved));
}

// Through Excel, as the system opens a user's workbook: the date reads as a date, and a save
// keeps the Strict form.
class StrictAndSoundStrictExcel : public OutsideWorkbookTest {};

TEST_F(StrictAndSoundStrictExcel, AStrictWorkbookOpensAndSavesInItsForm) {
  OpenSave(StrictTwin(WriteWorkbook(*TwinModel(), WorkbookKind::Workbook)), [](Worksheet& sheet) {
    EXPECT_EQ(automation::CStr(sheet.Range("A1")->Value()), "Strict & <form>");
    EXPECT_EQ(automation::CStr(sheet.Range("B1")->Text()), "2024-03-15");
    sheet.Range("C2")->SetValue(Variant(std::string("new")));
  });
  const std::string file = machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx"));
  const auto entries = ooxml_testing::UnpackedEntries(file);
  const auto workbook = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
    return entry.name == "xl/workbook.xml";
  });
  ASSERT_NE(workbook, entries.end());
  EXPECT_NE(workbook->data.find(R"(xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main")"),
            std::string::npos)
      << workbook->data;
  EXPECT_NE(workbook->data.find(R"(conformance="strict")"), std::string::npos) << workbook->data;
  EXPECT_EQ(Package::FromBytes(file).RelatedPart("",
                                                 "http://schemas.openxmlformats.org/"
                                                 "officeDocument/2006/relationships/"
                                                 "officeDocument"),
            "xl/workbook.xml");
}

// A workbook of a form the reader does not read is refused as such, before its cells are read
// by names that mean something else there.
TEST(StrictAndSoundPreRelease, AWorkbookOfAnotherFormIsRefusedByItsForm) {
  const struct {
    const char* namespaceUri;
    std::vector<std::string> said;
  } cases[] = {
      {"http://schemas.microsoft.com/office/excel/2006/2", {"pre-release", "not supported"}},
      {"urn:example:sheets", {"urn:example:sheets", "not supported"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.namespaceUri);
    auto entries = MinimalWorkbookEntries(
        R"(<sheetData><row r="1"><c r="A1" t="s"><v>1</v></c></row></sheetData>)", {},
        "<si><t>s</t></si>");
    for (auto& entry : entries)
      if (entry.name.starts_with("xl/") && !entry.name.ends_with(".rels"))
        entry.data = std::regex_replace(
            entry.data, std::regex("http://schemas.openxmlformats.org/spreadsheetml/2006/main"),
            c.namespaceUri);
    std::string refusal;
    try {
      ReadWorkbook(ooxml_testing::BuildZip(entries));
    } catch (const automation::AutomationError& error) {
      refusal = error.description();
    }
    for (const std::string& said : c.said)
      EXPECT_NE(refusal.find(said), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("shared string"), std::string::npos) << refusal;
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
