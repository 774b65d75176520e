// The package writer writes zip64 records where a value does not fit its field, and only there:
// an archive within the fields' reach comes out as it always did.
#include <gtest/gtest.h>

#include <string>

#include "ZipFixture.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/ZipWriter.h"
#include "platform/system/FileSystem.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml {
namespace {

bool HasZip64EndRecords(std::string_view zip) {
  return zip.find("PK\x06\x06") != std::string_view::npos &&
         zip.find("PK\x06\x07") != std::string_view::npos;
}

TEST(LimitHoldsZip, APackageWithinReachHasNoZip64Records) {
  Package package =
      Package::FromBytes(ooxml_testing::BuildZip(ooxml_testing::ForeignDocumentEntries()));
  package.WritePart("word/media/more.bin", std::string(100000, 'x'), "application/octet-stream");
  const std::string zip = package.Save();
  EXPECT_FALSE(HasZip64EndRecords(zip));
  // Every header as a 2.0 reader takes it: version 20 and no extra field.
  for (std::size_t at = zip.find("PK\x03\x04"); at != std::string::npos;
       at = zip.find("PK\x03\x04", at + 1)) {
    EXPECT_EQ(zip.substr(at + 4, 2), std::string("\x14\x00", 2)) << at;
    EXPECT_EQ(zip.substr(at + 28, 2), std::string("\x00\x00", 2)) << at;
  }
  for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
       at = zip.find("PK\x01\x02", at + 1)) {
    EXPECT_EQ(zip.substr(at + 4, 4), std::string("\x14\x00\x14\x00", 4)) << at;
    EXPECT_EQ(zip.substr(at + 30, 2), std::string("\x00\x00", 2)) << at;
  }
}

// An entry count the end record's 16-bit field cannot give (0xFFFF is its mark) goes to the zip64
// end record, which another reader follows.
TEST(LimitHoldsZip, AnEntryCountPastItsFieldGoesToTheZip64EndRecord) {
  testing_support::TestMachine machine;
  for (const std::size_t count : {std::size_t{0xFFFE}, std::size_t{0xFFFF}}) {
    SCOPED_TRACE(count);
    Compressor compressor;
    ZipWriter writer(compressor);
    for (std::size_t i = 0; i < count; ++i) writer.Add("p/" + std::to_string(i), "x");
    const std::string zip = writer.Finish();
    EXPECT_EQ(HasZip64EndRecords(zip), count >= 0xFFFF);
    const auto entries = ooxml_testing::ReadStoredEntries(zip);
    ASSERT_EQ(entries.size(), count);
    EXPECT_EQ(entries.back().name, "p/" + std::to_string(count - 1));

    const std::string path = system::JoinPath(machine->DocumentsFolder(), "Many.zip");
    machine->files().WriteFile(path, zip);
    const std::string host = machine->files().HostPath(path).string();
    EXPECT_EQ(testing_support::CommandOutput(
                  testing_support::Python() +
                  " -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                  "print(len(z.namelist()), z.testzip())\" '" +
                  host + "' 2>&1"),
              std::to_string(count) + " None\n");
  }
}

}  // namespace
}  // namespace platform::ooxml
