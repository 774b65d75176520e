// What a file says about each character travels with it through every edit, and typed text takes
// its look from the text it is typed into, as in Word.
#include <gtest/gtest.h>

#include "platform/word/Story.h"
#include "platform/word/StoryCharacters.h"

namespace platform::word {
namespace {

FormatRef RunFormat(std::string run) {
  CharacterFormat format;
  format.run = std::move(run);
  return std::make_shared<const CharacterFormat>(std::move(format));
}

FormatRef Mark(std::string paragraph) {
  CharacterFormat format;
  format.paragraph = std::move(paragraph);
  return std::make_shared<const CharacterFormat>(std::move(format));
}

// "bold plain\r": "bold" in run "B", the rest plain, the paragraph "P".
void Load(Story& story) {
  Fragment content;
  content.characters = "bold plain\r";
  const FormatRef bold = RunFormat("B");
  content.formats = {bold,    bold,    bold,    bold,    nullptr,  nullptr,
                     nullptr, nullptr, nullptr, nullptr, Mark("P")};
  story.Load(content);
}

std::string RunAt(const Story& story, long pos) {
  const FormatRef& format = story.formats().at(static_cast<std::size_t>(pos));
  return format ? format->run : "";
}

TEST(Format, TypedTextTakesTheLookOfTheTextBeforeIt) {
  Story story(wdMainTextStory);
  Load(story);
  story.InsertText(2, "XY");  // inside the bold run
  EXPECT_EQ(RunAt(story, 2), "B");
  EXPECT_EQ(RunAt(story, 3), "B");
  story.InsertText(0, "Z");  // at the start of the paragraph: as the text after it
  EXPECT_EQ(RunAt(story, 0), "B");
  story.InsertText(story.Length() - 1, "!");  // after plain text
  EXPECT_EQ(RunAt(story, story.Length() - 2), "");
  ASSERT_EQ(story.formats().size(), story.characters().size());
}

TEST(Format, AParagraphMarkTypedIntoAParagraphTakesItsProperties) {
  Story story(wdMainTextStory);
  Load(story);
  story.InsertText(4, "\n");
  EXPECT_EQ(story.characters(), "bold\r plain\r");
  ASSERT_TRUE(story.formats()[4]);
  EXPECT_EQ(story.formats()[4]->paragraph, "P");
  EXPECT_EQ(story.formats()[4]->run, "B");
}

TEST(Format, FormatsGoWithTheirCharactersThroughCopyPasteAndDelete) {
  Story story(wdMainTextStory);
  Load(story);
  const Fragment bold = story.Copy(0, 4);
  story.Delete(0, 5);
  EXPECT_EQ(story.characters(), "plain\r");
  EXPECT_EQ(RunAt(story, 0), "");
  story.Insert(story.Length() - 1, bold);
  EXPECT_EQ(story.characters(), "plainbold\r");
  EXPECT_EQ(RunAt(story, 5), "B");
  EXPECT_EQ(RunAt(story, 8), "B");
  EXPECT_EQ(story.formats().back()->paragraph, "P");
}

TEST(Format, ANewFieldResultLooksAsTheOldOne) {
  Story story(wdMainTextStory);
  Fragment content;
  content.characters = std::string("\x13 FORMTEXT \x14old\x15\r");
  content.formats.assign(content.characters.size(), nullptr);
  for (long i = 12; i < 15; ++i) content.formats[i] = RunFormat("I");
  content.fields.push_back({0, 16, FieldData{wdFieldFormTextInput, FormFieldData{"F", {}, true}}});
  story.Load(content);
  story.SetResult(story.fields()[0].id, "brand new");
  EXPECT_EQ(story.Result(story.fields()[0]), "brand new");
  for (long i = 12; i < 21; ++i) EXPECT_EQ(RunAt(story, i), "I") << i;
}

TEST(Format, AFragmentWhoseFormatsDoNotMatchItsCharactersIsRefused) {
  Story story(wdMainTextStory);
  Fragment content;
  content.characters = "ab\r";
  content.formats = {nullptr};
  EXPECT_ANY_THROW(story.Load(content));
}

}  // namespace
}  // namespace platform::word
