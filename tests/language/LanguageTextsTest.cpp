// A text in a given language: each fetch registers its language's library and then makes its
// server, so two languages asked one after the other each answer in their own.
#include "language/LanguageTexts.h"

#include "tests/language/GlossendFixture.h"

namespace language::modGeneral {
namespace {

using GlossendLanguageTexts = GlossendTest;

const std::string kLibraries = "C:\\Program Files\\Kelvane\\lang\\";

TEST_F(GlossendLanguageTexts, EachFetchAnswersInTheLanguageRegisteredJustBeforeIt) {
  EXPECT_EQ(GetFromLanguageText(Glossend(), "30", 402), "Nederlands");
  ASSERT_EQ(m->ShellCommands().size(), 1u);
  EXPECT_EQ(m->ShellCommands().back(), "regsvr32 /s \"" + kLibraries + "reszdl30.dll\"");

  EXPECT_EQ(GetToLanguageText(Glossend(), "20", 402), "Dutch");
  ASSERT_EQ(m->ShellCommands().size(), 2u);
  EXPECT_EQ(m->ShellCommands().back(), "regsvr32 /s \"" + kLibraries + "reszdl20.dll\"");

  EXPECT_EQ(GetFromLanguageText(Glossend(), "30", 402), "Nederlands") << "nothing was kept";
  EXPECT_EQ(m->ShellCommands().size(), 3u);
}

TEST_F(GlossendLanguageTexts, ANumberTheLibraryLacksComesInEnglishAndOneNeitherHoldsIsEmpty) {
  EXPECT_EQ(GetFromLanguageText(Glossend(), "30", 401), "English");
  EXPECT_EQ(GetFromLanguageText(Glossend(), "30", 999999), "");
}

TEST_F(GlossendLanguageTexts, ACodeWithoutALibraryRunsNothing) {
  GetFromLanguageText(Glossend(), "30", 402);  // a server of another language registered before
  for (const char* code : {"??", "40", "", "\\..\\reszdl20", "20\" & x"}) {
    EXPECT_EQ(GetFromLanguageText(Glossend(), code, 402), "") << code;
    EXPECT_EQ(GetToLanguageText(Glossend(), code, 402), "") << code;
  }
  EXPECT_EQ(m->ShellCommands().size(), 1u);
}

TEST(GlossendLanguageTextsRefused, ARegistrationThatCannotStartGivesNoText) {
  // A program folder whose name holds a quote cuts the command short: the shell refuses it.
  testing_support::TemporaryFolder folder;
  auto options = testing_support::TestMachineOptions(folder.path());
  options.programFolder = options.drives["C:"] / "Odd\"Programs";
  std::filesystem::create_directories(options.programFolder / "lang");
  for (const char* library : {"reszdl20.dll", "reszdl30.dll"})
    std::filesystem::copy_file(std::filesystem::path(KELVANE_SOURCE_DIR) / "lang" / library,
                               options.programFolder / "lang" / library);
  platform::system::Machine machine(options);
  platform::resources::Install(machine);
  auto glossend = machine.StartProcess({.exeName = "Glossend"});
  // The English library was registered by an earlier program: a server made after the refused
  // registration would still answer, in English.
  ASSERT_TRUE(machine.classes().RegisterServer(machine.ProgramFolder() + "\\lang\\reszdl20.dll"));
  EXPECT_EQ(GetFromLanguageText(*glossend, "30", 402), "");
  EXPECT_EQ(machine.ShellCommands().size(), 1u) << "the refused command was tried";
}

}  // namespace
}  // namespace language::modGeneral
