// The Excel base template the build puts into the program folder: a template whose new workbooks
// carry "UseFromExcel" and "UseFromQarn", so that designing can start at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/excel/Excel.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml::excel {
namespace {

namespace fs = std::filesystem;

TEST(BaseTemplate, MakesWorkbooksWithTheUsageProperties) {
  testing_support::TestMachine test;
  system::Machine& machine = test.machine();
  const std::string name = "Qarn Related Excel Template - Base.xlt";
  const fs::path built = fs::path(KELVANE_PROGRAM_DIR) / name;
  ASSERT_TRUE(fs::exists(built));
  // The built template is copied into the test machine's program folder through its host path, so
  // the package layer and Excel open it by the machine's own path.
  fs::copy_file(built, machine.files().HostPath(machine.ProgramFolder()) / name);
  const std::string path = system::JoinPath(machine.ProgramFolder(), name);
  // The workbook part must carry the template content type, not a plain workbook's.
  EXPECT_EQ(Package::Open(machine.files(), path).ContentTypeOf("xl/workbook.xml"),
            "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");

  // Workbook file support is installed before Excel is created by its ProgId.
  InstallWorkbookFiles(machine);
  auto excel = std::dynamic_pointer_cast<platform::excel::Application>(
      machine.classes().CreateObject(platform::excel::kExcelProgId));
  auto made = excel->Workbooks()->Add(automation::Variant(path));
  // A workbook added from a template takes the template's name without its extension plus a count,
  // so "...Base.xlt" gives "...Base1".
  EXPECT_EQ(made->Name(), "Qarn Related Excel Template - Base1");
  for (const char* property : {"UseFromExcel", "UseFromQarn"}) {
    // Each usage property must exist as a boolean holding false.
    auto found = made->CustomDocumentProperties()->Item(property);
    EXPECT_EQ(found->Type(), office::msoPropertyTypeBoolean) << property;
    EXPECT_FALSE(found->Value().AsBool()) << property;
  }
  excel->Quit();
}

}  // namespace
}  // namespace platform::ooxml::excel
