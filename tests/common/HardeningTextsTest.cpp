// Texts a partial translation lacks come in English; the English library holds every text the code
// asks for; an empty marker matches nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "common/FieldMarkers.h"
#include "common/TextLoader.h"
#include "common/TextNumbers.h"
#include "platform/resources/LanguageLibrary.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/TestMachine.h"

namespace common {
namespace {
namespace fs = std::filesystem;

std::string ReadSource(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HardeningTexts, AnyNumberThePartialLibraryLacksComesInEnglish) {
  testing_support::TestMachine m;
  platform::resources::Install(m.machine());
  m.InstallLanguageLibraries();
  platform::resources::SetUserLanguageCode(m.machine(), "30");
  auto process = m->StartProcess({.exeName = "Marrowby"});
  EXPECT_EQ(GetResourceString(*process, 135), "Qarn-velden invoegen") << "the translation first";
  EXPECT_EQ(GetResourceString(*process, 213), "[Write]");
  EXPECT_EQ(GetResourceString(*process, 214), "[Group by]");
  EXPECT_EQ(GetResourceString(*process, 999999), "") << "a number no library holds";
}

TEST(HardeningTexts, TheEnglishLibraryHoldsEveryTextTheCodeAsksFor) {
  const auto english = platform::resources::LanguageLibrary::Parse(
      ReadSource(fs::path(KELVANE_SOURCE_DIR) / "lang" / "reszdl20.dll"));
  std::set<long> inUse;
  for (const auto& texts : kTextsInUse) {
    for (long number : texts.numbers) {
      inUse.insert(number);
      EXPECT_FALSE(english.Text(texts.group, number).empty()) << texts.group << " " << number;
    }
  }
  // The table stays complete: the numbers the sources name as texts (a constant kText..., a
  // literal handed to the text loader or to a dialog's text(...) helper) are all in it.
  const std::regex named(R"(constexpr long kText\w* = (\d+);)");
  const std::regex literal(R"((?:GetResourceString\([^,()]+(?:\(\))?,|\b[Tt]ext\()\s*(\d+)\))");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(KELVANE_SOURCE_DIR) / "src")) {
    const std::string path = entry.path().generic_string();
    if (path.find("/src/platform/") != std::string::npos ||
        path.find("/src/erpsim/") != std::string::npos || !entry.is_regular_file())
      continue;
    const std::string source = ReadSource(entry.path());
    for (const auto* pattern : {&named, &literal}) {
      for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it)
        EXPECT_TRUE(inUse.contains(std::stol((*it)[1]))) << path << ": " << (*it)[0];
    }
  }
}

TEST(HardeningTexts, AnEmptyMarkerMatchesNothing) {
  EXPECT_TRUE(HasMarker("[Write][Group by]", "[Write]"));
  EXPECT_FALSE(HasMarker("[Write]", "[Group by]"));
  EXPECT_FALSE(HasMarker("[Write][Group by]", ""));
  EXPECT_FALSE(HasMarker("", ""));
}

}  // namespace
}  // namespace common
