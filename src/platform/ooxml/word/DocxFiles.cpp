#include "platform/ooxml/word/DocxFiles.h"

#include <new>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/EncryptedFile.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/word/PackageOrigin.h"
#include "platform/ooxml/word/WordprocessingReader.h"
#include "platform/ooxml/word/WordprocessingWriter.h"
#include "platform/system/Machine.h"
#include "platform/word/WordErrors.h"

namespace platform::ooxml {

namespace {

// The package's bytes as read; kFileCorrupt when the file is too large to be one. A document
// encrypted with a password is no package at all: it is refused as protected, not as damaged.
std::string ReadBytes(system::Machine& machine, std::string_view path) {
  if (machine.files().FileLen(path) > kMaxPackageBytes) RaiseCorrupt("the file is too large");
  std::string bytes = machine.files().ReadFile(path);
  if (IsEncryptedPackage(bytes))
    word::RaiseWordError(word::wderr::kPasswordProtected,
                         "The document '" + std::string(path) +
                             "' is protected by a password. Word cannot open it here.");
  return bytes;
}

// Runs a read of a file, its damage raised as Word raises it.
template <class F>
std::unique_ptr<word::DocumentContent> AsWordReads(F&& read) {
  try {
    return read();
  } catch (const automation::AutomationError& error) {
    // A damaged file is Word's error to the caller, as Word reports it.
    if (error.number() != kFileCorrupt) throw;
    word::RaiseWordError(kFileCorrupt, error.description());
  } catch (const std::bad_alloc&) {
    word::RaiseWordError(kFileCorrupt, std::string(kFileCorruptText) + " (not enough memory)");
  }
}

std::unique_ptr<word::DocumentContent> Parse(system::Machine& machine, std::string bytes) {
  auto origin = std::make_shared<const PackageOrigin>(std::move(bytes));
  const Package package = origin->Open();
  return ReadWordDocument(package, origin, ModelLimitsOf(machine));
}

}  // namespace

std::unique_ptr<word::DocumentContent> DocxFiles::Read(system::Machine& machine,
                                                       std::string_view path) {
  return AsWordReads([&] { return Parse(machine, ReadBytes(machine, path)); });
}

std::unique_ptr<word::DocumentContent> DocxFiles::ReadTemplate(system::Machine& machine,
                                                               std::string_view path) {
  return AsWordReads([&] {
    return templates_.Content(machine.files().HostPath(path).string(), ReadBytes(machine, path),
                              [&](std::string bytes) { return Parse(machine, std::move(bytes)); });
  });
}

void DocxFiles::Write(system::Machine& machine, std::string_view path,
                      const word::DocumentContent& content) {
  const auto* home = dynamic_cast<const PackageOrigin*>(content.origin().get());
  Package package = home ? home->Open() : Package();
  package.SetLimits(ModelLimitsOf(machine));
  WriteWordDocument(package, content, WordFileKindOf(path), home, SaveContextOf(machine));
  package.Save(machine.files(), path, machine.Service<Compressor>());
}

void InstallWordFiles(system::Machine& machine) {
  if (dynamic_cast<DocxFiles*>(machine.FindService<word::DocumentFiles>())) return;
  machine.SetService<word::DocumentFiles>(std::make_unique<DocxFiles>());
}

}  // namespace platform::ooxml
