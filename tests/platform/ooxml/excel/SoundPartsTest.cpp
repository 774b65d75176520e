// Workbooks that other writers leave slightly off (an item declaring its own namespaces, a part
// whose stored checksum is wrong, apply flags, panes, prefixed comments) saved so that every part
// is sound and nothing they said is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MinimalWorkbook.h"
#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;

// What python's zip reader (every entry's checksum) and its namespace-aware XML parser (every
// XML part) find wrong with an archive, a line each; empty when nothing is.
std::string PythonFindings(const std::filesystem::path& folder, const std::string& zip) {
  const std::filesystem::path file = folder / "checked.zip";
  std::ofstream(file, std::ios::binary) << zip;
  const std::string command = testing_support::Python() +
                              " -c '"
                              "import sys, zipfile, xml.etree.ElementTree as ET\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "bad = z.testzip()\n"
                              "if bad: print(\"checksum\", bad)\n"
                              "for n in z.namelist():\n"
                              "    if n.endswith((\".xml\", \".rels\", \".vml\")):\n"
                              "        try: ET.fromstring(z.read(n))\n"
                              "        except Exception as e: print(n, e)\n"
                              "' '" +
                              file.string() + "' 2>&1";
  return testing_support::CommandOutput(command);
}

constexpr const char* kTextCell =
    R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData>)";
// A rich item that declares the namespaces it uses on itself, as markup compatibility allows.
constexpr const char* kItemWithItsOwnNamespaces =
    R"(<si xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" )"
    R"(xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac" )"
    R"(mc:Ignorable="x14ac"><r><rPr><b/><x14ac:note/></rPr><t>Bold</t></r>)"
    R"(<r><t xml:space="preserve"> text</t></r></si>)";
constexpr const char* kUnreadPart = "customXml/item1.xml";
constexpr const char* kUnreadText = R"(<?xml version="1.0"?><data>kept as it was, whole</data>)";

class StrictAndSoundParts : public OutsideWorkbookTest {
 protected:
  // The workbook with its rich item and a part nobody reads, `change`d.
  std::string Workbook(const std::function<void(ooxml_testing::RawEntry&)>& change = {}) {
    auto entries = MinimalWorkbookEntries(kTextCell, {}, kItemWithItsOwnNamespaces);
    entries.push_back({kUnreadPart, kUnreadText});
    if (change) change(entries.back());
    return ooxml_testing::BuildZip(entries);
  }
  // The file the last OpenSave wrote, as bytes.
  std::string SavedFile() {
    return machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx"));
  }
};

TEST_F(StrictAndSoundParts, EverySavedPartIsWellFormedWithItsChecksumRight) {
  // A wrong checksum on data that unpacks whole: the writer's slip, mended in the save.
  const Package saved = OpenSave(
      Workbook([](ooxml_testing::RawEntry& entry) { entry.crc = 0x12345678; }),
      [](platform::excel::Worksheet& sheet) { sheet.Range("B1")->SetValue(Variant("new")); });
  EXPECT_EQ(PythonFindings(machine_.root(), SavedFile()), "");
  EXPECT_EQ(saved.ReadPart(kUnreadPart), kUnreadText);
  // The rich item is kept whole, its runs and declarations with it.
  EXPECT_NE(saved.ReadPart("xl/sharedStrings.xml").find(kItemWithItsOwnNamespaces),
            std::string::npos);
}

// What stands before the shared strings' root (here a processing instruction that reads like a
// declaration) declares nothing the saved root should carry.
TEST_F(StrictAndSoundParts, TheSharedStringsRootDeclaresOnlyWhatItsOwnTagDeclared) {
  auto entries = MinimalWorkbookEntries(kTextCell, {}, "<si><t>Name</t></si>");
  for (auto& entry : entries)
    if (entry.name == "xl/sharedStrings.xml")
      entry.data.insert(entry.data.find("<sst"), "<?note <sst xmlns:r> ?>");
  OpenSave(ooxml_testing::BuildZip(entries),
           [](platform::excel::Worksheet& sheet) { sheet.Range("B1")->SetValue(Variant("new")); });
  const std::string saved = SavedFile();
  EXPECT_EQ(PythonFindings(machine_.root(), saved), "");
  OpenSave(saved, [](platform::excel::Worksheet& sheet) {
    EXPECT_EQ(automation::CStr(sheet.Range("A1")->Value()), "Name");
  });
}

TEST_F(StrictAndSoundParts, AnUnreadPartWithASoundChecksumIsCopiedAsStored) {
  const std::string original = Workbook();
  OpenSave(original);
  const auto stored = [](const std::string& zip) {
    for (const auto& entry : ooxml_testing::ReadStoredEntries(zip))
      if (entry.name == kUnreadPart) return entry.compressed;
    return std::string();
  };
  EXPECT_EQ(stored(SavedFile()), stored(original));
}

TEST_F(StrictAndSoundParts, AnUnreadPartThatCannotBeUnpackedIsNamedAndTheSaveRefused) {
  std::string damaged = Workbook();
  for (const auto& entry : ooxml_testing::ReadStoredEntries(damaged))
    if (entry.name == kUnreadPart)
      // A deflate block of the reserved type: no reader can unpack it.
      damaged.replace(damaged.find(entry.compressed), entry.compressed.size(),
                      std::string(entry.compressed.size(), '\xFF'));
  try {
    OpenSave(damaged);
    FAIL() << "saved";
  } catch (const automation::AutomationError& error) {
    EXPECT_NE(error.description().find(kUnreadPart), std::string::npos) << error.description();
  }
}

using StrictAndSoundFormats = OutsideWorkbookTest;

// A cell format's flags say whether it keeps its own alignment and protection or takes those of
// its named style (here one aligned to the top and unlocked, as a hyperlink style may be).
TEST_F(StrictAndSoundFormats, ACellFormatKeepsTheApplyFlagsItWasReadWith) {
  struct Case {
    std::string format, flags;
  } cases[] = {
      // Its own (the defaults: bottom, locked), though it holds no alignment or protection.
      {R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="1" applyAlignment="1" )"
       R"(applyProtection="1"/>)",
       R"(applyAlignment="1" applyProtection="1")"},
      // The style's, though it holds an alignment of its own.
      {R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="1" applyAlignment="0">)"
       R"(<alignment horizontal="center"/></xf>)",
       R"(applyAlignment="0")"},
  };
  for (const Case& c : cases) {
    const std::string styles = StylesWith(
        R"(<cellStyleXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
        R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" applyAlignment="1" )"
        R"(applyProtection="1"><alignment vertical="top"/><protection locked="0"/></xf>)"
        R"(</cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" )"
        R"(borderId="0" xfId="0"/>)" +
        c.format +
        R"(</cellXfs><cellStyles count="2"><cellStyle name="Normal" xfId="0" builtinId="0"/>)"
        R"(<cellStyle name="Hyperlink" xfId="1" builtinId="8"/></cellStyles>)");
    const Package saved = OpenSave(
        MinimalWorkbook(R"(<sheetData><row r="1"><c r="A1" s="1"><v>1</v></c></row></sheetData>)",
                        styles),
        [](platform::excel::Worksheet& sheet) { sheet.Range("B1")->SetValue(Variant(2.0)); });
    const std::string cellXfs = Element(saved.ReadPart("xl/styles.xml"), "cellXfs");
    const std::string second = cellXfs.substr(cellXfs.find("<xf", cellXfs.find("<xf") + 1));
    const std::string tag = second.substr(0, second.find('>'));
    EXPECT_NE(tag.find(c.flags), std::string::npos) << c.format << "\n" << cellXfs;
    EXPECT_EQ(tag.find("applyAlignment"), tag.rfind("applyAlignment")) << tag;
  }
}

using StrictAndSoundViews = OutsideWorkbookTest;

TEST_F(StrictAndSoundViews, AFrozenPaneWhoseActivePaneSelectsNothingComesBackAsItWas) {
  const std::string views =
      R"(<sheetViews><sheetView workbookViewId="0"><pane xSplit="1" ySplit="2" )"
      R"(topLeftCell="B3" activePane="bottomRight" state="frozen"/>)"
      R"(<selection pane="topRight" activeCell="C1" sqref="C1"/>)"
      R"(<selection pane="bottomLeft" activeCell="A5" sqref="A5:A6"/>)"
      R"(<selection pane="bottomRight"/></sheetView></sheetViews>)";
  const Package saved = OpenSave(
      MinimalWorkbook(views + "<sheetData/>"),
      [](platform::excel::Worksheet& sheet) { sheet.Range("D4")->SetValue(Variant("edited")); });
  EXPECT_EQ(Element(saved.ReadPart("xl/worksheets/sheet1.xml"), "sheetViews"), views);
}

using StrictAndSoundComments = OutsideWorkbookTest;

// A comments part written with a prefix for its namespace, as some libraries write it: the
// author's name in bold and the fonts of the note come back (in the default namespace).
TEST_F(StrictAndSoundComments, PrefixedCommentsKeepTheirRunsAndFonts) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string runs =
      R"(<r><rPr><b/><sz val="9"/><rFont val="Tahoma"/></rPr><t>Ann:</t></r>)"
      R"(<r><rPr><sz val="9"/><rFont val="Tahoma"/></rPr><t xml:space="preserve"> a note</t></r>)";
  const std::string prefixed =
      R"(<x:r><x:rPr><x:b/><x:sz val="9"/><x:rFont val="Tahoma"/></x:rPr><x:t>Ann:</x:t></x:r>)"
      R"(<x:r><x:rPr><x:sz val="9"/><x:rFont val="Tahoma"/></x:rPr>)"
      R"(<x:t xml:space="preserve"> a note</x:t></x:r>)";
  const std::string comments = R"(<x:comments xmlns:x=")" + main +
                               R"("><x:authors><x:author>Ann</x:author></x:authors><x:commentList>)"
                               R"(<x:comment ref="A1" authorId="0"><x:text>)" +
                               prefixed + "</x:text></x:comment></x:commentList></x:comments>";
  const Package saved = OpenSave(
      PackageOf(
          {{"xl/workbook.xml", "",
            R"(<workbook xmlns=")" + main +
                R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/)"
                R"(relationships"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/>)"
                R"(</sheets></workbook>)"},
           {"xl/_rels/workbook.xml.rels", "",
            RelationshipsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"}})},
           {"xl/worksheets/sheet1.xml", kWorksheetType,
            R"(<worksheet xmlns=")" + main +
                R"("><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)"
                R"(</worksheet>)"},
           {"xl/worksheets/_rels/sheet1.xml.rels", "",
            RelationshipsXml({{"rId1", "comments", "../comments1.xml"}})},
           {"xl/comments1.xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml", comments}}),
      [](platform::excel::Worksheet& sheet) { sheet.Range("B2")->SetValue(Variant("edited")); });
  std::string written;
  for (const std::string& part : saved.PartNames())
    if (part.find("comments") != std::string::npos) written = saved.ReadPart(part);
  EXPECT_EQ(Element(written, "text"), "<text>" + runs + "</text>") << written;
}

}  // namespace
}  // namespace platform::ooxml::excel
