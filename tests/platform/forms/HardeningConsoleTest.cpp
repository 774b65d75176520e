#include "platform/forms/ConsoleText.h"

#include <gtest/gtest.h>

namespace platform::forms {
namespace {

TEST(HardeningConsole, ControlCharactersArePrintedAsEscapes) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Line one\r\rLine two", "Line one\n\nLine two"},
      {"a\r\nb\nc\td", "a\nb\nc\td"},
      {"red \x1b[31mtext\x1b[0m", "red \\x1B[31mtext\\x1B[0m"},
      {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
      {"del\x7f", "del\\x7F"},
      {"csi \xc2\x9b"
       "2J",
       "csi \\u009B2J"},
      {"caf\xc3\xa9 \xc2\xa0ok", "caf\xc3\xa9 \xc2\xa0ok"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConsoleText(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace platform::forms
