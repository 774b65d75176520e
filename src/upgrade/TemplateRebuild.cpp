/*
 * Rebuilds a template in steps that each raise what stops them. CutContent, CopyBase,
 * PasteContent, QuitWord and ReplaceTemplate are called in that order. word_ and workFileMade_
 * record what is still open or on disk, so that Abandon, run by the destructor, only undoes what a
 * step left. After a full run both are cleared and the destructor does nothing.
 */
#include "upgrade/TemplateRebuild.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace upgrade {

namespace word = platform::word;
using platform::automation::PassOver;

std::shared_ptr<word::Application> StartHiddenWord(platform::system::Machine& machine) {
  // CreateObject makes a new instance rather than taking a running one, so the user's Word is not
  // touched.
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
  // A registered class that yields no Application raises "cannot create object".
  if (!app) platform::automation::Raise(platform::automation::err::kCannotCreateObject);
  app->SetVisible(false);
  return app;
}

TemplateRebuild::TemplateRebuild(platform::system::Machine& machine, std::string templatePath,
                                 std::string baseTemplate, std::string workFile)
    : machine_(machine),
      template_(std::move(templatePath)),
      base_(std::move(baseTemplate)),
      workFile_(std::move(workFile)) {}

TemplateRebuild::~TemplateRebuild() {
  // Abandon only acts on what is left over, so this is harmless after a finished rebuild.
  Abandon();
}

std::string TemplateRebuild::WorkFileName(const std::string& templatePath,
                                          const std::string& guid) {
  const std::string name = platform::system::FileNameOf(templatePath);
  const auto dot = name.rfind('.');
  // "C:\T\a.dot" with GUID "ABC" gives "C:\T\~ABC.dot". A name without a dot gives "C:\T\~ABC".
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  return platform::system::JoinPath(platform::system::FolderOf(templatePath),
                                    "~" + guid + extension);
}

void TemplateRebuild::CutContent() {
  word_ = StartHiddenWord(machine_);
  // The template just opened is taken as the active document.
  word_->Documents()->Open(template_);
  word_->ActiveDocument()->Content()->Cut();
  // Closing without saving leaves the template file exactly as read.
  word_->ActiveDocument()->Close(word::wdDoNotSaveChanges);
}

void TemplateRebuild::CopyBase() {
  // Never over an existing file: the name is fresh, and a file there is someone else's.
  machine_.files().CopyFile(base_, workFile_, false);
  // The flag is set only after the copy succeeds, so a failed copy never leads Abandon to delete a
  // file this rebuild did not make.
  workFileMade_ = true;
}

void TemplateRebuild::PasteContent() {
  word_->Documents()->Open(workFile_);
  word_->ActiveDocument()->Content()->Paste();
  // Saving here is what puts the pasted content into the work file. A save that fails raises.
  word_->ActiveDocument()->Close(word::wdSaveChanges);
}

void TemplateRebuild::QuitWord() {
  word_->Quit(word::wdDoNotSaveChanges);
  // Resetting word_ keeps Abandon from closing or quitting Word again.
  word_.reset();
}

void TemplateRebuild::ReplaceTemplate() {
  auto& files = machine_.files();
  files.WriteFile(template_, files.ReadFile(workFile_));
  // Once the template holds the work file's contents, the work file is no longer the rebuild's to
  // clean up. The flag is cleared before the delete so that Abandon does not try it again.
  workFileMade_ = false;
  PassOver([&] { files.DeleteFile(workFile_); });
}

void TemplateRebuild::Abandon() noexcept {
  try {
    // A Word that has already quit is only released, not called.
    if (word_ && word_->running()) {
      PassOver([&] { word_->Documents()->Close(word::wdDoNotSaveChanges); });
      PassOver([&] { word_->Quit(word::wdDoNotSaveChanges); });
    }
    word_.reset();
    // The work file is deleted after Word has closed, since Word may still have it open.
    if (workFileMade_) PassOver([&] { machine_.files().DeleteFile(workFile_); });
  } catch (...) {
    // Cleaning up never adds a failure to the one being reported.
  }
}

}  // namespace upgrade
