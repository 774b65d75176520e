// Word's document and template files as word-processing packages: the machine's DocumentFiles
// service (platform/word/DocumentFiles.h), which Documents.Open, Documents.Add(Template), Save
// and SaveAs go through. Every file is such a package whatever its extension: a .dot or .doc of
// the system's holds the same format as a .docx, its main part marked as a template or a
// document by the extension it is saved under.
//
// A file that cannot be read raises kFileCorrupt (5792, "The file appears to be corrupted." with
// the reason) from Word; nothing is read from it. Saving writes a temporary file beside the
// target and renames it over the target, so a failed save leaves the old file whole.
//
// A template that new documents are made from is parsed once while its file holds the same bytes
// (TemplateCache.h); each save of such a document starts from the template's package opened once.
#pragma once

#include <memory>

#include "platform/ooxml/word/TemplateCache.h"
#include "platform/word/DocumentFiles.h"

namespace platform::system {
class Machine;
}

namespace platform::ooxml {

class DocxFiles : public word::DocumentFiles {
 public:
  std::unique_ptr<word::DocumentContent> Read(system::Machine& machine,
                                              std::string_view path) override;
  void Write(system::Machine& machine, std::string_view path,
             const word::DocumentContent& content) override;
  std::unique_ptr<word::DocumentContent> ReadTemplate(system::Machine& machine,
                                                      std::string_view path) override;

 private:
  TemplateCache templates_;
};

// Makes the machine's Word read and write files in this format. Programs call it at start,
// after installing Word; calling it again changes nothing.
void InstallWordFiles(system::Machine& machine);

}  // namespace platform::ooxml
