// Saves that two writers, a planted link or a killed process cannot break.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSave.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {
namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A save's contents that say who wrote them and are only right when complete.
std::string Version(char writer, int round) {
  return std::string(200000, writer) + std::to_string(round);
}

bool IsCompleteVersion(const std::string& contents, const std::string& writers) {
  if (contents.size() < 200001) return false;
  const char writer = contents.front();
  return writers.find(writer) != std::string::npos &&
         contents.find_first_not_of(writer) == 200000 &&
         contents.substr(200000).find_first_not_of("0123456789") == std::string::npos;
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HardeningSave, TwoThreadsSavingOneFileLeaveOneCompleteFile) {
  testing_support::TemporaryFolder folder;
  const fs::path target = folder.path() / "Quote.dot";
  auto writer = [&](char who, int& failures) {
    for (int round = 0; round < 40; ++round) {
      try {
        SaveFile(target, Version(who, round));
      } catch (const automation::AutomationError&) {
        ++failures;
      }
    }
  };
  int failuresA = 0, failuresB = 0;
  std::thread a(writer, 'a', std::ref(failuresA)), b(writer, 'b', std::ref(failuresB));
  a.join();
  b.join();
  EXPECT_EQ(failuresA + failuresB, 0);
  EXPECT_TRUE(IsCompleteVersion(Contents(target), "ab"));
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"Quote.dot"}) << "nothing left over";
}

TEST(HardeningSave, TwoProcessesSavingOneFileLeaveOneCompleteFile) {
  testing_support::TemporaryFolder folder;
  const fs::path target = folder.path() / "Quote.xlt";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  const char who = child == 0 ? 'c' : 'p';
  int failures = 0;
  for (int round = 0; round < 40; ++round) {
    try {
      SaveFile(target, Version(who, round));
    } catch (const automation::AutomationError&) {
      ++failures;
    }
  }
  if (child == 0) ::_exit(failures == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's saves failed";
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(IsCompleteVersion(Contents(target), "cp"));
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"Quote.xlt"});
}

TEST(HardeningSave, PlantedLinksAreNeverWrittenThrough) {
  testing_support::TemporaryFolder folder;
  const fs::path victim = folder.path() / "victim.txt";
  std::ofstream(victim) << "precious";
  const fs::path saves = folder.path() / "saves";
  fs::create_directories(saves);
  const fs::path target = saves / "Report.dot";
  // A link at the target, and links at the fixed name of earlier versions.
  fs::create_symlink(victim, target);
  fs::create_symlink(victim, saves / "Report.dot.kelvane-tmp");
  SaveFile(target, "new template");
  EXPECT_EQ(Contents(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(target)) << "the link is replaced, not followed";
  EXPECT_EQ(Contents(target), "new template");
  // The temporary name is fresh each time; even so a link planted at a name of ours is skipped.
  for (int round = 0; round < 20; ++round) SaveFile(target, "again " + std::to_string(round));
  EXPECT_EQ(Contents(victim), "precious");
  EXPECT_EQ(Contents(target), "again 19");
}

TEST(HardeningSave, AKilledSavesLeftoversGoWhenOlderThanAMinute) {
  testing_support::TestMachine m;
  const fs::path templates = m->home() / "Templates";
  const std::string old = ".kelvane-save-00000000deadbeef";
  const std::string young = ".kelvane-save-0123456789abcdef";
  const std::string earlier = "Order.dot.kelvane-tmp";
  const std::string notOurs = "Quote.dot.kelvane-save-backup";
  for (const auto& name : {old, young, earlier, notOurs}) std::ofstream(templates / name) << "x";
  const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const auto& name : {old, earlier, notOurs})
    fs::last_write_time(templates / name, twoMinutesAgo);

  // The next save into the folder removes the old ones and keeps a save that may still be running.
  m->files().WriteFile(m->UserTemplatesFolder() + "\\Other.dot", "saved");
  EXPECT_EQ(Entries(templates), (std::vector<std::string>{young, "Other.dot", notOurs}));

  // So does the next start of a Machine, in the folders the user works in.
  fs::last_write_time(templates / young, twoMinutesAgo);
  std::ofstream(m->home() / "Documents" / old) << "x";
  fs::last_write_time(m->home() / "Documents" / old, twoMinutesAgo);
  auto second = m.Reopen();
  EXPECT_EQ(Entries(templates), (std::vector<std::string>{"Other.dot", notOurs}));
  EXPECT_TRUE(Entries(m->home() / "Documents").empty());
}

}  // namespace
}  // namespace platform::system
