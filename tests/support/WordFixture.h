// Word on a test Machine: Word installed, and an in-memory file format standing in for document
// files, so a test can save, copy and open documents and templates. A file written through it
// holds only a key to the content kept in memory; copying the file copies the key, so a copied
// template opens with the same content.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/Documents.h"
#include "platform/word/WordErrors.h"
#include "platform/word/WordHost.h"
#include "tests/support/TestMachine.h"

namespace testing_support {

class MemoryDocumentFiles : public platform::word::DocumentFiles {
 public:
  static constexpr std::string_view kMark = "in-memory document ";

  std::unique_ptr<platform::word::DocumentContent> Read(platform::system::Machine& machine,
                                                        std::string_view path) override {
    const std::string bytes = machine.files().ReadFile(path);
    if (bytes.starts_with(kMark)) {
      const auto found = stored_.find(bytes.substr(kMark.size()));
      if (found != stored_.end()) return found->second->Clone();
    }
    platform::word::RaiseWordError(platform::word::wderr::kCommandFailed,
                                   "Not a document: " + std::string(path));
  }

  void Write(platform::system::Machine& machine, std::string_view path,
             const platform::word::DocumentContent& content) override {
    const std::string key = std::to_string(++writes_);
    stored_[key] = content.Clone();
    machine.files().WriteFile(path, std::string(kMark) + key);
  }

  // How many files were written.
  long writes() const { return writes_; }

 private:
  std::map<std::string, std::unique_ptr<platform::word::DocumentContent>> stored_;
  long writes_ = 0;
};

class WordFixture {
 public:
  WordFixture() {
    platform::word::Install(machine());
    files_ = &machine().SetService<platform::word::DocumentFiles>(
        std::make_unique<MemoryDocumentFiles>());
  }

  platform::system::Machine& machine() { return test_.machine(); }
  TestMachine& test() { return test_; }
  MemoryDocumentFiles& files() { return static_cast<MemoryDocumentFiles&>(*files_); }

  // A new instance, as CreateObject("Word.Application") gives it.
  std::shared_ptr<platform::word::Application> StartWord() {
    return std::dynamic_pointer_cast<platform::word::Application>(
        machine().classes().CreateObject("Word.Application"));
  }

  // Writes a document file at a Windows path: a new document filled by `fill`, saved there and
  // closed, in an instance of its own that quits afterwards.
  void WriteDocument(std::string_view path,
                     const std::function<void(platform::word::Document&)>& fill) {
    auto word = StartWord();
    auto document = word->Documents()->Add();
    fill(*document);
    machine().files().CreateFolders(platform::system::FolderOf(path));
    document->SaveAs(path);
    word->Quit(platform::word::wdDoNotSaveChanges);
  }

 private:
  TestMachine test_;
  platform::word::DocumentFiles* files_ = nullptr;
};

}  // namespace testing_support
