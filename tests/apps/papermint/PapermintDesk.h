// A desktop for Papermint's program step: a test machine with the language libraries, Word and
// its files, the demo ERP and a scripted user; the order template written in the user's Temp
// folder, where the ERP side puts the copy that a runtime run deletes, and Papermint run on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "apps/desktop/PapermintRun.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordHost.h"
#include "tests/generator/WordFillFixture.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace papermint {

namespace word = platform::word;

constexpr std::string_view kTemplate = "C:\\Users\\user\\Temp\\Order Confirmation.dot";
constexpr std::string_view kOut = "C:\\Out";

class PapermintProgramTest : public ::testing::Test {
 protected:
  PapermintProgramTest() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    test.InstallProgramFile("Filecopy.avi");
    word::Install(machine());
    platform::ooxml::InstallWordFiles(machine());
  }

  platform::system::Machine& machine() { return test.machine(); }

  // The order template: the order's fields on lines, the lines' fields in a table.
  void WriteTemplate() {
    auto app = std::dynamic_pointer_cast<word::Application>(
        machine().classes().CreateObject(word::WordHost::kProgId));
    auto document = app->Documents()->Add();
    generator::DocumentBuilder(*document)
        .Field("OrderNumber", "OrderNumber")
        .Line()
        .Field("CustomerName", "CustomerName")
        .Line()
        .Table({{"LineNumber", "LineNumber"}, {"Quantity", "Quantity"}});
    machine().files().CreateFolders("C:\\Temp");
    document->SaveAs(kTemplate);
    app->Quit(word::wdDoNotSaveChanges);
  }

  desktop::PapermintOutcome Run(std::string runMode = "1", std::string_view out = kOut) {
    desktop::PapermintRun run;
    run.argumentText =
        "Qarn@SetTemplate@" + std::string(kTemplate) + "@1@4@" + runMode + "@17@100@1@";
    run.outFolder = machine().files().HostPath(out);
    run.progress = &progress;
    return desktop::RunPapermint(machine(), run);
  }

  // The text of a saved document, read back in a Word of its own.
  std::string SavedText(const std::string& path) {
    auto app = std::dynamic_pointer_cast<word::Application>(
        machine().classes().CreateObject(word::WordHost::kProgId));
    auto document = app->Documents()->Open(path);
    const std::string text = document->Content()->Text();
    const long fields = document->FormFields()->Count();
    app->Quit(word::wdDoNotSaveChanges);
    return text + "|fields " + std::to_string(fields);
  }

  testing_support::TestMachine test;
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::ostringstream progress;
};

}  // namespace papermint
