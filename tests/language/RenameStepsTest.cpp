// The rename engine on small bars of its own: each kind of step leaves an item under its TO
// caption alone, renames one under its FROM caption and logs one under neither, fetching every
// text afresh.
#include "language/RenameSteps.h"

#include <vector>

#include "language/GlossendState.h"
#include "language/LanguageLog.h"
#include "platform/office/CommandBarSet.h"
#include "platform/office/CommandBars.h"
#include "tests/language/GlossendFixture.h"

namespace language {
namespace {

namespace office = platform::office;

// The English and Dutch captions of the items the small bars hold.
struct Caption {
  // The number of the GetPrestow text, with the texts the "20" and "30" libraries are expected to
  // give for it.
  long number;
  const char* english;
  const char* dutch;
};
constexpr Caption kBar1{1, "Qarn New", "Qarn Nieuw"};
constexpr Caption kButton10{10, "New Qarn Template", "Nieuw Qarn-sjabloon"};
constexpr Caption kButton17{17, "Save Qarn Template", "Qarn-sjabloon opslaan"};
constexpr Caption kFile11{11, "New Qarn Template...", "Nieuw Qarn-sjabloon..."};
// Both languages give the same text here, so this entry is only used under a third caption, where
// neither side matches.
constexpr Caption kTools30{30, "Qarn", "Qarn"};
constexpr Caption kTools32{32, "Qarn Filter...", "Qarn-filter..."};
constexpr Caption kTools39{39, "Publish Template...", "Sjabloon publiceren..."};

// A control record with only its caption set; every other field keeps its default.
office::CommandBarControlRecord Button(std::string caption) {
  office::CommandBarControlRecord button;
  button.caption = std::move(caption);
  return button;
}

// Bar 1 with buttons 10 and 17, "File" with entry 11, "Tools" with entry 30 holding 32 and 39;
// every caption Dutch unless `captions` says otherwise for its number.
struct SmallBars {
  // Caption overrides as pairs of text number and caption. The first pair with a matching number
  // wins, and a number with no pair gets its Dutch caption.
  std::vector<std::pair<long, std::string>> captions;

  std::string Of(const Caption& item) const {
    for (const auto& [number, caption] : captions)
      if (number == item.number) return caption;
    return item.dutch;
  }
  // The layout is fixed so that ItemOf can reach each kind by index: bar 0 is the custom bar, bar
  // 1 is built-in File with its entry 11 second, and bar 2 is built-in Tools with popup 30 second.
  std::vector<office::CommandBarRecord> Records() const {
    office::CommandBarRecord bar1{.name = Of(kBar1)};
    bar1.controls = {Button(Of(kButton10)), Button(Of(kButton17))};
    office::CommandBarRecord file{.name = "File", .builtIn = true};
    file.controls = {Button("&Open..."), Button(Of(kFile11))};
    office::CommandBarControlRecord entry30 = Button(Of(kTools30));
    // The entry is made a popup so that submenu steps find texts 32 and 39 inside it.
    entry30.type = office::msoControlPopup;
    entry30.controls = {Button(Of(kTools32)), Button(Of(kTools39))};
    office::CommandBarRecord tools{.name = "Tools", .builtIn = true};
    tools.controls = {Button("&Options..."), entry30};
    return {bar1, file, tools};
  }
};

class GlossendRenameSteps : public GlossendTest {
 protected:
  GlossendRenameSteps() {
    auto& state = Glossend().State<GlossendState>();
    // Failures go to the language log, where LogLines reads them.
    state.LogFile = modGeneral::LogFilePath(Glossend());
  }

  // Runs the steps from English to Dutch (or the codes given) on the bars; the bars after.
  std::vector<office::CommandBarRecord> Run(const SmallBars& small, std::vector<RenameStep> steps,
                                            std::string from = "20", std::string to = "30") {
    // The set is shared between the CommandBars given to the steps and the test, so Records()
    // afterwards shows what the steps changed.
    auto set = std::make_shared<office::CommandBarSet>(small.Records());
    office::CommandBars bars({set, 1, nullptr});
    // "T.dot" is the file name the failure lines carry in their fifth field.
    RunRenameSteps(Glossend(), {bars, from, to, "T.dot", true}, steps);
    return set->Records();
  }
  std::vector<std::string> LogLines() {
    const auto path = Host(m->ProgramFolder()) / "log" / "hislng.log";
    std::vector<std::string> lines;
    if (!std::filesystem::exists(path)) return lines;
    std::string text = m->files().ReadFile(path.string());
    // Splits the log on CR LF and drops the line ends.
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  static std::string FailureLine(const std::string& caption) {
    // Four empty fields, the file name and the message make the six fields of a failure line.
    return ",,,,T.dot,The caption " + caption + " could not be renamed.";
  }
};

// The control of a step's item in the bars (Bar: the first bar as a control-less record).
const office::CommandBarControlRecord& ItemOf(const std::vector<office::CommandBarRecord>& bars,
                                              StepKind kind) {
  // A Bar step has no control record, so an empty static record is returned; its caption and
  // tooltip read as "".
  static const office::CommandBarControlRecord none;
  switch (kind) {
    case StepKind::Bar:
      return none;
    case StepKind::BarControl:
      return bars[0].controls[0];
    case StepKind::MenuControl:
      return bars[1].controls[1];
    case StepKind::SubmenuControl:
      return bars[2].controls[1].controls[0];
  }
  // Reached only by a kind value outside the four cases.
  return none;
}

std::string CaptionOf(const std::vector<office::CommandBarRecord>& bars, StepKind kind) {
  // A bar's caption is its name; every other kind's is the caption of its control.
  return kind == StepKind::Bar ? bars[0].name : ItemOf(bars, kind).caption;
}

// Runs each of the four kinds with its item under the TO caption, under the FROM caption, and
// under a third caption. Under TO nothing changes and nothing is logged. Under FROM the item takes
// its Dutch caption. Under the third caption it is kept, one failure is logged and Failed is set.
TEST_F(GlossendRenameSteps, EachKindIsLeftRenamedOrLoggedAsItsCaptionsSay) {
  struct Kind {
    const char* name;
    RenameStep step;
    Caption caption;
  };
  const Kind kinds[] = {
      {"bar", {StepKind::Bar, 1}, kBar1},
      {"bar control", {StepKind::BarControl, 10, 1}, kButton10},
      {"menu control", {StepKind::MenuControl, 11, 0, "File"}, kFile11},
      {"submenu control", {StepKind::SubmenuControl, 32}, kTools32},
  };
  enum class Under { To, From, Neither };
  for (const Kind& kind : kinds)
    for (Under under : {Under::To, Under::From, Under::Neither}) {
      SCOPED_TRACE(std::string(kind.name) + " under " +
                   (under == Under::To     ? "TO"
                    : under == Under::From ? "FROM"
                                           : "neither"));
      // The log folder is removed each round, so LogLines sees only this round's lines.
      std::filesystem::remove_all(Host(m->ProgramFolder()) / "log");
      const std::string start = under == Under::To     ? kind.caption.dutch
                                : under == Under::From ? kind.caption.english
                                                       : "Something else";
      // Only the step's own item gets the start caption; all the others stay Dutch.
      const auto after = Run({{{kind.caption.number, start}}}, {kind.step});
      const bool renamed = under == Under::From;
      EXPECT_EQ(CaptionOf(after, kind.step.kind),
                under == Under::Neither ? start : kind.caption.dutch);
      // Only a bar control that was renamed gets a tooltip, set to its new caption; every other
      // item keeps an empty one.
      const bool tooltip = renamed && kind.step.kind == StepKind::BarControl;
      EXPECT_EQ(ItemOf(after, kind.step.kind).tooltipText, tooltip ? kind.caption.dutch : "");
      // The failure names the English caption even when the item read "Something else", so the
      // logged name does not come from the item.
      EXPECT_EQ(LogLines(), under == Under::Neither
                                ? std::vector<std::string>{FailureLine(kind.caption.english)}
                                : std::vector<std::string>{});
      EXPECT_EQ(Glossend().State<GlossendState>().Failed, under == Under::Neither);
      // Failed stays set once set, so it is cleared by hand for the next round.
      Glossend().State<GlossendState>().Failed = false;
    }
}

TEST_F(GlossendRenameSteps, EveryTextIsFetchedInItsLanguageWhereItIsUsed) {
  Run({{{kButton10.number, kButton10.english}}}, {{StepKind::BarControl, 10, 1}});
  // Test: TO bar, TO caption; the interface's own library (once, for the UI caption); rename: TO
  // bar, FROM caption, TO caption; tooltip: TO bar, TO caption, and the TO caption it sets.
  std::vector<std::string> languages;
  // Each text fetch runs one registration command ending in a library name, such as reszdl30.dll
  // with its closing quote. Seven characters from the end of that, "30.dll\"", the first two give
  // the language.
  for (const std::string& command : m->ShellCommands())
    languages.push_back(command.substr(command.size() - 7, 2));
  EXPECT_EQ(languages,
            (std::vector<std::string>{"30", "30", "20", "30", "20", "30", "30", "30", "30"}));
}

// The bar's name matches neither language, so its control steps are logged and not run. Button 10
// stays English although it bears its FROM caption, and button 17 is logged though it already
// bears its TO caption.
TEST_F(GlossendRenameSteps, ABarUnderNeitherCaptionLogsItselfAndEachOfItsControls) {
  const auto after =
      Run({{{kBar1.number, "Another bar"}, {kButton10.number, kButton10.english}}},
          {{StepKind::Bar, 1}, {StepKind::BarControl, 10, 1}, {StepKind::BarControl, 17, 1}});
  EXPECT_EQ(after[0].controls[0].caption, kButton10.english);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{FailureLine(kBar1.english), FailureLine(kButton10.english),
                                      FailureLine(kButton17.english)}));
}

// Tools entry 30 under a third caption logs itself and every submenu step, even 35, which the
// small bars do not hold. Its line still names the English text of 35.
TEST_F(GlossendRenameSteps, AToolsEntryUnderNeitherCaptionLogsItAndEachEntryInside) {
  Run({{{kTools30.number, "Elsewhere"}}}, {{StepKind::MenuControl, 30, 0, "Tools"},
                                           {StepKind::SubmenuControl, 32},
                                           {StepKind::SubmenuControl, 39},
                                           {StepKind::SubmenuControl, 35}});
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            FailureLine(kTools30.english), FailureLine(kTools32.english),
                            FailureLine(kTools39.english), FailureLine("Update Qarn Fields")}));
}

// With the same code on both sides, each English caption is already its TO caption, so the bars
// come back equal to those given and nothing is logged.
TEST_F(GlossendRenameSteps, TheSameLanguageOnBothSidesChangesNothing) {
  const SmallBars english{{{1, kBar1.english}, {10, kButton10.english}, {11, kFile11.english}}};
  const auto after = Run(
      english,
      {{StepKind::Bar, 1}, {StepKind::BarControl, 10, 1}, {StepKind::MenuControl, 11, 0, "File"}},
      "20", "20");
  EXPECT_EQ(after, english.Records());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(GlossendRenameSteps, ATextThatCannotBeFetchedNamesNoCaptionAndIsLogged) {
  // French ("40") has no library here: its texts are empty.
  const SmallBars english{{{1, kBar1.english}, {10, kButton10.english}}};
  // "40" makes the TO text empty in the first pair and the FROM text empty in the second. In both
  // pairs the bar is kept and one line is logged under its English caption.
  for (const auto& [from, to] : {std::pair{"20", "40"}, std::pair{"40", "30"}}) {
    SCOPED_TRACE(std::string(from) + " to " + to);
    std::filesystem::remove_all(Host(m->ProgramFolder()) / "log");
    const auto after = Run(english, {{StepKind::Bar, 1}}, from, to);
    EXPECT_EQ(after, english.Records());
    EXPECT_EQ(LogLines(), std::vector<std::string>{FailureLine(kBar1.english)});
  }
}

}  // namespace
}  // namespace language
