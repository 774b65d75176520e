// Language codes and names map both ways, in table order, codes with their letter case.
#include "language/LanguageTable.h"

#include "tests/language/GlossendFixture.h"

namespace language::modGeneral {
namespace {

using GlossendLanguageTable = GlossendTest;

// Lookups compare letter case exactly, so "P0" and "p1" have no name. A code that is not in the
// table, such as "" or "2", also gives an empty name.
TEST_F(GlossendLanguageTable, CodesGiveTheirNamesWithLetterCaseCounting) {
  const struct {
    const char* code;
    const char* name;
  } cases[] = {
      {"p0", "Portuguese"},
      {"P1", "Portuguese (Brazil)"},
      {"10", "German"},
      {"n0", "Hungarian"},
      {"P0", ""},
      {"p1", ""},
      {"", ""},
      {"2", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageNameFromCode(Glossend(), c.code), c.name) << c.code;
    // The reverse lookup is checked only for real names: an empty name is the not-found answer and
    // cannot lead back to a code.
    if (*c.name) {
      EXPECT_EQ(LanguageCodeFromName(Glossend(), c.name), c.code) << c.name;
    }
  }
  EXPECT_EQ(LanguageCodeFromName(Glossend(), "portuguese"), "") << "names compare exactly";
  EXPECT_EQ(LanguageCodeFromName(Glossend(), ""), "") << "every name text is there";
}

// After the English library is replaced, text 400 is missing and two numbers share one text, which
// shows how the table is walked.
TEST_F(GlossendLanguageTable, ANameTwoLanguagesShareGivesTheEarlierCode) {
  // 403 ("j0") and 411 ("P1") read alike; 400 ("10") has no text, 401 ("20") does.
  WriteEnglishLibrary(
      "GetPrestow 401 English\nGetPrestow 411 Shared\nGetPrestow 403 Shared\n"
      "GetPrestow 402 Dutch\n");
  // "Shared" is the text of 411 on the library's first line, yet "j0" comes back, so the search
  // follows the table's order and not the order of the lines in the library.
  EXPECT_EQ(LanguageCodeFromName(Glossend(), "Shared"), "j0");
  // Text 400 is not written, so code "10" reads as "" and is the first language to match an empty
  // name.
  EXPECT_EQ(LanguageCodeFromName(Glossend(), ""), "10") << "the first language without a name";
  EXPECT_EQ(LanguageCodeFromName(Glossend(), "Dutch"), "30");
}

// A code counts only if it is a plain language code whose library file is present. "2" is too
// short, and a code holding a path is refused even where the path would reach a real library.
TEST_F(GlossendLanguageTable, OnlyAPlainCodeWithItsLibraryInstalledHasOne) {
  const struct {
    const char* code;
    bool exists;
  } cases[] = {{"20", true},
               {"30", true},
               {"40", false},
               {"??", false},
               {"", false},
               {"2", false},
               {"\\..\\reszdl20", false}};  // would name lang\reszdl20.dll
  for (const auto& c : cases) EXPECT_EQ(LanguageDllExists(Glossend(), c.code), c.exists) << c.code;
}

}  // namespace
}  // namespace language::modGeneral
