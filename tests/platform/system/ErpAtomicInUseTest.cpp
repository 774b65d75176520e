// A file that Word or Excel holds open for editing, here or in another program, cannot be deleted,
// moved or written over through the machine's file system (70, as Windows refuses it); once its
// owner file is stale (the process gone) or removed it can, and the holder's own save always can.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FilesInUse.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {
namespace fs = std::filesystem;

// A process that has ended: its id names no live process.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

long ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const automation::AutomationError& error) {
    return error.number();
  }
  return 0;
}

TEST(ErpAtomicInUse, AFileHeldOpenIsNeitherDeletedMovedNorWrittenOverUntilItsHolderIsGone) {
  testing_support::TemporaryFolder root;
  FileSystem files({{"C:", root.path()}});
  files.CreateFolders("C:\\Templates");
  const fs::path folder = root.path() / "Templates";
  const pid_t ended = EndedProcess();
  struct Holder {
    std::string what, file, owner;  // the owner file as Word or Excel names it
    pid_t pid;
    bool inUse;
  };
  const Holder holders[] = {
      {"a Word template held", "Alpha.dot", "~$Alpha.dot", ::getpid(), true},
      {"a long Word name held", "Customers.dot", "~$stomers.dot", ::getpid(), true},
      {"an Excel workbook held", "Book.xlsx", "~$Book.xlsx", ::getpid(), true},
      {"a stale owner file", "Alpha.dot", "~$Alpha.dot", ended, false},
      {"no owner file", "Alpha.dot", "", 0, false},
  };
  const struct {
    std::string what;
    std::function<void(const std::string& path)> operation;
  } operations[] = {
      {"deleted", [&](const std::string& path) { files.DeleteFile(path); }},
      {"moved", [&](const std::string& path) { files.MoveFile(path, path + ".aside"); }},
      {"written over", [&](const std::string& path) { files.WriteFile(path, "replaced"); }},
      {"copied over",
       [&](const std::string& path) {
         files.WriteFile("C:\\Other.dot", "other");
         files.CopyFile("C:\\Other.dot", path);
       }},
  };
  for (const auto& holder : holders)
    for (const auto& operation : operations) {
      SCOPED_TRACE(holder.what + ", " + operation.what);
      const std::string path = "C:\\Templates\\" + holder.file;
      files.WriteFile(path, "the template");
      if (!holder.owner.empty())
        std::ofstream(folder / holder.owner) << "someone\n" << holder.pid << " 7\n";
      EXPECT_EQ(ErrorOf([&] { operation.operation(path); }),
                holder.inUse ? automation::err::kPermissionDenied : 0);
      if (holder.inUse) {
        EXPECT_EQ(files.ReadFile(path), "the template");
      }
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
}

TEST(ErpAtomicInUse, TheHoldersOwnSaveWritesTheFileItHolds) {
  testing_support::TemporaryFolder root;
  FileSystem files({{"C:", root.path()}});
  files.WriteFile("C:\\Alpha.dot", "first");
  const fs::path owner = root.path() / OwnerFileName("Alpha.dot", OwnerFileStyle::Word);
  std::ofstream(owner) << "me\n" << ::getpid() << " 1\n";
  {
    const FileSystem::OwnerSave own(files, owner);
    files.WriteFile("C:\\Alpha.dot", "saved by its holder");
  }
  EXPECT_EQ(files.ReadFile("C:\\Alpha.dot"), "saved by its holder");
  EXPECT_EQ(ErrorOf([&] { files.WriteFile("C:\\Alpha.dot", "another's"); }),
            automation::err::kPermissionDenied)
      << "the holder's save is over";
}

}  // namespace
}  // namespace platform::system
