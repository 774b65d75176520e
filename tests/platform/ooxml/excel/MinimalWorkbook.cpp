/*
 * Builds small OOXML workbook packages for tests, as zip archives made from XML strings, and holds
 * helpers for the tests that check them. MinimalWorkbookEntries assembles a one-sheet workbook's
 * parts and MinimalWorkbook zips them. PackageOf zips any list of parts behind a content-types
 * part it writes itself; RelationshipsXml, StylesWith and DataAndSummaryParts supply the usual
 * pieces for it. PutWrittenFormulas fills a sheet model with formulas as a file would hold them.
 * Element cuts one element out of XML text, and the OutsideWorkbookTest methods run an openpyxl
 * script on a saved file and check every XML part of a package.
 */
#include "MinimalWorkbook.h"

#include <string_view>
#include <vector>

#include "ZipFixture.h"
#include "platform/excel/CellAddress.h"
#include "platform/automation/Text.h"
#include "platform/ooxml/WellFormed.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

// The XML declaration that starts every part built here, except the parts PackageOf is given,
// whose text goes in as it stands.
constexpr const char* kHeader = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// The SpreadsheetML default namespace attribute, spliced into root start tags right after the
// element name and a space.
constexpr const char* kMain =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

}  // namespace

// Zips MinimalWorkbookEntries' parts with BuildZip's default options.
std::string MinimalWorkbook(const std::string& sheetBody, const std::string& stylesBody,
                            const std::string& sharedStrings) {
  return ooxml_testing::BuildZip(MinimalWorkbookEntries(sheetBody, stylesBody, sharedStrings));
}

std::vector<ooxml_testing::RawEntry> MinimalWorkbookEntries(const std::string& sheetBody,
                                                            const std::string& stylesBody,
                                                            const std::string& sharedStrings) {
  // An empty sharedStrings leaves out the part, its content-type override and the rId3
  // relationship together, so the three always agree.
  const bool strings = !sharedStrings.empty();
  const std::string types =
      std::string(kHeader) +
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
      R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
      R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)" +
      std::string(
          strings
              ? R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
              : "") +
      R"(</Types>)";
  const std::string rels =
      std::string(kHeader) +
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
      R"(</Relationships>)";
  // The one sheet's r:id rId1 is the workbook relationships' rId1, whose target is
  // worksheets/sheet1.xml.
  const std::string workbook =
      std::string(kHeader) + "<workbook " + kMain +
      R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
      R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
  const std::string workbookRels =
      std::string(kHeader) +
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
      R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)" +
      std::string(
          strings
              ? R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
              : "") +
      R"(</Relationships>)";
  // An empty stylesBody gives the smallest style sheet: one font, two fills (none and gray125),
  // one border and one cell format. A nonempty one replaces all of that and must bring its own.
  const std::string styles =
      std::string(kHeader) + "<styleSheet " + kMain + ">" +
      (stylesBody.empty()
           ? std::string(
                 R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
                 R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
                 R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
                 R"(<borders count="1"><border/></borders>)"
                 R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellXfs>)")
           : stylesBody) +
      "</styleSheet>";
  // sheetBody goes inside the root as given, so the caller supplies sheetData and anything around
  // it.
  const std::string sheet =
      std::string(kHeader) + "<worksheet " + kMain + ">" + sheetBody + "</worksheet>";
  // The content-types part comes first in the archive, then the package relationships, the
  // workbook and the parts it refers to.
  std::vector<ooxml_testing::RawEntry> entries{
      {"[Content_Types].xml", types}, {"_rels/.rels", rels},
      {"xl/workbook.xml", workbook},  {"xl/_rels/workbook.xml.rels", workbookRels},
      {"xl/styles.xml", styles},      {"xl/worksheets/sheet1.xml", sheet}};
  if (strings)
    entries.push_back({"xl/sharedStrings.xml",
                       std::string(kHeader) + "<sst " + kMain + ">" + sharedStrings + "</sst>"});
  return entries;
}

// Only rels, xml, vml and png have defaults by extension; a part given an empty contentType falls
// back on those. The workbook override is written whether or not parts holds xl/workbook.xml.
std::string PackageOf(const std::vector<FixturePart>& parts) {
  std::string types =
      std::string(kHeader) +
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Default Extension="vml" ContentType="application/vnd.openxmlformats-officedocument.vmlDrawing"/>)"
      R"(<Default Extension="png" ContentType="image/png"/>)"
      R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)";
  std::vector<ooxml_testing::RawEntry> entries{
      {"_rels/.rels", RelationshipsXml({{"rId1", "officeDocument", "xl/workbook.xml"}})}};
  for (const FixturePart& part : parts) {
    if (!part.contentType.empty())
      types += R"(<Override PartName="/)" + part.name + R"(" ContentType=")" + part.contentType +
               R"("/>)";
    entries.push_back({part.name, part.text});
  }
  // Inserted at the front after the loop, because its overrides are known only once every part has
  // been visited; it still ends up first in the archive.
  entries.insert(entries.begin(), {"[Content_Types].xml", types + "</Types>"});
  return ooxml_testing::BuildZip(entries);
}

// Each inner vector is Id, type, Target and an optional TargetMode, and needs at least three
// strings. The type is appended to the officeDocument relationships namespace: {"rId1",
// "worksheet", "worksheets/sheet1.xml"} gives Type ".../relationships/worksheet".
std::string RelationshipsXml(const std::vector<std::vector<std::string>>& relationships) {
  std::string xml =
      std::string(kHeader) +
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  for (const auto& relationship : relationships)
    xml += R"(<Relationship Id=")" + relationship[0] +
           R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" +
           relationship[1] + R"(" Target=")" + relationship[2] +
           (relationship.size() > 3 ? R"(" TargetMode=")" + relationship[3] : std::string()) +
           R"("/>)";
  return xml + "</Relationships>";
}

void PutWrittenFormulas(platform::excel::SheetModel& sheet, std::span<const WrittenFormula> cells,
                        double value) {
  using namespace platform::excel;
  for (const WrittenFormula& c : cells) {
    // Only the top left cell of the first area is used: "C6:C8" puts the formula in row 6, column
    // 3.
    const Area at = ParseAreas(c.cell)->front();
    Cell& cell = sheet.GetOrCreateCell(at.top, at.left);
    // A cell marked as an error holds "#DIV/0!" as its value, and every other cell holds the one
    // value given for them all.
    cell.value = c.error ? CellValue("#DIV/0!") : CellValue(value);
    cell.Extras().formula = CellFormula{c.formula, c.attributes};
    cell.Extras().error = c.error;
  }
  // Set after the loop whatever the cells held, so the sheet is treated as keeping shared formulas
  // as they were written.
  sheet.sharedFormulas = true;
}

// The same fonts, fills and borders as MinimalWorkbookEntries' default; formats follows the
// borders, so cellXfs and anything after it come from the caller.
std::string StylesWith(const std::string& formats) {
  return R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
         R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
         R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
         R"(<borders count="1"><border/></borders>)" +
         formats;
}

// Three parts: a workbook of sheets Data (rId1) and Summary (rId2) with definedNames only when
// names is nonempty, its relationships (styles as rId3), and a style sheet whose one cell format
// is followed by styles. The two sheet parts are left to the caller.
std::vector<FixturePart> DataAndSummaryParts(const std::string& names, const std::string& styles) {
  return {
      {"xl/workbook.xml", "",
       std::string("<workbook ") + kMain +
           R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Data" sheetId="1" r:id="rId1"/><sheet name="Summary" sheetId="2" r:id="rId2"/></sheets>)" +
           (names.empty() ? "" : "<definedNames>" + names + "</definedNames>") + "</workbook>"},
      {"xl/_rels/workbook.xml.rels", "",
       RelationshipsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                         {"rId2", "worksheet", "worksheets/sheet2.xml"},
                         {"rId3", "styles", "styles.xml"}})},
      {"xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml",
       std::string("<styleSheet ") + kMain + ">" +
           StylesWith(
               R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellXfs>)" +
               styles) +
           "</styleSheet>"},
  };
}

std::string Element(const std::string& xml, const std::string& name,
                    const std::string& attributes) {
  // With attributes given, the tag is only a prefix to search for, and any start tag beginning
  // with it matches.
  const std::string tag = "<" + name + (attributes.empty() ? "" : " " + attributes);
  std::size_t start = xml.find(tag);
  // Not a longer name that starts the same.
  while (start != std::string::npos && attributes.empty() &&
         std::string_view(" />").find(xml[start + tag.size()]) == std::string_view::npos)
    start = xml.find(tag, start + 1);
  if (start == std::string::npos) return {};
  const std::size_t open = xml.find('>', start);
  // A '/' just before the first '>' marks a self-closing tag, which is returned by itself.
  if (xml[open - 1] == '/') return xml.substr(start, open + 1 - start);
  const std::string end = "</" + name + ">";
  const std::size_t stop = xml.find(end, start);
  // Without an end tag, the result is empty, as it is when no start tag is found.
  return stop == std::string::npos ? std::string() : xml.substr(start, stop + end.size() - start);
}

std::string OutsideWorkbookTest::OpenpyxlOutput(const std::string& script,
                                                const std::string& path) {
  const std::string python = testing_support::PythonWithOpenpyxl();
  // An empty result means no Python with openpyxl was found and the script did not run.
  if (python.empty()) return {};
  const std::string file = system::JoinPath(folder_, "read.py");
  machine_->files().WriteFile(file, script);
  // The script and the workbook are passed by their host paths in single quotes, with stderr
  // merged into the output.
  return testing_support::CommandOutput(python + " '" + machine_->files().HostPath(file).string() +
                                        "' '" + machine_->files().HostPath(path).string() +
                                        "' 2>&1");
}

void OutsideWorkbookTest::ExpectEveryPartSound(const Package& package) {
  for (const std::string& part : package.PartNames()) {
    const std::string data = package.ReadPart(part);
    // Parts that do not start with '<', such as images, are not checked.
    if (!data.starts_with("<")) continue;
    // Each XML part must be well-formed and valid UTF-8, and a failure names the part.
    EXPECT_EQ(WhyNotWellFormed(data), std::nullopt) << part;
    EXPECT_TRUE(automation::IsUtf8(data)) << part;
  }
}

}  // namespace platform::ooxml::excel
