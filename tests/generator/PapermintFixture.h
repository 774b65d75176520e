// Papermint's process on a test machine: Word, the language libraries, the animation of the
// program folder, the demo ERP with its call log and a scripted user. A test starts the process
// with an argument text and runs the start-up, or the parts of it it wants to watch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "erp/DIVereve.h"
#include "generator/DocumentCreationPi.h"
#include "generator/GeneratorStorage.h"
#include "generator/MyServer.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"

namespace generator {

// The texts as the English library has them.
inline constexpr std::string_view kDesignCaption = "Creating document(s)...";
inline constexpr std::string_view kCaption = "Kelvane - Creating documents";
inline constexpr std::string_view kErpErrorTitle = "ERP error";

// The example line with the template copy in the user's Temp folder, where the ERP side puts it.
inline std::string Line(std::string_view type = "1", std::string_view documents = "12",
                        std::string_view runMode = "0", std::string_view key = "17",
                        std::string_view documentMode = "1") {
  return "Qarn@SetTemplate@C:\\Users\\user\\Temp\\Offer.dot@" + std::string(type) + "@" +
         std::string(documents) + "@" + std::string(runMode) + "@" + std::string(key) + "@100@" +
         std::string(documentMode) + "@";
}

// An Excel template at a Windows path, written by an Excel of its own that quits afterwards.
inline void WriteExcelTemplate(platform::system::Machine& machine, std::string_view path) {
  auto writer = platform::excel::Application::Start(machine);
  auto book = writer->Workbooks()->Add();
  machine.files().CreateFolders(platform::system::FolderOf(path));
  book->SaveAs(path);
  writer->Quit();
}

class PapermintFixture : public ::testing::Test {
 protected:
  PapermintFixture() {
    platform::resources::Install(machine());
    word.test().InstallLanguageLibraries();
    word.test().InstallProgramFile("Filecopy.avi");
  }

  platform::system::Machine& machine() { return word.machine(); }

  std::shared_ptr<platform::system::Process> Start(std::string line) {
    process =
        machine().StartProcess({.exeName = "Papermint", .title = "Papermint"}, std::move(line));
    return process;
  }
  // The whole start-up; it always ends the process.
  void RunMain(std::string line) {
    Start(std::move(line));
    EXPECT_FALSE(process->RunAtBoundary([&] { ApplicationSpecificStorage::Main(*process); }));
    EXPECT_TRUE(process->ended());
  }
  // What Main does up to the server's reading of the line, which a test then runs itself: the
  // session, the prepared window and the server object.
  template <class Server = MyServer>
  Server& Prepare(std::string line) {
    Start(std::move(line));
    EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    ApplicationSpecificStorage::PrepareProgressWindow(*process);
    auto server = std::make_shared<Server>(*process);
    process->State<PapermintState>().ServerInstance = server;
    return *server;
  }
  std::shared_ptr<DocumentCreationPi> Window() {
    return platform::forms::DefaultInstance<DocumentCreationPi>(*process);
  }
  PapermintState& State() { return process->State<PapermintState>(); }

  bool SessionOpened() { return HasLine("createUserSession"); }
  bool RequestRead() { return HasLine("call 131"); }
  bool HasLine(std::string_view part) {
    for (const auto& line : erp.Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  testing_support::WordFixture word;
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::system::Process> process;
};

}  // namespace generator
