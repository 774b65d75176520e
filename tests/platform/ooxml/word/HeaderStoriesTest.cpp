// Headers and footers of a Word file as stories: each section's default, first-page and
// even-page header and footer is read with its fields and bookmarks, as Word's collections show
// them; a story left alone leaves its part as it was, byte for byte, and a changed one is written
// into its own part with what the model does not understand kept.
#include <gtest/gtest.h>

#include "DocxFixture.h"
#include "HeaderStoriesFixture.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/WordConstants.h"

namespace platform::ooxml {
namespace {

using namespace header_stories;
using ooxml_testing::FindStoredEntry;

class HeaderStoriesFile : public DocxTest {
 protected:
  std::shared_ptr<word::Document> Open(const std::string& bytes) {
    files().CreateFolders(machine().DocumentsFolder());
    files().WriteFile(path_, bytes);
    word_ = StartWord();
    return word_->Documents()->Open(path_);
  }
  // Each bookmark of the document as Word lists them, with the type of its story.
  static std::vector<std::pair<std::string, long>> BookmarkStories(word::Document& document) {
    std::vector<std::pair<std::string, long>> stories;
    for (const auto& bookmark : document.Bookmarks()->Items())
      stories.emplace_back(bookmark->Name(), bookmark->StoryType());
    return stories;
  }

  const std::string path_ = Path("Letter.dotx");
  std::shared_ptr<word::Application> word_;
};

TEST_F(HeaderStoriesFile, AnOutsideDocumentWithThreeHeaderKindsRoundTripsWhole) {
  const std::vector<StoryPart> parts = {
      {"word/header1.xml", "headerReference", "default",
       Paragraph(Bookmark("HeadDefault", "Every page", 30))},
      {"word/footer1.xml", "footerReference", "default",
       Paragraph(Bookmark("FootDefault", "Page", 31))},
      {"word/header2.xml", "headerReference", "first",
       Paragraph(Picture() + FormField("ItemText", "Item", 32)), true},
      {"word/footer2.xml", "footerReference", "first", Paragraph(Bookmark("FootFirst", "One", 33))},
      // A name the main text has already: the main text's bookmark is the document's.
      {"word/header3.xml", "headerReference", "even",
       Paragraph(Bookmark("HeadEven", "Even", 34) + Bookmark("OrderNumber", "Twice", 35))},
      {"word/footer3.xml", "footerReference", "even", Paragraph(Bookmark("FootEven", "Two", 36))}};
  const std::string original = WordFile(OrderBody(), parts);
  auto document = Open(original);

  const std::vector<std::pair<std::string, long>> expected = {
      {"FootDefault", word::wdPrimaryFooterStory}, {"FootEven", word::wdEvenPagesFooterStory},
      {"FootFirst", word::wdFirstPageFooterStory}, {"HeadDefault", word::wdPrimaryHeaderStory},
      {"HeadEven", word::wdEvenPagesHeaderStory},  {"ItemText", word::wdFirstPageHeaderStory},
      {"OrderDate", word::wdMainTextStory},        {"OrderNumber", word::wdMainTextStory}};
  EXPECT_EQ(BookmarkStories(*document), expected);
  // The document's form fields are its main text's, as in Word; the header's is its story's.
  EXPECT_EQ(document->FormFields()->Count(), 2);
  EXPECT_EQ(document->Bookmarks()->Item("ItemText")->Range()->FormFields()->Item(1)->Name(),
            "ItemText");
  document->Save();
  word_->Quit(word::wdDoNotSaveChanges);

  const std::string saved = files().ReadFile(path_);
  const auto before = ooxml_testing::ReadStoredEntries(original);
  const auto after = ooxml_testing::ReadStoredEntries(saved);
  for (const auto& part : parts) {
    const auto* kept = FindStoredEntry(after, part.name);
    ASSERT_NE(kept, nullptr) << part.name;
    EXPECT_EQ(kept->compressed, FindStoredEntry(before, part.name)->compressed) << part.name;
  }
  for (const std::string_view name : {std::string_view("word/_rels/header2.xml.rels"), kImagePart})
    EXPECT_EQ(FindStoredEntry(after, name)->compressed, FindStoredEntry(before, name)->compressed)
        << name;
  EXPECT_EQ(BookmarkStories(*Open(saved)), expected);
}

TEST_F(HeaderStoriesFile, AChangedHeaderIsWrittenIntoItsOwnPartAndTheOthersStay) {
  std::vector<StoryPart> parts = OrderHeaderAndFooter();
  parts[0].blocks += Paragraph(Picture());
  parts[0].picture = true;
  const std::string original = WordFile(OrderBody(), parts);
  auto document = Open(original);
  document->Bookmarks()
      ->Item("ItemText")
      ->Range()
      ->FormFields()
      ->Item(1)
      ->SetResult("Anchor chain");
  document->Save();
  word_->Quit(word::wdDoNotSaveChanges);

  const std::string saved = files().ReadFile(path_);
  const auto before = ooxml_testing::ReadStoredEntries(original);
  const auto after = ooxml_testing::ReadStoredEntries(saved);
  EXPECT_EQ(FindStoredEntry(after, "word/footer1.xml")->compressed,
            FindStoredEntry(before, "word/footer1.xml")->compressed);
  const Package package = Package::FromBytes(saved);
  const std::string header = package.ReadPart("word/header1.xml");
  EXPECT_NE(header.find("<w:hdr" + std::string(kNamespaces) + ">"), std::string::npos) << header;
  EXPECT_NE(header.find("<w:t>Anchor chain</w:t>"), std::string::npos) << header;
  EXPECT_NE(
      header.find(R"(<w:ffData><w:name w:val="ItemText"/><w:enabled/><w:calcOnExit w:val="0"/>)"),
      std::string::npos)
      << header;
  EXPECT_NE(header.find(R"(<a:blip r:embed="rIdPicture"/>)"), std::string::npos) << header;
  const Relationship* picture = package.RelationshipsOf("word/header1.xml").Find("rIdPicture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(package.TargetPart("word/header1.xml", *picture), std::string(kImagePart));

  auto again = Open(saved);
  EXPECT_EQ(again->Bookmarks()->Item("ItemText")->Range()->Text(), "Anchor chain");
  EXPECT_EQ(again->Bookmarks()->Item("HeadNote")->StoryType(), word::wdFirstPageHeaderStory);
  EXPECT_EQ(again->Bookmarks()->Item("FootNote")->StoryType(), word::wdPrimaryFooterStory);
}

TEST_F(HeaderStoriesFile, AHeadersPictureCopiedIntoTheMainTextRefersToTheSameImage) {
  std::vector<StoryPart> parts = OrderHeaderAndFooter();
  parts[0].blocks += Paragraph(Picture());
  parts[0].picture = true;
  auto document = Open(WordFile(OrderBody(), parts));
  word::Story& header = *document->state()->content->FindStory(word::wdFirstPageHeaderStory);
  const long picture = static_cast<long>(header.characters().find(word::kObjectMark));
  word::Range(document->state(), header, picture, picture + 1).Copy();
  const long end = document->Content()->End() - 1;
  document->Range(end, end)->Paste();
  document->Save();
  word_->Quit(word::wdDoNotSaveChanges);

  const Package package = Package::Open(files(), path_);
  const std::string xml = package.ReadPart("word/document.xml");
  const std::size_t embed = xml.find("r:embed=\"");
  ASSERT_NE(embed, std::string::npos) << xml;
  const std::string id = xml.substr(embed + 9, xml.find('"', embed + 9) - embed - 9);
  const Relationship* relationship = package.RelationshipsOf("word/document.xml").Find(id);
  ASSERT_NE(relationship, nullptr) << id;
  EXPECT_EQ(package.TargetPart("word/document.xml", *relationship), std::string(kImagePart));
  long images = 0;
  for (const std::string& name : package.PartNames()) images += name.starts_with("word/media/");
  EXPECT_EQ(images, 1) << "no copy of the image";
}

}  // namespace
}  // namespace platform::ooxml
