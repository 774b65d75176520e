// Workbooks that other writers leave slightly off (an item declaring its own namespaces, a part
// whose stored checksum is wrong, apply flags, panes, prefixed comments) saved so that every part
// is sound and nothing they said is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "MinimalWorkbook.h"
#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;

// What python's zip reader (every entry's checksum) and its namespace-aware XML parser (every
// XML part) find wrong with an archive, a line each; empty when nothing is.
std::string PythonFindings(const std::filesystem::path& folder, const std::string& zip) {
  const std::filesystem::path file = folder / "checked.zip";
  std::ofstream(file, std::ios::binary) << zip;
  const std::string command =
      "python3 -c '"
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
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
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

}  // namespace
}  // namespace platform::ooxml::excel
