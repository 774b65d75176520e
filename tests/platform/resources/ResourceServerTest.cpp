/*
 * Tests plain-text language libraries and the resource server that answers GetMarrowby calls by
 * number. A library's lines are parsed into texts keyed by method and number, and its language
 * code comes from its file name. Registering a library with regsvr32 makes both reszdl progIds
 * answer from the library registered last. A library loaded by its path must hold texts, and any
 * it lacks come from English. A local-id object reports the user's language code. Each test builds
 * its own TestMachine.
 */
#include "platform/resources/ResourceServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/resources/LanguageLibrary.h"
#include "tests/support/TestMachine.h"

namespace platform::resources {
namespace {

using automation::Variant;

TEST(LanguageLibrary, ParsesLinesWithEscapes) {
  const auto library = LanguageLibrary::Parse(
      "# English\n"
      "GetMarrowby 135 Insert Qarn Fields\r\n"
      "GetMarrowby 144 Line one\\nline two\\t\\\\\n"
      "GetPrestow 1 &File\n"
      "GetMarrowby 7\n"
      "GetMarrowby x broken\n"
      "\n");
  EXPECT_EQ(library.Text("GetMarrowby", 135), "Insert Qarn Fields");
  EXPECT_EQ(library.Text("GetMarrowby", 144), "Line one\nline two\t\\");
  EXPECT_EQ(library.Text("GetPrestow", 1), "&File");
  // A line with a number but no text still counts as an entry, with empty text.
  EXPECT_TRUE(library.Has("GetMarrowby", 7));
  EXPECT_EQ(library.Text("GetMarrowby", 7), "");
  EXPECT_EQ(library.Text("GetKnobwork", 135), "");
  // Four entries are counted: 135, 144, 1 and 7. The comment, "x broken" and the blank line add
  // nothing.
  EXPECT_EQ(library.Size(), 4u);
}

TEST(LanguageLibrary, LanguageCodesAreTwoLettersOrDigits) {
  // The code is the two characters between "reszdl" and ".dll", whatever the case. One or three
  // characters, dots or another prefix give "".
  EXPECT_EQ(LanguageCodeOfLibrary("reszdl20.dll"), "20");
  EXPECT_EQ(LanguageCodeOfLibrary("RESZDL3a.DLL"), "3a");
  for (const char* bad : {"reszdl2.dll", "reszdl200.dll", "reszdl..dll", "other20.dll"})
    EXPECT_EQ(LanguageCodeOfLibrary(bad), "") << bad;
  EXPECT_FALSE(IsValidLanguageCode("2\""));
}

// Creates the server by progId and calls GetMarrowby with the number as a 32-bit Variant.
std::string Ask(system::Machine& m, const std::string& progId, long number) {
  auto server = m.classes().CreateObject(progId);
  std::vector<Variant> args{Variant(static_cast<std::int32_t>(number))};
  return automation::CallByName(server, "GetMarrowby", automation::CallKind::Method, args)
      .AsString();
}

TEST(ResourceServer, AnswersFromTheLibraryRegisteredLast) {
  testing_support::TestMachine m;
  Install(m.machine());
  const std::string lang = system::JoinPath(m->ProgramFolder(), "lang");
  m->files().CreateFolders(lang);
  m->files().WriteFile(system::JoinPath(lang, "reszdl20.dll"), "GetMarrowby 1 Yes\n");
  m->files().WriteFile(system::JoinPath(lang, "reszdl30.dll"), "GetMarrowby 1 Ja\n");

  // Before any library is registered, creating the class throws instead of returning an empty
  // server.
  EXPECT_THROW(m->classes().CreateObject("reszdl20.Resources"), automation::AutomationError)
      << "nothing registered yet";
  m->Shell("regsvr32 /s \"" + system::JoinPath(lang, "reszdl20.dll") + "\"");
  EXPECT_EQ(Ask(m.machine(), "reszdl20.Resources", 1), "Yes");
  m->Shell("regsvr32 /s \"" + system::JoinPath(lang, "reszdl30.dll") + "\"");
  // Once reszdl30 is registered, even reszdl20.Resources answers "Ja", from the library registered
  // last.
  EXPECT_EQ(Ask(m.machine(), "reszdl20.Resources", 1), "Ja");
  EXPECT_EQ(Ask(m.machine(), "reszdl30.Resources", 1), "Ja");
  // A missing library changes nothing.
  m->Shell("regsvr32 /s \"" + system::JoinPath(lang, "reszdl40.dll") + "\"");
  EXPECT_EQ(Ask(m.machine(), "reszdl20.Resources", 1), "Ja");
  // A number that no library holds gives an empty string.
  EXPECT_EQ(Ask(m.machine(), "reszdl20.Resources", 99), "");
}

// A library loaded by its path: refused when it is not there (53) or holds no text (48), as a
// damaged library fails to load; one holding some texts answers them, and English the rest.
TEST(EveryReaderOpensLibraries, ALibraryLoadedByItsPathMustHoldTexts) {
  testing_support::TestMachine m;
  const std::string lang = system::JoinPath(m->ProgramFolder(), "lang");
  const std::string dutch = system::JoinPath(lang, "reszdl30.dll");
  m->files().CreateFolders(lang);
  m->files().WriteFile(system::JoinPath(lang, "reszdl20.dll"),
                       "GetMarrowby 1 Yes\nGetMarrowby 2 No\n");
  const struct {
    const char* name;
    const char* contents;  // nullptr: missing
    long error;            // 0: loaded
  } cases[] = {
      {"missing", nullptr, 53},
      {"empty", "", 48},
      {"damaged", "\x7f\xfe\xff\n\x01\x02\xc3\n# GetMarrowby 1 Ja\n", 48},
      {"cut short", "GetMarrowby 1 Ja\nGetMarr", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes or deletes the Dutch file, so that it starts from the state it names even
    // though all cases share one machine.
    if (c.contents)
      m->files().WriteFile(dutch, c.contents);
    else if (m->files().FileExists(dutch))
      m->files().DeleteFile(dutch);
    try {
      const auto server = LoadServerOf(m.machine(), dutch);
      EXPECT_EQ(c.error, 0);
      // 1 comes from the Dutch library. 2 falls back to English "No", because the cut-short file
      // holds only the complete line "GetMarrowby 1 Ja".
      for (const auto& [number, text] :
           {std::pair{std::int32_t{1}, "Ja"}, std::pair{std::int32_t{2}, "No"}}) {
        std::vector<Variant> args{Variant(number)};
        EXPECT_EQ(automation::CallByName(server, "GetMarrowby", automation::CallKind::Method, args)
                      .AsString(),
                  text);
      }
    } catch (const automation::AutomationError& e) {
      // A case expected to load has error 0, so a throw there fails this check.
      EXPECT_EQ(e.number(), c.error);
    }
  }
}

TEST(ResourceServer, LocalIdGivesTheUserLanguage) {
  testing_support::TestMachine m;
  Install(m.machine());
  auto localId = m->classes().CreateObject(std::string(kLocalIdClsid));
  std::vector<Variant> none;
  // Dispatch id 1 returns "20" after Install, then follows SetUserLanguageCode to "30".
  EXPECT_EQ(localId->InvokeId(1, none).AsString(), "20");
  SetUserLanguageCode(m.machine(), "30");
  EXPECT_EQ(localId->InvokeId(1, none).AsString(), "30");
}

}  // namespace
}  // namespace platform::resources
