// A desk for the tests of keeping a run's new documents: Word on a test machine with new documents
// in it, and Word's files with a fault at the first write of one name (a disk that fills, a name
// another program takes a moment before).
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ooxml/word/DocxFiles.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/WordHost.h"
#include "tests/support/TestMachine.h"

namespace keeping_testing {

// Word started on the machine with a new document for each text, and a folder "C:\Out" to keep
// them in.
inline void NewDocumentsInWord(testing_support::TestMachine& test,
                               std::initializer_list<const char*> texts) {
  platform::word::Install(test.machine());
  platform::ooxml::InstallWordFiles(test.machine());
  auto app = std::dynamic_pointer_cast<platform::word::Application>(
      test->classes().CreateObject(platform::word::WordHost::kProgId));
  for (const char* text : texts) app->Documents()->Add()->Content()->SetText(text);
  test->files().CreateFolders("C:\\Out");
}

// Word's files, whose first write of the file named `name` runs `fault` (given the host path it
// would write) instead; `fault` raises what the write meets.
class FaultAtFirstWrite : public platform::word::DocumentFiles {
 public:
  using Fault = std::function<void(const std::filesystem::path& host)>;
  FaultAtFirstWrite(std::string name, Fault fault)
      : name_(std::move(name)), fault_(std::move(fault)) {}

  std::unique_ptr<platform::word::DocumentContent> Read(platform::system::Machine& machine,
                                                        std::string_view path) override {
    return files_.Read(machine, path);
  }
  void Write(platform::system::Machine& machine, std::string_view path,
             const platform::word::DocumentContent& content) override {
    if (!name_.empty() && platform::system::FileNameOf(path) == name_) {
      name_.clear();
      fault_(machine.files().HostPathToWrite(path));
    }
    files_.Write(machine, path, content);
  }

 private:
  std::string name_;
  Fault fault_;
  platform::ooxml::DocxFiles files_;
};

}  // namespace keeping_testing
