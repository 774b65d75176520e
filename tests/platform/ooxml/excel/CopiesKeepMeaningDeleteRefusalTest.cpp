// Range.DeleteRefusal answers what Range.Delete would do, changing nothing: Excel's words where
// Delete is refused (part of an array, several areas it does not take), empty where the cells go.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Constants.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// An array over C4:C5, a merge over E4:E5, values down column A.
constexpr const char* kSheet =
    R"(<sheetData><row r="3"><c r="A3"><v>3</v></c></row>)"
    R"(<row r="4"><c r="A4"><v>4</v></c><c r="C4"><f t="array" ref="C4:C5">A4:A5*2</f>)"
    R"(<v>8</v></c></row><row r="5"><c r="A5"><v>5</v></c></row>)"
    R"(<row r="6"><c r="A6"><v>6</v></c></row></sheetData>)"
    R"(<mergeCells count="1"><mergeCell ref="E4:E5"/></mergeCells>)";

constexpr const char* kArray = "You can't change part of an array.";

// Each part of the workbook as a save would write it now.
std::map<std::string, std::string> PartsOf(const Workbook& book) {
  const Package package = Package::FromBytes(WriteWorkbook(book.model(), WorkbookKind::Workbook));
  std::map<std::string, std::string> parts;
  for (const std::string& part : package.PartNames()) parts[part] = package.ReadPart(part);
  return parts;
}

class CopiesKeepMeaningDeleteRefusal : public OutsideWorkbookTest {};

TEST_F(CopiesKeepMeaningDeleteRefusal, AnswersWhatDeleteDoesAndChangesNothing) {
  struct Case {
    const char* range;
    std::optional<long> shift;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"4:4", std::nullopt, kArray},
      {"5:5", std::nullopt, kArray},
      {"4:5", std::nullopt, ""},
      {"3:3,6:6", std::nullopt, ""},
      {"3:3,5:5", std::nullopt, kArray},
      {"C4", xlUp, kArray},
      {"B4:B5", xlToLeft, ""},
      {"A3,C6", std::nullopt, "This command cannot be used on multiple selections."},
      {"A3", xlDown, "Delete method of Range class failed"},
  };
  const std::string path = system::JoinPath(folder_, "Refusals.xlsx");
  machine_->files().WriteFile(path, MinimalWorkbook(kSheet));
  auto excel = fixture_.CreateExcel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    auto book = excel->Workbooks()->Open(path);
    auto range = book->Worksheets()->Item(1)->Range(c.range);
    const auto before = PartsOf(*book);
    EXPECT_EQ(range->DeleteRefusal(c.shift), c.refusal);
    EXPECT_EQ(PartsOf(*book), before);
    EXPECT_TRUE(book->Saved());
    std::string refused;
    try {
      range->Delete(c.shift);
    } catch (const automation::AutomationError& error) {
      refused = error.description();
    }
    EXPECT_EQ(refused, c.refusal);
    book->Close(false);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
