// The glossend program: its arguments, and the switch run as the program runs it, on the desktop
// every program sets up (installed by the installation stand-in) in a home of its own.
#include "apps/glossend/Glossend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include "apps/desktop/Desktop.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"
#include "tests/support/TestMachine.h"

namespace glossend {
namespace {

namespace fs = std::filesystem;

// Each case's arguments follow the program name in argv, and a nullopt kind means ParseCommandLine
// must return no value. For example "P1" parses but "p1" does not, two codes are refused, and a
// path-like argument is refused.
TEST(GlossendWindowCommandLine, ArgumentsAreOneCodeOfTheTableOrAnOption) {
  using Kind = CommandLine::Kind;
  const struct {
    std::vector<const char*> args;
    std::optional<Kind> kind;
  } cases[] = {
      {{}, Kind::Window},        {{"30"}, Kind::Switch},     {{"P1"}, Kind::Switch},
      {{"--log"}, Kind::Log},    {{"--about"}, Kind::About}, {{"p1"}, std::nullopt},
      {{"99"}, std::nullopt},    {{"--list"}, std::nullopt}, {{"30", "20"}, std::nullopt},
      {{"..\\x"}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv{"glossend"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto commandLine = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // The first argument is streamed so that a failing case can be named; the case with no
    // arguments prints nothing.
    ASSERT_EQ(commandLine.has_value(), c.kind.has_value()) << (c.args.empty() ? "" : c.args[0]);
    if (commandLine) {
      EXPECT_EQ(commandLine->kind, *c.kind);
    }
  }
}

// A home and a program folder of the test's own (the program writes its log beside itself).
class GlossendProgram : public ::testing::Test {
 protected:
  GlossendProgram() {
    // The build's program folder is copied so that whatever the program writes beside itself lands
    // in the test's temporary folder.
    fs::copy(KELVANE_PROGRAM_DIR, folder_.path() / "program", fs::copy_options::recursive);
    // The logs other runs of the build's programs left there (the demo's switches) are not ours.
    fs::remove_all(folder_.path() / "program" / "log");
    // The third argument, 1, overwrites any KELVANE_HOME already set. The destructor unsets the
    // variable so that later tests do not inherit this home.
    setenv("KELVANE_HOME", (folder_.path() / "home").c_str(), 1);
  }
  ~GlossendProgram() override { unsetenv("KELVANE_HOME"); }

  // One start of the program on the desktop; its exit status, what it listed and its boxes.
  int Glossend(std::vector<const char*> args, std::string* listed = nullptr,
               const std::function<void(platform::system::Machine&)>& before = {},
               const std::function<void(platform::system::Machine&)>& after = {}) {
    std::ostringstream boxes, out;
    // The same stream receives the desktop's boxes and, through Run's last argument, the program's
    // standard error, so boxes_ holds both in the order they were written.
    desktop::Desktop desktop(folder_.path() / "program", boxes);
    // The before hook runs once the desktop's machine exists and before Run; the after hook runs
    // after Run and while the desktop is still alive.
    if (before) before(desktop.machine());
    args.insert(args.begin(), "glossend");
    // The result is dereferenced without a check, so callers pass only arguments that parse.
    const auto commandLine = ParseCommandLine(static_cast<int>(args.size()), args.data());
    const int status = glossend::Run(desktop.machine(), *commandLine, out, boxes);
    if (after) after(desktop.machine());
    if (listed) *listed = out.str();
    boxes_ = boxes.str();
    return status;
  }
  testing_support::TemporaryFolder folder_;
  std::string boxes_;
};

// On a fresh desktop: the installation's first Excel has had the add-in put Knobwork's File entries
// in place, and the switch renames them.
TEST_F(GlossendProgram, SwitchesTo30AndBackAndTheLogShowsBothSwitches) {
  // A new desktop is built for each call, but folder_ persists, so the second switch starts from
  // the language the first one recorded.
  EXPECT_EQ(Glossend({"30"}), 0) << boxes_;
  EXPECT_NE(boxes_.find("switched from English to Dutch."), std::string::npos) << boxes_;
  EXPECT_EQ(Glossend({"20"}), 0) << boxes_;
  EXPECT_NE(boxes_.find("switched from Dutch to English."), std::string::npos) << boxes_;
  std::string log;
  EXPECT_EQ(Glossend({"--log"}, &log), 0);
  std::istringstream lines(log);
  std::vector<std::string> applications;
  // Each log line contributes the text between its first and second tab. For example "x\tWord
  // integration\ty" yields "Word integration"; a line with no second tab yields everything after
  // the first tab.
  for (std::string line; std::getline(lines, line);)
    applications.push_back(line.substr(line.find('\t') + 1,
                                       line.find('\t', line.find('\t') + 1) - line.find('\t') - 1));
  // Each switch logs a Word entry and then an Excel entry, so two switches give four lines in that
  // order.
  EXPECT_EQ(applications, (std::vector<std::string>{"Word integration", "Excel integration",
                                                    "Word integration", "Excel integration"}));
}

TEST_F(GlossendProgram, TheWindowListsTheLanguagesAndAboutThePartsInstalled) {
  std::string listed;
  EXPECT_EQ(Glossend({}, &listed), 0);
  // The first line of the window's listing names the current language.
  EXPECT_EQ(listed.substr(0, listed.find('\n')), "Current language: English");
  EXPECT_NE(listed.find("  Portuguese (Brazil)\n"), std::string::npos);
  EXPECT_EQ(Glossend({"--about"}, &listed), 0);
  EXPECT_NE(listed.find("   Word template designer\tInstalled\n"), std::string::npos) << listed;
}

// Every refusal below must exit with 2, show its own box text and print the usage text.
TEST_F(GlossendProgram, ARefusedChoiceARefusedStartAndARunningWordExit2) {
  using Machine = platform::system::Machine;
  const struct {
    const char* name;
    const char* code;
    std::function<void(Machine&)> before;
    const char* box;
  } cases[] = {
      {"a language without its library",
       "40",
       {},
       "The language library reszdl40.dll is not installed."},
      {"Word running", "30",
       [](Machine& machine) { platform::word::Application::Start(machine)->SetVisible(true); },
       "Close these applications"},
      {"no language recorded", "30",
       [](Machine& machine) {
         // The value is recorded but empty, which the program must treat as not recorded.
         machine.registry().SetValue(platform::system::Hive::CurrentUser, "Software\\Qarn\\Kelvane",
                                     "UILANGUAGE OFFICE",
                                     platform::system::RegistryValue::String(""));
       },
       "is not recorded on this machine."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Glossend({c.code}, nullptr, c.before), 2);
    EXPECT_NE(boxes_.find(c.box), std::string::npos) << boxes_;
    EXPECT_NE(boxes_.find("usage: glossend"), std::string::npos);
  }
}

// The exit status of a switch and the line on standard error, with what the switch changed: the
// recorded language, the language log and the templates renamed; nothing where it was refused.
using ExitStatusesGlossend = GlossendProgram;

TEST_F(ExitStatusesGlossend, AFailedStepExits1WithItsReasonARefusalChangesNothing) {
  using Machine = platform::system::Machine;
  // The template path lies in Word's startup folder; the missing-template case deletes that file
  // before the run.
  const auto newTemplate = [](Machine& machine) {
    return platform::system::JoinPath(
        machine.Service<platform::word::WordHost>().DefaultFilePath(platform::word::wdStartupPath),
        "New Qarn Template.dot");
  };
  // A snapshot holds three strings: the recorded language, the language log and the base user
  // template. Anything absent becomes "", so creating or deleting one of them counts as a change.
  const auto snapshot = [&](Machine& machine) {
    auto& files = machine.files();
    std::vector<std::string> taken;
    const auto language = machine.registry().QueryValue(
        platform::system::Hive::CurrentUser, "Software\\Qarn\\Kelvane", "UILANGUAGE OFFICE");
    taken.push_back(language ? language->AsString() : "");
    for (const std::string& path :
         {platform::system::JoinPath(machine.ProgramFolder(), "log\\hislng.log"),
          platform::system::JoinPath(machine.UserTemplatesFolder(),
                                     "Qarn Related Word Template - Base.dot")})
      taken.push_back(files.FileExists(path) ? files.ReadFile(path) : "");
    return taken;
  };
  const struct {
    const char* name;
    const char* code;
    std::function<void(Machine&)> before;
    int status;
    const char* line;  // the first line on standard error after the boxes; "" for none
    bool changed;
  } cases[] = {
      {"a switch done whole", "30", {}, 0, "", true},
      {"a Word template missing", "20",
       [&](Machine& machine) { machine.files().DeleteFile(newTemplate(machine)); }, 1,
       "glossend: not every step of the switch from Dutch to English succeeded; the language "
       "log ",
       true},
      {"Word running", "30",
       [](Machine& machine) { platform::word::Application::Start(machine)->SetVisible(true); }, 2,
       "usage: glossend", false},
      {"a language without its library", "40", {}, 2, "usage: glossend", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> before, after;
    // The snapshot is taken after the case's own setup, so the files the setup deletes or starts
    // do not count as changes made by the run.
    const int status = Glossend(
        {c.code}, nullptr,
        [&](Machine& machine) {
          if (c.before) c.before(machine);
          before = snapshot(machine);
        },
        [&](Machine& machine) { after = snapshot(machine); });
    EXPECT_EQ(status, c.status) << boxes_;
    // The search includes the leading newline, so the program's own line must come after some
    // earlier output and not at the very start of boxes_.
    const auto ownLine = boxes_.find("\nglossend: ");
    const auto usage = boxes_.find("usage: glossend");
    if (std::string_view(c.line).starts_with("glossend: ")) {
      ASSERT_NE(ownLine, std::string::npos) << boxes_;
      // Only the first strlen(c.line) characters are compared, because the expected text is the
      // start of the line and the reason that follows it can vary.
      EXPECT_EQ(boxes_.substr(ownLine + 1, std::strlen(c.line)), c.line);
      // The first newline after the line must be the final character of boxes_, so this line is
      // the last one written.
      EXPECT_EQ(boxes_.find('\n', ownLine + 1) + 1, boxes_.size()) << "one line, the last";
    } else {
      EXPECT_EQ(ownLine, std::string::npos) << boxes_;
    }
    // The usage text appears exactly when the status is 2.
    EXPECT_EQ(usage != std::string::npos, c.status == 2) << boxes_;
    // The whole snapshots are compared, so a refused run must leave all three parts untouched.
    EXPECT_EQ(before != after, c.changed);
    if (c.changed) {
      // Even when a step fails, the language is recorded. In the missing-template case that is
      // "20".
      EXPECT_EQ(after[0], c.code) << "the language recorded";
    }
  }
}

}  // namespace
}  // namespace glossend
