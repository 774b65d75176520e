// The Word base template, made as any template is made: through Word on the machine, saved as a
// file by the installed file format.
#include <memory>

#include "ProgramFolder.h"
#include "platform/automation/Variant.h"
#include "platform/office/DocumentProperties.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace program {
namespace {

// The version of the base template: templates rebuilt on it carry it in "Kelvane 5".
constexpr long kBaseTemplateVersion = 5;

}  // namespace

void WriteWordTemplates(platform::system::Machine& machine, const std::string& programFolder) {
  platform::word::Install(machine);
  platform::ooxml::InstallWordFiles(machine);
  auto word = std::dynamic_pointer_cast<platform::word::Application>(
      machine.classes().CreateObject("Word.Application"));
  auto base = word->Documents()->Add();
  base->CustomDocumentProperties()->Add("Kelvane 5", false, platform::office::msoPropertyTypeNumber,
                                        platform::automation::Variant(kBaseTemplateVersion));
  base->SaveAs(platform::system::JoinPath(programFolder, "Qarn Related Word Template - Base.dot"));
  word->Quit(platform::word::wdDoNotSaveChanges);
}

}  // namespace program
