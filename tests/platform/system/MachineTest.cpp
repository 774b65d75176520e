/*
 * Covers the machine layer through small checks. FileSystem maps drive paths onto host folders
 * through a drive table and raises numbered AutomationErrors for bad file operations. The class
 * registry is filled by a shell command, windows receive keystrokes, and GUIDs come out seeded. A
 * Process's end is decided by the holds placed on it. Most tests build a TestMachine, and some
 * call Reopen to check what a second program on the same home finds.
 */
#include "platform/system/Machine.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {
namespace fs = std::filesystem;

// Drive letters match in any case, since the table's "d:" serves "D:\\x". Forward slashes count as
// separators, and a path with no drive, rooted or relative, lands on C:.
TEST(FileSystem, WindowsPathsMapThroughTheDriveTable) {
  testing_support::TemporaryFolder root;
  FileSystem files({{"C:", root.path() / "c"}, {"d:", root.path() / "d"}});
  struct Case {
    const char* in;
    fs::path out;
  } cases[] = {
      {"C:\\Users\\me\\a.dot", root.path() / "c/Users/me/a.dot"},
      {"c:/Users/me", root.path() / "c/Users/me"},
      {"D:\\x", root.path() / "d/x"},
      {"\\Windows\\Temp", root.path() / "c/Windows/Temp"},
      {"C:\\a\\..\\..\\..\\b", root.path() / "c/b"},  // never above the drive
      {"relative\\file.txt", root.path() / "c/relative/file.txt"},
  };
  // In the climbing case, three ".." after one folder go past the drive's root yet end at c/b, so
  // extra parent steps stop at the root.
  for (const auto& c : cases) EXPECT_EQ(files.HostPath(c.in), c.out) << c.in;
  // The reverse mapping writes the drive in upper case even though the table gave "d:".
  EXPECT_EQ(files.WindowsPath(root.path() / "d/folder/f.xlt"), "D:\\folder\\f.xlt");
  // A drive missing from the table raises an error instead of falling back to another folder.
  EXPECT_THROW(files.HostPath("Q:\\x"), automation::AutomationError);

  // The trailing and leading backslashes collapse into one.
  EXPECT_EQ(JoinPath("C:\\a\\", "\\b.dot"), "C:\\a\\b.dot");
  EXPECT_EQ(FileNameOf("C:\\a\\b.dot"), "b.dot");
  EXPECT_EQ(FolderOf("C:\\a\\b.dot"), "C:\\a");
  EXPECT_TRUE(IsPlainFileName("Quote 2024.dot"));
  // Refused are empty, parent, either separator, a drive prefix and a control character.
  for (const char* bad : {"", "..", "a\\b", "a/b", "C:x", "a\nb"})
    EXPECT_FALSE(IsPlainFileName(bad));
  // A ? takes exactly one character and letter case is ignored. A pattern must cover the whole
  // name, so "*.dot" misses "a.dotx".
  EXPECT_TRUE(MatchesWildcard("reszdl??.DLL", "reszdl20.dll"));
  EXPECT_FALSE(MatchesWildcard("*.dot", "a.dotx"));
}

TEST(FileSystem, FilesAndTheirErrors) {
  testing_support::TestMachine m;
  FileSystem& files = m->files();
  const std::string docs = m->DocumentsFolder();
  files.WriteFile(JoinPath(docs, "a.txt"), "hello");
  // The test takes either spelling, so this does not require lookup in another letter case.
  EXPECT_TRUE(files.FileExists(JoinPath(docs, "A.TXT")) ||
              files.FileExists(JoinPath(docs, "a.txt")));
  files.CopyFile(JoinPath(docs, "a.txt"), JoinPath(docs, "b.txt"));
  EXPECT_EQ(files.ReadFile(JoinPath(docs, "b.txt")), "hello");
  // The pattern matches names in any case, and both files come back, a before b.
  EXPECT_EQ(files.ListFiles(docs, "*.TXT"), (std::vector<std::string>{"a.txt", "b.txt"}));
  files.DeleteFile(JoinPath(docs, "a.txt"));
  auto errorOf = [](auto&& f) {
    try {
      f();
    } catch (const automation::AutomationError& e) {
      return e.number();
    }
    return 0L;
  };
  // Deleting and reading the file already deleted give the same number.
  EXPECT_EQ(errorOf([&] { files.DeleteFile(JoinPath(docs, "a.txt")); }), 53);
  EXPECT_EQ(errorOf([&] { files.ReadFile(JoinPath(docs, "a.txt")); }), 53);
  // Copying into a folder that does not exist and creating a folder that already exists each give
  // their own number.
  EXPECT_EQ(errorOf([&] { files.CopyFile(JoinPath(docs, "b.txt"), "C:\\nowhere\\b.txt"); }), 76);
  EXPECT_EQ(errorOf([&] { files.CreateFolder(docs); }), 75);
  // The temp path ends with a backslash, while the templates folder does not.
  EXPECT_EQ(m->GetTempPathA(), "C:\\Users\\user\\Temp\\");
  EXPECT_EQ(m->UserTemplatesFolder(), "C:\\Users\\user\\Templates");
}

// An empty automation object, enough for a factory to return.
class Library : public automation::Object {};

TEST(Machine, ShellRegistersLibrariesAndRefusesTheRest) {
  testing_support::TestMachine m;
  std::vector<std::string> registered;
  // The registrar records each path the shell passes and registers one class with it.
  m->classes().AddServerRegistrar([&](const std::string& path) {
    registered.push_back(path);
    m->classes().Register({"reszdl20.Resources", "{11111111-0000-0000-0000-000000000000}", path});
    return true;
  });
  // The factory's * lets one factory serve any version of the name.
  m->classes().AddFactory("reszdl*.Resources", [](const automation::ClassRegistration&) {
    return std::make_shared<Library>();
  });
  // Accepted is a silent registration of one quoted path. The refused commands cover another
  // program, a missing /s, two paths and a chained command.
  m->Shell("regsvr32 /s \"C:\\Program Files\\Kelvane\\lang\\reszdl20.dll\"", 0);
  EXPECT_EQ(registered, std::vector<std::string>{"C:\\Program Files\\Kelvane\\lang\\reszdl20.dll"});
  for (const char* refused : {"cmd /c del x", "regsvr32 \"x.dll\"", "regsvr32 /s a.dll b.dll",
                              "regsvr32 /s \"x.dll\" & calc"})
    EXPECT_THROW(m->Shell(refused, 0), automation::AutomationError) << refused;
  // Five is the accepted command plus the four refused ones, so refused commands are recorded too.
  EXPECT_EQ(m->ShellCommands().size(), 5u);
  // The registration persists with the machine: another program on it can create the class.
  auto second = m.Reopen();
  second->classes().AddFactory("reszdl*.Resources", [](const automation::ClassRegistration&) {
    return std::make_shared<Library>();
  });
  EXPECT_TRUE(second->classes().CreateObject("reszdl20.Resources"));
}

TEST(Machine, WindowsKeystrokesAndGuids) {
  testing_support::TestMachine m;
  const long word = m->windows().Create("OpusApp", "Document1 - Word");
  std::string received;
  m->windows().Find(word)->keyHandler = [&](const std::string& keys) { received += keys; };
  m->windows().SetActive(word);
  // The keys reach the active window's handler exactly as sent.
  m->windows().SendKeys("%{F11}");
  EXPECT_EQ(received, "%{F11}");
  // Window classes are found in any letter case, and 0 means no such window.
  EXPECT_EQ(m->windows().FindWindowA("opusapp"), word);
  EXPECT_EQ(m->windows().FindWindowA("XLMAIN"), 0);
  EXPECT_TRUE(m->windows().SetWindowPos(word, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_TRUE(m->windows().Find(word)->topmost);
  // An unknown handle makes SetWindowPos return false.
  EXPECT_FALSE(m->windows().SetWindowPos(12345, HWND_TOPMOST, 0, 0, 0, 0, 3));

  const std::string a = m->guids().CoCreateGuid();
  // 38 characters is a braced GUID: 32 hex digits, 4 hyphens and 2 braces.
  EXPECT_EQ(a.size(), 38u);
  // A reopened machine's first GUID repeats the first one, while the next call on the same machine
  // gives a new one.
  EXPECT_EQ(a, m.Reopen()->guids().CoCreateGuid()) << "seeded in tests";
  EXPECT_NE(a, m->guids().CoCreateGuid());
}

// State<Counter>() keeps one instance per process, so the value set is still there on the next
// call. Its constructor takes the Process.
struct Counter {
  explicit Counter(Process&) {}
  int value = 0;
};

TEST(Process, LifetimeAndEnd) {
  testing_support::TestMachine m;
  auto process = m->StartProcess({.exeName = "Marrowby"});
  EXPECT_EQ(process->app().path, "C:\\Program Files\\Kelvane");
  std::vector<EndKind> ends;
  process->OnEnd([&](EndKind kind) { ends.push_back(kind); });
  bool formLoaded = true;
  // The process cannot end idle while this hold returns true.
  process->AddLifetimeHold([&] { return formLoaded; });
  process->State<Counter>().value = 3;
  EXPECT_EQ(process->State<Counter>().value, 3);
  {
    // While this object lives, RunningProcess finds the process by its name in another case.
    ClientObjectLifetime object(process);
    EXPECT_EQ(m->RunningProcess("marrowby"), process);
  }
  EXPECT_FALSE(process->ended()) << "a loaded form keeps it";
  formLoaded = false;
  // The object is gone and the hold now returns false, so EndIfIdle ends the process and reports
  // Idle once.
  process->EndIfIdle();
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(ends, std::vector<EndKind>{EndKind::Idle});
  EXPECT_EQ(m->RunningProcess("Marrowby"), nullptr);

  auto other = m->StartProcess({.exeName = "Papermint"});
  bool after = false;
  // Calling End inside the callback stops the rest of it from running, and RunAtBoundary returns
  // false.
  EXPECT_FALSE(other->RunAtBoundary([&] {
    other->End();
    after = true;
  }));
  EXPECT_FALSE(after);
  EXPECT_TRUE(other->ended());
}

}  // namespace
}  // namespace platform::system
