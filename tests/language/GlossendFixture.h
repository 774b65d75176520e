// A desktop for Glossend's tests: the language libraries installed, a scripted user, the product
// key present and a Glossend process whose texts come in English.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/RegistryValues.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace language {

class GlossendTest : public ::testing::Test {
 protected:
  GlossendTest() {
    platform::resources::Install(m.machine());
    m.InstallLanguageLibraries();
    m->registry().CreateKey(platform::system::Hive::CurrentUser, common::kProductKey);
  }

  platform::system::Process& Glossend() {
    if (!process_) process_ = m->StartProcess({.exeName = "Glossend", .title = "Glossend"});
    return *process_;
  }
  // The host path of a Windows path of the machine.
  std::filesystem::path Host(const std::string& path) { return m->files().HostPath(path); }
  std::string ProgramFile(const std::string& name) { return m->ProgramFolder() + "\\" + name; }
  // Replaces the English library with these lines (before the first text is asked for).
  void WriteEnglishLibrary(const std::string& lines) {
    std::ofstream(Host(ProgramFile("lang\\reszdl20.dll")), std::ios::binary) << lines;
  }

  testing_support::TestMachine m;
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(m.machine());

 private:
  std::shared_ptr<platform::system::Process> process_;
};

}  // namespace language
