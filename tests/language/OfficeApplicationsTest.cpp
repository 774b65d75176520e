// The switch refuses to start while Word or Excel runs, and names what runs.
#include "language/OfficeApplications.h"

#include "tests/language/GlossendFixture.h"

namespace language::modGeneral {
namespace {

using GlossendLanguageOffice = GlossendTest;

// Each case makes main windows with the class names the check looks for and expects one critical
// OK-only box only when something runs. The box lists Word before Excel, one per line. The windows
// are destroyed at the end, so the next case starts with neither running.
TEST_F(GlossendLanguageOffice, RunningWordAndExcelAreListedOneALine) {
  const struct {
    bool word, excel;
    const char* list;  // nullptr: no message
  } cases[] = {
      {false, false, nullptr},
      {true, false, "Word"},
      {false, true, "Excel"},
      {true, true, "Word\r\nExcel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "word " << c.word << ", excel " << c.excel);
    auto& windows = m->windows();
    // A handle of 0 stands for no window made and lets the clean-up skip Destroy.
    const long word = c.word ? windows.Create("OpusApp", "Word") : 0;
    const long excel = c.excel ? windows.Create("XLMAIN", "Excel") : 0;
    // The scripted user keeps every box shown so far, so each case compares with the count taken
    // just before its own call.
    const std::size_t boxesBefore = user.Boxes().size();
    // An answer is queued only when a box is expected.
    if (c.list) user.WillAnswer(platform::forms::vbOK);

    EXPECT_EQ(OfficeApplicationsRunning(Glossend()), c.list != nullptr);
    if (c.list) {
      ASSERT_EQ(user.Boxes().size(), boxesBefore + 1);
      const auto& box = user.Boxes().back();
      EXPECT_EQ(box.prompt, std::string("Close these applications first:\r\n\r\n") + c.list +
                                "\r\n\r\nThen click Convert again.");
      EXPECT_EQ(box.icon, platform::forms::vbCritical);
      EXPECT_EQ(box.buttonSet, platform::forms::vbOKOnly);
      EXPECT_EQ(box.title, "Language Switch");
    } else {
      EXPECT_EQ(user.Boxes().size(), boxesBefore);
    }
    if (word) windows.Destroy(word);
    if (excel) windows.Destroy(excel);
  }
}

}  // namespace
}  // namespace language::modGeneral
