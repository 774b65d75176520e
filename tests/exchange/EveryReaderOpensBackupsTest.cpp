// A retrieve's backups are named as Excel counts a name's length: cut to 31 UTF-16 units at a
// whole character, so that the saved workbook opens in every reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/exchange/RetrieveFixture.h"
#include "tests/support/CommandOutput.h"

namespace exchange {
namespace {

class EveryReaderOpensBackups : public RetrieveFixture {
 protected:
  EveryReaderOpensBackups() { platform::ooxml::excel::InstallWorkbookFiles(machine()); }

  // The sheets' titles as openpyxl reads the saved file; empty when openpyxl is not installed.
  std::string TitlesAsOpenpyxlReadsThem(platform::excel::Workbook& book) {
    const std::string python = testing_support::PythonWithOpenpyxl();
    if (python.empty()) return {};
    const std::string folder = machine().DocumentsFolder();
    machine().files().CreateFolders(folder);
    const std::string path = platform::system::JoinPath(folder, "Retrieved.xlsx");
    book.SaveAs(path);
    return testing_support::CommandOutput(
        "PYTHONIOENCODING=utf-8 " + python +
        " -c \"import openpyxl, sys\nfor s in openpyxl.load_workbook(sys.argv[1]).worksheets: "
        "print(s.title)\" '" +
        machine().files().HostPath(path).string() + "' 2>&1");
  }
};

// Sheets whose backups' names are cut where a letter of two, three or four bytes stands (an
// emoji: two units), and one whose cut name is taken, so that a number ends it: the retrieved
// workbook saved, openpyxl reads every sheet's name as Excel shows it.
TEST_F(EveryReaderOpensBackups, AreSavedAsEveryReaderReadsThem) {
  const std::vector<std::string> sheets = {
      "\xC3\x9C"
      "bersicht M\xC3\xA4rz",
      "\xC3\x9C"
      "bersicht M\xC3\xA4ry",
      "Kosten in \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "Quarterly fi\xF0\x9F\x98\x80",
      "Quarterly f\xF0\x9F\x98\x80"
      "x"};
  const std::vector<std::string> backups = {
      "Qarn Duplicate of \xC3\x9C"
      "bersicht M\xC3\xA4r",
      "Qarn Duplicate of \xC3\x9C"
      "bersicht M\xC3\xA4"
      "2",
      "Qarn Duplicate of Kosten in \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
      "Qarn Duplicate of Quarterly fi", "Qarn Duplicate of Quarterly f\xF0\x9F\x98\x80"};
  auto book = Book(sheets);
  Retrieve(book);
  const std::string read = TitlesAsOpenpyxlReadsThem(*book);
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  std::string titles;
  for (const auto& sheet : sheets) titles += sheet + "\n";
  for (const auto& backup : backups) titles += backup + "\n";
  EXPECT_EQ(read, titles);
}

}  // namespace
}  // namespace exchange
