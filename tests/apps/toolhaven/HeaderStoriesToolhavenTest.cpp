// Toolhaven on a Word template file whose page header and footer hold markers: a marker there is
// not missing, so the ERP keeps its row, and an unlisted one there is never touched. A header part
// that is no header refuses the file, and the ERP keeps every row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/toolhaven/Toolhaven.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "tests/platform/ooxml/word/HeaderStoriesFixture.h"
#include "tests/validator/ToolhavenFixture.h"

namespace toolhaven {
namespace {

namespace word = platform::word;
using Names = std::vector<std::string>;

// The command line passes the folder and kName separately, and the ERP's list is keyed by kName.
constexpr std::string_view kPath = "C:\\Templates\\Order Confirmation.dot";
constexpr std::string_view kName = "Order Confirmation.dot";

class HeaderStoriesToolhaven : public ::testing::Test, public validator::ToolhavenFixture {
 protected:
  // Installing the Word file support comes before the order template is written and read through
  // its package parts.
  HeaderStoriesToolhaven() {
    platform::ooxml::InstallWordFiles(machine());
    header_stories::WriteOrderTemplate(machine().files(), kPath);
  }
  // flags holds the two fields after the name, for example "1@0@".
  int Validate(std::string_view flags) {
    return ExitStatus(toolhaven::Run(machine(), "ValidateWordTemplate@C:\\Templates@" +
                                                    std::string(kName) + "@" + std::string(flags)));
  }
  void List(const Names& references) {
    std::vector<validator::FieldListEntry> list;
    // Each reference is placed in row 1 at its 1-based position, so the third reference is deleted
    // as the pair {1, 3}.
    for (std::size_t i = 0; i < references.size(); ++i)
      list.push_back({1, static_cast<std::int32_t>(i + 1), references[i]});
    SetFieldList(kName, 1, list);
  }
  // The template's bookmarks as Word lists them.
  Names Bookmarks() {
    auto app = word.StartWord();
    auto document = app->Documents()->Open(kPath);
    Names names;
    for (const auto& bookmark : document->Bookmarks()->Items()) names.push_back(bookmark->Name());
    app->Quit(word::wdDoNotSaveChanges);
    return names;
  }
};

// Every marker is listed, including those in the header and footer. The flags 1@0@ also leave
// unknown markers alone, so nothing is deleted and the file's bytes stay the same.
TEST_F(HeaderStoriesToolhaven, MarkersInTheHeaderAndFooterAreNotMissing) {
  const Names all = {"OrderNumber", "OrderDate", "ItemText", "HeadNote", "FootText", "FootNote"};
  List(all);
  const std::string before = machine().files().ReadFile(kPath);
  EXPECT_EQ(Validate("1@0@"), 0);
  EXPECT_TRUE(DeletedPairs().empty());
  EXPECT_EQ(StoredReferences(kName), all);
  EXPECT_EQ(machine().files().ReadFile(kPath), before) << "nothing changed, nothing saved";
}

// Only Gone lacks a marker, so it is the one pair deleted. OrderDate, in the main text, is
// removed, while the unlisted HeadNote, FootText and FootNote remain, and the header and footer
// parts keep their exact bytes.
TEST_F(HeaderStoriesToolhaven, UnlistedMarkersInTheHeaderAndFooterAreNeverTouched) {
  List({"OrderNumber", "ItemText", "Gone"});
  const auto before = platform::ooxml::Package::Open(machine().files(), kPath);
  EXPECT_EQ(Validate("1@1@"), 0);
  EXPECT_EQ(DeletedPairs(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 3}}));
  EXPECT_THAT(Bookmarks(),
              ::testing::ElementsAre("FootNote", "FootText", "HeadNote", "ItemText", "OrderNumber"))
      << "the main text's unlisted OrderDate goes";
  const auto after = platform::ooxml::Package::Open(machine().files(), kPath);
  for (const std::string part : {"word/header1.xml", "word/footer1.xml"})
    EXPECT_EQ(after.ReadPart(part), before.ReadPart(part)) << part;
}

using HostileInputToolhaven = HeaderStoriesToolhaven;

TEST_F(HostileInputToolhaven, AHeaderPartWithAForeignRootRefusesTheTemplateAndKeepsTheList) {
  auto entries = header_stories::WordFileEntries(header_stories::OrderBody(),
                                                 header_stories::OrderHeaderAndFooter());
  for (auto& entry : entries) {
    if (entry.name != "word/header1.xml") continue;
    // Only the first occurrence of each tag is replaced, turning header1.xml's root from w:hdr
    // into w:body.
    for (const auto& [from, to] : {std::pair{"<w:hdr", "<w:body"}, {"</w:hdr>", "</w:body>"}})
      entry.data.replace(entry.data.find(from), std::string_view(from).size(), to);
  }
  machine().files().WriteFile(kPath, ooxml_testing::BuildZip(entries));
  const Names all = {"OrderNumber", "OrderDate", "ItemText", "HeadNote", "FootText", "FootNote"};
  List(all);
  // The one box expected names header1.xml. The run then exits 1, and the list is left whole.
  user.WillAnswer(platform::forms::vbOK, "header1.xml");

  EXPECT_EQ(Validate("1@1@"), 1);
  EXPECT_TRUE(DeletedPairs().empty());
  EXPECT_EQ(StoredReferences(kName), all);
}

}  // namespace
}  // namespace toolhaven
