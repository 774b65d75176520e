// The companions of the field selection dialog (Add Table, Find Table, the template options) on a
// Marrowby process with the demo ERP (user session open), the language libraries and a scripted
// user. A small form stands for the dialog whose table tree they work on: it has what they reach
// by name, the tree view "TreeView1" and the header icons of "ImageList2".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TextLoader.h"
#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "model/DesignerContext.h"
#include "model/Tree.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace designer::select {

class TreeHostForm : public platform::forms::Form {
 public:
  explicit TreeHostForm(platform::system::Process& process) : Form(process, "frmTreeHost") {
    ImageList2.ListImages().Add({}, "Ascending", "Ascending");
    ImageList2.ListImages().Add({}, "Descending", "Descending");
  }

  platform::forms::TreeView& TreeView1 = Add<platform::forms::TreeView>("TreeView1");
  platform::forms::ImageList& ImageList2 = Add<platform::forms::ImageList>("ImageList2");
};

class CompanionsTest : public ::testing::Test {
 protected:
  CompanionsTest() {
    platform::resources::Install(m.machine());
    m.InstallLanguageLibraries();
    process = m->StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
    // A client holds the process, so it outlives the closing of every dialog.
    process->AddClientObject();
    EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    erp.log().Clear();
    host = platform::forms::New<TreeHostForm>(*process);
    host->Show();
  }

  std::string Text(long number) { return common::GetResourceString(*process, number); }
  model::DesignerContext& context() { return process->State<model::DesignerContext>(); }
  model::Tree& tree() { return process->State<model::Tree>(); }
  platform::forms::TreeView& treeView() { return host->TreeView1; }
  platform::system::Settings& settings() { return m->settings(); }

  // The prompts and titles of the boxes shown so far.
  std::vector<std::string> Prompts() const { return user.Prompts(); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& box : user.Boxes()) titles.push_back(box.title);
    return titles;
  }

  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(m.machine());
  std::shared_ptr<platform::system::Process> process;
  std::shared_ptr<TreeHostForm> host;
};

}  // namespace designer::select
