#include "platform/ooxml/word/DocxFiles.h"

#include <new>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/word/PackageOrigin.h"
#include "platform/ooxml/word/WordprocessingReader.h"
#include "platform/ooxml/word/WordprocessingWriter.h"
#include "platform/system/Machine.h"
#include "platform/word/WordErrors.h"

namespace platform::ooxml {

std::unique_ptr<word::DocumentContent> DocxFiles::Read(system::Machine& machine,
                                                       std::string_view path) {
  try {
    if (machine.files().FileLen(path) > kMaxPackageBytes) RaiseCorrupt("the file is too large");
    auto origin = std::make_shared<const PackageOrigin>(machine.files().ReadFile(path));
    const Package package = origin->Open();
    return ReadWordDocument(package, origin, ModelLimitsOf(machine));
  } catch (const automation::AutomationError& error) {
    // A damaged file is Word's error to the caller, as Word reports it.
    if (error.number() != kFileCorrupt) throw;
    word::RaiseWordError(kFileCorrupt, error.description());
  } catch (const std::bad_alloc&) {
    word::RaiseWordError(kFileCorrupt, std::string(kFileCorruptText) + " (not enough memory)");
  }
}

void DocxFiles::Write(system::Machine& machine, std::string_view path,
                      const word::DocumentContent& content) {
  const auto* home = dynamic_cast<const PackageOrigin*>(content.origin().get());
  Package package = home ? home->Open() : Package();
  WriteWordDocument(package, content, WordFileKindOf(path), home, SaveContextOf(machine));
  package.Save(machine.files(), path, machine.Service<Compressor>());
}

void InstallWordFiles(system::Machine& machine) {
  if (dynamic_cast<DocxFiles*>(machine.FindService<word::DocumentFiles>())) return;
  machine.SetService<word::DocumentFiles>(std::make_unique<DocxFiles>());
}

}  // namespace platform::ooxml
