// Every document a Papermint run could not keep is told with the reason its save was refused, as
// Word's box says it, and the folder holds nothing of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/desktop/PapermintRun.h"
#include "platform/system/ExitStatus.h"
#include "platform/system/FileSystem.h"
#include "tests/apps/papermint/PapermintDesk.h"
#include "tests/platform/ooxml/WrongChecksum.h"

namespace papermint {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using ToldReasonsPapermint = PapermintProgramTest;

TEST_F(ToldReasonsPapermint, ADocumentNotKeptIsToldWithThePartAndWhyItsSaveWasRefused) {
  WriteTemplate();
  // A part the template keeps unread, damaged: its stored checksum is wrong, its XML broken.
  machine().files().WriteFile(
      kTemplate, ooxml_testing::BuildZip(ooxml_testing::WithWrongChecksum(
                     ooxml_testing::UnpackedEntries(machine().files().ReadFile(kTemplate)),
                     "customXml/item1.xml", "<a><b></a></b>")));

  const auto outcome = Run();
  std::ostringstream err;
  EXPECT_EQ(platform::system::TellRunEnd(err, "papermint", desktop::EndOf(outcome), ""),
            platform::system::kExitNotDone);
  // One line, the reason once for the four documents its save refused.
  const std::string line = err.str();
  EXPECT_THAT(line, StartsWith("papermint: the documents Document1.docx, Document2.docx, "
                               "Document3.docx and Document4.docx could not be kept: "));
  const std::string why =
      "customXml/item1.xml is damaged: its stored checksum is wrong and its data cannot be read "
      "as XML (";
  EXPECT_THAT(line, HasSubstr(why));
  EXPECT_EQ(line.find(why), line.rfind(why));
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_TRUE(outcome.saved.empty());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(machine().files().HostPath(kOut)))
    left.push_back(entry.path().filename().string());
  EXPECT_THAT(left, ::testing::IsEmpty()) << "nothing kept half, no owner file left";
}

}  // namespace
}  // namespace papermint
