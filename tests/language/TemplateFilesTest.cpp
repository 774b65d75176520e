// The folders of the files the switch renames in, and the checks on each file.
#include "language/TemplateFiles.h"

#include <filesystem>

#include "language/GlossendState.h"
#include "language/TemplateFolders.h"
#include "platform/system/FileAttributes.h"
#include "platform/word/WordHost.h"
#include "tests/language/GlossendFixture.h"

namespace language::modGeneral {
namespace {

namespace fs = std::filesystem;
using GlossendLanguageFiles = GlossendTest;

// A missing file makes the check return false after one box that names its full path under the
// switch's title. Once the folder and file are written, the same path passes, and no second box is
// added, so the count stays at one.
TEST_F(GlossendLanguageFiles, AMissingFileIsNamedInItsMessage) {
  const std::string path = "C:\\Templates\\New Qarn Template.dot";
  user.WillAnswer(platform::forms::vbOK);
  EXPECT_FALSE(TemplateFileExists(Glossend(), path));
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, "The file " + path + " cannot be found.");
  EXPECT_EQ(user.Boxes()[0].title, "Language Switch");

  m->files().CreateFolders("C:\\Templates");
  m->files().WriteFile(path, "template");
  EXPECT_TRUE(TemplateFileExists(Glossend(), path));
  EXPECT_EQ(user.Boxes().size(), 1u);
}

// SetAttr maps the read-only attribute onto the host file's owner-write bit. Read-only clears the
// bit, and the check returns true after its box. Normal sets the bit again, and the check returns
// false with no new box. Setting a file's attribute leaves the program folder reported as a plain
// directory.
TEST_F(GlossendLanguageFiles, TheReadOnlyAttributeIsTheOwnersWritePermission) {
  const std::string path = ProgramFile("Qarn Base.xls");
  m->files().WriteFile(path, "workbook");
  // Reads the permission bits of the real host file behind the path, not the attribute the
  // platform layer reports.
  const auto ownerMayWrite = [&] {
    return (fs::status(Host(path)).permissions() & fs::perms::owner_write) != fs::perms::none;
  };

  platform::system::SetAttr(m->files(), path, platform::system::vbReadOnly);
  EXPECT_FALSE(ownerMayWrite());
  user.WillAnswer(platform::forms::vbOK, "The file is read-only.");
  EXPECT_TRUE(TemplateFileReadOnly(Glossend(), path));

  platform::system::SetAttr(m->files(), path, platform::system::vbNormal);
  EXPECT_TRUE(ownerMayWrite());
  EXPECT_FALSE(TemplateFileReadOnly(Glossend(), path));
  EXPECT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(platform::system::GetAttr(m->files(), m->ProgramFolder()),
            platform::system::vbDirectory);
}

// With Word installed, both Word folders come from the Word instance the call starts. That
// instance is quit before the call returns, so no window of its class is left.
TEST_F(GlossendLanguageFiles, WordTellsItsFoldersAndQuits) {
  platform::word::Install(m.machine());
  DetermineTemplateFolders(Glossend(), "WD");
  const auto& state = Glossend().State<GlossendState>();
  EXPECT_EQ(state.WordStartupFolder, "C:\\Users\\user\\Templates\\Startup\\");
  EXPECT_EQ(state.WordUserTemplatesFolder, "C:\\Users\\user\\Templates\\");
  EXPECT_EQ(state.ProgramFolder, "C:\\Program Files\\Kelvane\\");
  EXPECT_EQ(m->windows().FindWindowA("OpusApp"), 0) << "the Word started was quit";
}

// Without Word, the two Word folders stay empty and only the program folder is filled.
TEST_F(GlossendLanguageFiles, WithoutWordTheWordFoldersStayEmpty) {
  DetermineTemplateFolders(Glossend(), "WD");
  const auto& state = Glossend().State<GlossendState>();
  EXPECT_EQ(state.WordStartupFolder, "");
  EXPECT_EQ(state.WordUserTemplatesFolder, "");
  EXPECT_EQ(state.ProgramFolder, "C:\\Program Files\\Kelvane\\");
}

}  // namespace
}  // namespace language::modGeneral
