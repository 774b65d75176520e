// Every document a Papermint run could not keep is told with the reason its save was refused, as
// Word's box says it, and the folder holds nothing of it; a file far too large for an owner file
// at a document's owner file name costs the run nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/desktop/PapermintRun.h"
#include "platform/system/ExitStatus.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FilesInUse.h"
#include "tests/apps/papermint/PapermintDesk.h"
#include "tests/platform/ooxml/WrongChecksum.h"
#include "tests/support/PeakMemory.h"

namespace papermint {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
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

// A gigabyte at the owner file's name of the run's first document (a hole: no disk used), its head
// naming a live process: no owner file is that large, so it is a stale or a foreign one, read by
// its head alone and taken over as one naming no process.
TEST_F(ToldReasonsPapermint, AnOwnerFileFarLargerThanAnyIsStaleAndReadByItsHead) {
  WriteTemplate();
  machine().files().CreateFolders(kOut);
  const fs::path owner =
      machine().files().HostPath(kOut) /
      platform::system::OwnerFileName("Document1.docx", platform::system::OwnerFileStyle::Word);
  std::ofstream(owner) << "another\n" << ::getppid() << " 1\n";
  fs::resize_file(owner, std::uintmax_t{1} << 30);

  const long before = testing_support::PeakMegabytes();
  const auto outcome = Run();
  EXPECT_LT(testing_support::PeakMegabytes() - before, 100);
  EXPECT_THAT(outcome.saved, ElementsAre("C:\\Out\\Document1.docx", "C:\\Out\\Document2.docx",
                                         "C:\\Out\\Document3.docx", "C:\\Out\\Document4.docx"));
  EXPECT_FALSE(fs::exists(owner));
}

}  // namespace
}  // namespace papermint
