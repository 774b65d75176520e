// The rebuild of a template on the base template: the version question, the backups, what the
// rebuilt template keeps and takes, and the conversion log.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Date.h"
#include "platform/automation/Text.h"
#include "platform/system/AppendLine.h"
#include "platform/system/Clock.h"
#include "tests/upgrade/RebuildFixture.h"
#include "upgrade/RewendleState.h"

namespace upgrade {
namespace {

namespace forms = platform::forms;
namespace word = platform::word;

using RewendleRebuild = RewendleRebuildTest;

constexpr const char* kConverted = "The template C:\\Templates\\Offer.dot has been converted.";

// Splits the log on CRLF and expects every line, the last one included, to end with it. For
// example, "a\r\nb\r\n" gives {"a", "b"}: at goes from 0 to 3, then to 6, which equals the size.
// An empty log gives no lines.
std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < log.size();) {
    const auto end = log.find("\r\n", at);
    lines.push_back(log.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST_F(RewendleRebuild, TheTemplateKeepsItsTextAndFieldsAndTakesTheBasesBarsVersionAndHeader) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  // The bytes and the text are taken before Convert. The backup is compared with the bytes and the
  // rebuilt template with the text.
  const std::string before = Bytes(kTemplate);
  const std::string text = MainText(kTemplate);
  auto& window = Open();
  // The user says Yes to the version question (template 3, base 5), then OK to the done message.
  user.WillAnswer(forms::vbYes, "has version 3; the current base template has version 5")
      .WillAnswer(forms::vbOK, kConverted);
  EXPECT_TRUE(ClickConvert(window, kTemplate));

  auto word = StartWord();
  auto rebuilt = word->Documents()->Open(kTemplate);
  EXPECT_EQ(rebuilt->Content()->Text(), text);
  // WriteTemplate adds OrderNo first, at 17 (just past "order"), and Customer second, at 5. The
  // test expects the fields to come in document order, so Customer is item 1.
  ASSERT_EQ(rebuilt->FormFields()->Count(), 2);
  EXPECT_EQ(rebuilt->FormFields()->Item(1)->Name(), "Customer");
  EXPECT_EQ(rebuilt->FormFields()->Item(2)->Name(), "OrderNo");
  // The version property is now the base's 5, no longer the template's 3.
  EXPECT_EQ(*rebuilt->CustomDocumentProperties()->Item("Kelvane 5")->Value().Get<std::int32_t>(),
            5);
  // The template's bars are exactly the base's single bar, with nothing of its own left.
  EXPECT_EQ(rebuilt->state()->content->commandBars(),
            std::vector<platform::office::CommandBarRecord>{BaseBar()});
  word->Quit(word::wdDoNotSaveChanges);
  // The header part is copied from the base byte for byte.
  EXPECT_EQ(
      platform::ooxml::Package::Open(machine().files(), kTemplate).ReadPart("word/header1.xml"),
      kHeaderXml);

  // The backup is the template as it was, the safety copy is gone, the log has the line.
  EXPECT_EQ(Bytes("C:\\Templates\\Offer.dot.bk1"), before);
  // Only the template and its backup remain, so no work file is left beside the template.
  EXPECT_EQ(HostEntries("C:\\Templates"), (std::set<std::string>{"Offer.dot", "Offer.dot.bk1"}));
  EXPECT_TRUE(TempEntries().empty());
  // The Word that the conversion started has been quit.
  EXPECT_FALSE(WordRunning());
  // The log line's fields, in order: the clock's time in the machine's regional format, the
  // template path, the old version, the new version and the backup path.
  EXPECT_EQ(LogLines(Bytes(process().State<RewendleState>().LogFile)),
            std::vector<std::string>{"1/5/2026 9:00:00 AM,C:\\Templates\\Offer.dot,3,5,"
                                     "C:\\Templates\\Offer.dot.bk1"});
  // The user's clipboard is as it was: empty.
  EXPECT_EQ(machine().clipboard().GetText(), "");
  // The status bar's first panel and the full progress bar show that the run finished.
  EXPECT_EQ(window.staConversion.Panels()(1).Text(), "Conversion done");
  EXPECT_EQ(window.prgConversion.Value(), 100);
  // Every box of the run, the start message included, carries the same title.
  for (const auto& box : user.Boxes()) EXPECT_EQ(box.title, "Template Upgrade");
}

// Each row of the version question that asks it names the base template's version.
using RewendleCareQuestion = RewendleRebuildTest;

TEST_F(RewendleCareQuestion, TheVersionQuestionFollowsTheTwoVersions) {
  const std::string question = "Rebuild the template on the base template of version 5?";
  // base and version are the versions given to WriteBase and WriteTemplate, where nullopt writes
  // no property. An empty prompt means no question is checked, and answer 0 means none is queued.
  // For example, in the row with no base version and template 2, the base counts as 0. Since 2 >
  // 0, the template is told as newer and the question names version 0.
  const struct {
    std::optional<std::int32_t> base, version;
    std::optional<long> baseAnswer;  // to the question on a base template without version
    std::string prompt;
    long answer;
  } cases[] = {
      {5, std::nullopt, std::nullopt,
       "The template C:\\Templates\\Case.dot has no version.\r\n\r\n"
       "Rebuild the template on the base template of version 5?",
       forms::vbNo},
      {5, 5, std::nullopt,
       "The template C:\\Templates\\Case.dot already has the version of the current base "
       "template.\r\n\r\n" +
           question,
       forms::vbYes},
      {5, 3, std::nullopt,
       "The template C:\\Templates\\Case.dot has version 3; the current base template has version "
       "5. Rebuild the template on the current base template?",
       forms::vbNo},
      {5, 6, std::nullopt,
       "The template C:\\Templates\\Case.dot has a newer version than the current base "
       "template.\r\n\r\n" +
           question,
       forms::vbYes},
      {std::nullopt, 2, forms::vbYes,
       "The template C:\\Templates\\Case.dot has a newer version than the current base "
       "template.\r\n\r\nRebuild the template on the base template of version 0?",
       forms::vbNo},
      {std::nullopt, std::nullopt, forms::vbYes,
       "The template C:\\Templates\\Case.dot has no version.\r\n\r\n"
       "Rebuild the template on the base template of version 0?",
       forms::vbNo},
      {std::nullopt, 3, forms::vbNo, "", 0},
  };
  auto& window = Open();
  window.chkBackup.SetValue(forms::vbUnchecked);
  const std::string path = "C:\\Templates\\Case.dot";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    // Both files are rewritten in each round, because an earlier case may have rebuilt Case.dot or
    // changed the base.
    WriteBase(c.base);
    WriteTemplate(path, c.version);
    const std::string before = Bytes(path);
    // The count before Convert locates this case's boxes within the shared box list.
    const std::size_t shown = user.Boxes().size();
    if (c.baseAnswer)
      user.WillAnswer(
          *c.baseAnswer,
          "has no version.\r\n\r\nRebuild the template on a base template without version?");
    // In the last row the user refuses the versionless base, so no version question follows and no
    // answer is queued.
    if (c.answer) user.WillAnswer(c.answer);
    // Only a Yes leads to the done message.
    if (c.answer == forms::vbYes) user.WillAnswer(forms::vbOK, "has been converted");

    EXPECT_EQ(ClickConvert(window, path), c.answer == forms::vbYes);
    if (!c.prompt.empty()) {
      // When the base-without-version question is asked, it comes first, so the version question
      // is the box after it.
      const auto& box = user.Boxes()[shown + (c.baseAnswer ? 1 : 0)];
      EXPECT_EQ(box.prompt, c.prompt);
      // The question has Yes and No buttons and no icon.
      EXPECT_EQ(box.buttonSet, forms::vbYesNo);
      EXPECT_EQ(box.icon, 0);
    }
    if (c.answer == forms::vbYes) {
      // The rebuilt template carries the base template's version.
      EXPECT_EQ(window.TemplateVersion(path), c.base.value_or(0));
    } else {
      // A refused rebuild leaves the template byte for byte.
      EXPECT_EQ(Bytes(path), before);
    }
    EXPECT_EQ(HostEntries("C:\\Templates"), (std::set<std::string>{"Case.dot"}));
    EXPECT_TRUE(TempEntries().empty());
    EXPECT_FALSE(WordRunning());
  }
}

// The property is read as a Long with halves rounded to even: "4.5" gives 4 and 5.5 gives 6. Text
// that is not a number, such as "five", gives 0, as does 3e10, which is past the 32-bit Long
// range.
TEST_F(RewendleRebuild, TheVersionPropertyReadsAsALongWithHalvesToEven) {
  using platform::automation::Variant;
  const struct {
    long type;
    Variant value;
    std::int32_t version;
  } cases[] = {
      {platform::office::msoPropertyTypeString, Variant("4.5"), 4},
      {platform::office::msoPropertyTypeFloat, Variant(5.5), 6},
      {platform::office::msoPropertyTypeString, Variant("five"), 0},
      {platform::office::msoPropertyTypeFloat, Variant(3e10), 0},  // past a Long
  };
  auto& window = Open();
  for (const auto& c : cases) {
    auto word = StartWord();
    auto document = word->Documents()->Add();
    // Each round saves over kTemplate with one property of the given type and value.
    document->CustomDocumentProperties()->Add("Kelvane 5", false, c.type, c.value);
    document->SaveAs(kTemplate);
    word->Quit(word::wdDoNotSaveChanges);
    EXPECT_EQ(window.TemplateVersion(kTemplate), c.version) << c.type << " " << c.version;
  }
  // A file that does not exist also reads as version 0.
  EXPECT_EQ(window.TemplateVersion("C:\\Templates\\Missing.dot"), 0);
  EXPECT_FALSE(WordRunning());
}

// Without a base template, a single critical box is shown. Word is never left running, and the
// template and its folder stay as they were.
TEST_F(RewendleRebuild, AMissingBaseTemplateIsToldAndNothingIsTouched) {
  WriteTemplate(kTemplate, 3);
  const std::string before = Bytes(kTemplate);
  auto& window = Open();
  user.WillAnswer(forms::vbOK);
  EXPECT_FALSE(ClickConvert(window, kTemplate));
  EXPECT_EQ(user.Boxes().back().prompt,
            "The base template " + BasePath() +
                " cannot be found.\r\n\r\nRun the Kelvane installation again, then try again.");
  EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
  EXPECT_EQ(Bytes(kTemplate), before);
  EXPECT_EQ(HostEntries("C:\\Templates"), (std::set<std::string>{"Offer.dot"}));
  EXPECT_FALSE(WordRunning());
}

// bk1 and bk2 are taken, so the backup goes to bk3, and the older backups are not overwritten.
TEST_F(RewendleRebuild, TheBackupTakesTheFirstFreeNumberAndStopsWhenAllAreTaken) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  const std::string before = Bytes(kTemplate);
  for (const char* taken : {"C:\\Templates\\Offer.dot.bk1", "C:\\Templates\\Offer.dot.bk2"})
    machine().files().WriteFile(taken, "older backup");
  auto& window = Open();
  user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, kConverted);
  EXPECT_TRUE(ClickConvert(window, kTemplate));
  EXPECT_EQ(window.strTemplateBackup, "C:\\Templates\\Offer.dot.bk3");
  EXPECT_EQ(Bytes("C:\\Templates\\Offer.dot.bk3"), before);
  EXPECT_EQ(Bytes("C:\\Templates\\Offer.dot.bk1"), "older backup");

  // bk4 to bk99 are filled here and bk3 is already there, so every one of the 99 names is taken.
  for (int n = 4; n <= 99; ++n)
    machine().files().WriteFile("C:\\Templates\\Offer.dot.bk" + std::to_string(n), "older");
  const std::string rebuilt = Bytes(kTemplate);
  user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK);
  EXPECT_FALSE(ClickConvert(window, kTemplate));
  EXPECT_EQ(user.Boxes().back().prompt,
            "All 99 backup names of the template are taken. Delete some of its backups first.");
  EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
  // The conversion stops before it touches the template that the first run rebuilt.
  EXPECT_EQ(Bytes(kTemplate), rebuilt);
  EXPECT_TRUE(TempEntries().empty()) << "no safety copy";
  // The folder holds 100 entries: the template and its 99 backups, with nothing added by the
  // refused run.
  EXPECT_EQ(HostEntries("C:\\Templates").size(), 100u);
}

TEST_F(RewendleRebuild, TheLogLineHasTheRegionalDateAndNoBackupWhenNoneWasMade) {
  // A short date of day-month-year with "-" as the separator, and a 24-hour time.
  machine().locale().SetValue("sShortDate", "d-M-yyyy");
  machine().locale().SetValue("sDate", "-");
  machine().locale().SetValue("sTimeFormat", "H:mm:ss");
  auto& clock = static_cast<platform::system::FakeClock&>(machine().clock());
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  WriteTemplate("C:\\Templates\\Smith, Jones.dot", std::nullopt);
  auto& window = Open();
  // Sets the backup box, answers Yes to the version question and OK to the done message, and
  // expects a conversion.
  const auto convert = [&](const std::string& path, bool backup) {
    window.chkBackup.SetValue(backup ? forms::vbChecked : forms::vbUnchecked);
    user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, "has been converted");
    EXPECT_TRUE(ClickConvert(window, path));
  };
  clock.SetNow(platform::automation::Date::FromCivil(2004, 2, 12, 10, 30, 18));
  convert(kTemplate, true);
  // A time of exactly midnight leaves only the date in the log line.
  clock.SetNow(platform::automation::Date::FromCivil(2004, 2, 13));
  // The same template again: it is now at version 5, so the line reads 5,5, and "No backup" stands
  // where the backup path would go.
  convert(kTemplate, false);
  // A path with a comma is quoted in the line, and a template without a version is logged as 0.
  convert("C:\\Templates\\Smith, Jones.dot", false);

  const auto lines = LogLines(Bytes(process().State<RewendleState>().LogFile));
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "12-2-2004 10:30:18,C:\\Templates\\Offer.dot,3,5,C:\\Templates\\Offer.dot.bk1",
                "13-2-2004,C:\\Templates\\Offer.dot,5,5,No backup",
                "13-2-2004,\"C:\\Templates\\Smith, Jones.dot\",0,5,No backup",
            }));
}

TEST_F(RewendleRebuild, ALogThatCannotBeWrittenIsToldAndTheConversionIsStillDone) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  // A file where the log folder belongs.
  machine().files().WriteFile(machine().ProgramFolder() + "\\log", "not a folder");
  auto& window = Open();
  // The answers are Yes to the version question, OK to the critical log error, and OK to the done
  // message.
  user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK).WillAnswer(forms::vbOK, kConverted);
  EXPECT_TRUE(ClickConvert(window, kTemplate));
  // The box before the last one is the log error.
  EXPECT_EQ(user.Boxes()[user.Boxes().size() - 2].icon, forms::vbCritical);
  // The template was still rebuilt to the base's version, and no safety copy is left.
  EXPECT_EQ(window.TemplateVersion(kTemplate), 5);
  EXPECT_TRUE(TempEntries().empty());
}

}  // namespace
}  // namespace upgrade
