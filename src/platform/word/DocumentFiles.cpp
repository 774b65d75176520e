/*
 * Supplies the document-files service a machine starts with: a format whose Read and Write each
 * raise kCommandFailed naming the path, so every open or save fails until another format is
 * installed.
 */
#include "platform/word/DocumentFiles.h"

#include "platform/word/WordErrors.h"

namespace platform::word {
namespace {

class NoFileFormat : public DocumentFiles {
 public:
  std::unique_ptr<DocumentContent> Read(system::Machine&, std::string_view path) override {
    RaiseWordError(wderr::kCommandFailed,
                   "No document file format is installed to read " + std::string(path) + ".");
  }
  void Write(system::Machine&, std::string_view path, const DocumentContent&) override {
    RaiseWordError(wderr::kCommandFailed,
                   "No document file format is installed to write " + std::string(path) + ".");
  }
};

}  // namespace

// The machine is not used; each call makes a fresh instance.
std::unique_ptr<DocumentFiles> DocumentFiles::CreateFor(system::Machine&) {
  return std::make_unique<NoFileFormat>();
}

}  // namespace platform::word
