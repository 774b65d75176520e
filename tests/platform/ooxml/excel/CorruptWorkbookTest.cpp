// Files that are not sound workbooks are refused with Excel's 1004 and the reason, never a crash
// or a hang, and the file on disk is left as it was.
#include <gtest/gtest.h>

#include <functional>

#include "ForeignWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml::excel {
namespace {

using Edit = std::function<void(Package&)>;

// One file the reader must refuse: `what` names the case in the trace, and `bytes` is the whole
// file as written to disk, which may be empty or not a zip at all.
struct CorruptCase {
  const char* what;
  std::string bytes;
};

// Reads the sound package, applies one edit and saves it again, so the case differs from the small
// workbook only in the part the edit touched.
std::string Edited(const std::string& bytes, const Edit& edit) {
  Package package = Package::FromBytes(bytes);
  edit(package);
  return package.Save();
}

// The returned edit captures the part and its text by value, since it is called after this
// function's parameters are gone.
Edit ReplacePart(std::string part, std::string text) {
  return [part, text](Package& package) { package.WritePart(part, text); };
}

// Wraps rows in a worksheet with the main namespace, so the sheet's outer XML is sound and only
// what goes inside sheetData is faulty.
std::string Sheet(std::string_view sheetData) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
         std::string(sheetData) + "</sheetData></worksheet>";
}

TEST(CorruptWorkbook, IsRefusedWithTheReason) {
  const std::string good = ooxml_excel_testing::SmallWorkbook();
  const std::string sheet = "xl/worksheets/sheet1.xml";
  // Three hundred nested row openings that nothing closes, for the case of cells nested too
  // deeply.
  const std::string deep = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "<row>";
    return text;
  }();
  // All but the first four cases start from the small workbook and change one part; those four are
  // not a workbook's package at all.
  const CorruptCase cases[] = {
      {"empty file", ""},
      {"not a zip", "PK\x03\x04 this is no archive"},
      {"a truncated package", good.substr(0, good.size() / 2)},
      {"a document, not a workbook",
       ooxml_testing::BuildZip(ooxml_testing::ForeignDocumentEntries())},
      {"the workbook part missing",
       Edited(good, [](Package& p) { p.RemovePart("xl/workbook.xml"); })},
      {"a sheet part missing", Edited(good, [&](Package& p) { p.RemovePart(sheet); })},
      {"broken sheet XML", Edited(good, ReplacePart(sheet, "<worksheet><sheetData><row>"))},
      {"not a worksheet", Edited(good, ReplacePart(sheet, "<chartsheet/>"))},
      {"a shared string out of range",
       Edited(good,
              ReplacePart(sheet, Sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row>")))},
      {"a style out of range",
       Edited(good, ReplacePart(sheet, Sheet("<row r=\"1\"><c r=\"A1\" s=\"99\"/></row>")))},
      {"row zero", Edited(good, ReplacePart(sheet, Sheet("<row r=\"0\"/>")))},
      {"a row past the sheet", Edited(good, ReplacePart(sheet, Sheet("<row r=\"1048577\"/>")))},
      {"a cell past the sheet",
       Edited(good, ReplacePart(sheet, Sheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")))},
      {"a cell in another row",
       Edited(good, ReplacePart(sheet, Sheet("<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>")))},
      {"a number that is not one",
       Edited(good, ReplacePart(sheet, Sheet("<row r=\"1\"><c r=\"A1\"><v>1x</v></c></row>")))},
      {"an unknown entity",
       Edited(
           good,
           ReplacePart(
               sheet,
               Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&bad;</t></is></c></row>")))},
      {"a declaration inside the cells",
       Edited(good, ReplacePart(sheet, Sheet("<!DOCTYPE x [<!ENTITY a \"b\">]>")))},
      {"cells nested too deeply", Edited(good, ReplacePart(sheet, Sheet(deep)))},
      {"an unclosed row", Edited(good, ReplacePart(sheet, Sheet("<row r=\"1\"><c r=\"A1\">")))},
      {"two sheets of one name",
       Edited(good,
              ReplacePart("xl/workbook.xml",
                          "<workbook xmlns:r=\"http://schemas.openxmlformats.org/"
                          "officeDocument/2006/relationships\"><sheets>"
                          "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId2\"/>"
                          "<sheet name=\"a\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"))},
      {"a sheet without its relationship",
       Edited(good,
              ReplacePart("xl/workbook.xml",
                          "<workbook xmlns:r=\"http://schemas.openxmlformats.org/"
                          "officeDocument/2006/relationships\"><sheets>"
                          "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId77\"/></sheets></workbook>"))},
      {"a name of a missing sheet",
       Edited(good,
              ReplacePart("xl/workbook.xml",
                          "<workbook xmlns:r=\"http://schemas.openxmlformats.org/"
                          "officeDocument/2006/relationships\"><sheets>"
                          "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId2\"/></sheets><definedNames>"
                          "<definedName name=\"N\" localSheetId=\"4\">A!$A$1</definedName>"
                          "</definedNames></workbook>"))},
      {"broken styles", Edited(good, ReplacePart("xl/styles.xml", "<styleSheet><fonts>"))},
      {"a comment without its cell",
       Edited(good, ReplacePart("xl/comments1.xml",
                                "<comments><commentList><comment ref=\"nowhere\"/></commentList>"
                                "</comments>"))},
  };

  // Workbook files are installed on the test machine and C:\Work is created before any case writes
  // its file there.
  testing_support::TestMachine machine;
  InstallWorkbookFiles(machine.machine());
  auto& files = machine->files();
  files.CreateFolders("C:\\Work");
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the one path, and WriteFile puts the case's bytes in place of the previous
    // case's.
    const std::string path = "C:\\Work\\Bad.xls";
    files.WriteFile(path, c.bytes);
    // A reader is built for each case.
    PackageWorkbookFiles reader(machine.machine());
    try {
      reader.Read(path);
      // Reached only when Read returns; any exception other than AutomationError leaves the test
      // through the loop.
      ADD_FAILURE() << "opened";
    } catch (const automation::AutomationError& error) {
      // The refusal must carry Excel's error number, and its description must name the file by its
      // full path.
      EXPECT_EQ(error.number(), platform::excel::kExcelError);
      EXPECT_NE(error.description().find("Excel cannot open the file 'C:\\Work\\Bad.xls'"),
                std::string::npos)
          << error.description();
    }
    // Whether or not it was refused, the file must read back byte for byte as it was written.
    EXPECT_EQ(files.ReadFile(path), c.bytes);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
