// The program folder the build assembles: the language libraries, a Word base template that
// Word opens with its version, and the progress animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ooxml/word/DocxFiles.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordHost.h"
#include "tests/support/TestMachine.h"

namespace {

namespace fs = std::filesystem;

// Only names are compared: each entry of the source tree's lang folder needs an entry of the same
// name in the program folder's lang, whatever its contents.
TEST(ProgramFolder, HoldsTheLanguageLibrariesOfTheSourceTree) {
  for (const auto& entry : fs::directory_iterator(fs::path(KELVANE_SOURCE_DIR) / "lang"))
    EXPECT_TRUE(fs::exists(fs::path(KELVANE_PROGRAM_DIR) / "lang" / entry.path().filename()))
        << entry.path().filename();
}

TEST(ProgramFolder, TheWordBaseTemplateOpensWithItsVersion) {
  testing_support::TestMachine test;
  platform::system::Machine& machine = test.machine();
  const std::string name = "Qarn Related Word Template - Base.dot";
  // The template is copied onto the test machine's program folder, reached on the host through
  // HostPath, so that Word on that machine can open it by its machine path.
  fs::copy_file(fs::path(KELVANE_PROGRAM_DIR) / name,
                machine.files().HostPath(machine.ProgramFolder()) / name);
  // Word and its .docx/.dot file support are installed on the test machine before the application
  // object is created.
  platform::word::Install(machine);
  platform::ooxml::InstallWordFiles(machine);
  auto word = std::dynamic_pointer_cast<platform::word::Application>(
      machine.classes().CreateObject("Word.Application"));
  auto base = word->Documents()->Open(platform::system::JoinPath(machine.ProgramFolder(), name));
  const auto version = base->CustomDocumentProperties()->Item("Kelvane 5")->Value();
  // The "Kelvane 5" property must hold a 32-bit integer, since Get gives null for any other type,
  // and its value must be above zero.
  ASSERT_NE(version.Get<std::int32_t>(), nullptr);
  EXPECT_GT(*version.Get<std::int32_t>(), 0);
  // The base template is closed without saving, so the copy is left as it was.
  word->Quit(platform::word::wdDoNotSaveChanges);
}

}  // namespace

TEST(ProgramFolder, HoldsTheProgressAnimationAsAnAviFile) {
  std::ifstream file(fs::path(KELVANE_PROGRAM_DIR) / "Filecopy.avi", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The RIFF header is "RIFF", a four-byte size, then the form type "AVI " followed by the first
  // chunk id "LIST".
  ASSERT_GT(bytes.size(), 12u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "AVI LIST");
  // The RIFF size covers the rest of the file exactly.
  const auto size = static_cast<std::size_t>(static_cast<unsigned char>(bytes[4])) |
                    static_cast<std::size_t>(static_cast<unsigned char>(bytes[5])) << 8 |
                    static_cast<std::size_t>(static_cast<unsigned char>(bytes[6])) << 16 |
                    static_cast<std::size_t>(static_cast<unsigned char>(bytes[7])) << 24;
  // The size is little-endian and counts everything after its own 8 bytes, so a 1,000-byte file
  // stores 992.
  EXPECT_EQ(size + 8, bytes.size());
  // "idx1" is the AVI index chunk, looked for anywhere in the file.
  EXPECT_NE(bytes.find("idx1"), std::string::npos);
}
