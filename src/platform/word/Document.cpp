/*
 * Implements a document's operations over its shared DocumentState. Each accessor goes through
 * doc(), which checks that the document is open, and collection objects are built fresh on each
 * call, bound to the main story. Save and SaveAs write through the machine's DocumentFiles service
 * while an OwnerSave guard is held. Close may ask the user agent whether to save, then removes the
 * document from its Application and marks the state closed.
 */
#include "platform/word/Document.h"

#include "platform/forms/MsgBox.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Tables.h"
#include "platform/word/WordErrors.h"
#include "platform/word/WordHost.h"

namespace platform::word {
namespace {

// The name reported while the content's attached template path is empty.
constexpr std::string_view kDefaultTemplateName = "Normal.dot";

// What the user says to closing a changed document.
long AskToSave(system::Machine& machine, const std::string& name) {
  forms::MessageBox box{"Do you want to save the changes to " + name + "?",
                        forms::vbYesNoCancel | forms::vbExclamation, "Word"};
  const long answer = machine.Service<forms::UserAgent>().Answer(box);
  // Yes maps to wdSaveChanges and No to wdDoNotSaveChanges; any other answer, such as Cancel,
  // raises, so Close stops before the document is marked closed.
  if (answer == forms::vbYes) return wdSaveChanges;
  if (answer == forms::vbNo) return wdDoNotSaveChanges;
  RaiseWordError(wderr::kCommandFailed, "The document was not closed.");
}

// A save over a file another editor holds.
[[noreturn]] void RaiseReadOnly() {
  RaiseWordError(wderr::kCommandFailed, "The document is read-only.");
}

}  // namespace

// state_ is declared before selection_ and so is initialized first: the copy into state_ happens
// before the move into the Selection.
Window::Window(std::shared_ptr<DocumentState> state)
    : state_(state), selection_(std::make_shared<word::Selection>(std::move(state))) {}

std::shared_ptr<word::Selection> Window::Selection() const {
  state_->CheckOpen();
  return selection_;
}

// window_ is built from state_, which is declared earlier and already holds the moved state.
Document::Document(std::weak_ptr<Application> application, std::shared_ptr<DocumentState> state)
    : application_(std::move(application)),
      state_(std::move(state)),
      window_(std::make_shared<Window>(state_)) {}

DocumentState& Document::doc() const {
  state_->CheckOpen();
  return *state_;
}

std::shared_ptr<Application> Document::App() const {
  // The Application is held weakly; once it is gone, calls that need it raise kServerGone.
  auto app = application_.lock();
  if (!app)
    RaiseWordError(wderr::kServerGone,
                   "The remote server machine does not exist or is unavailable.");
  return app;
}

std::string Document::Name() const {
  return doc().name;
}

std::string Document::FullName() const {
  return doc().FullName();
}

std::string Document::Path() const {
  return doc().folder;
}

std::shared_ptr<word::Bookmarks> Document::Bookmarks() const {
  // Called only to check that the document is open.
  doc();
  return std::make_shared<word::Bookmarks>(state_);
}

std::shared_ptr<word::FormFields> Document::FormFields() const {
  return std::make_shared<word::FormFields>(
      StoryScope{state_, &doc().content->MainStory(), nullptr});
}

std::shared_ptr<word::Fields> Document::Fields() const {
  return std::make_shared<word::Fields>(StoryScope{state_, &doc().content->MainStory(), nullptr});
}

std::shared_ptr<word::Tables> Document::Tables() const {
  return std::make_shared<word::Tables>(StoryScope{state_, &doc().content->MainStory(), nullptr});
}

std::shared_ptr<word::Range> Document::Content() const {
  Story& main = doc().content->MainStory();
  return std::make_shared<word::Range>(state_, main, 0, main.Length());
}

std::shared_ptr<word::Range> Document::Range(std::optional<long> start,
                                             std::optional<long> end) const {
  Story& main = doc().content->MainStory();
  // Omitted ends default to 0 and the story's current length, so Range(5) on a 20-character story
  // spans 5 to 20.
  return std::make_shared<word::Range>(state_, main, start.value_or(0),
                                       end.value_or(main.Length()));
}

std::shared_ptr<office::DocumentProperties> Document::CustomDocumentProperties() const {
  // The callback holds the state weakly, so the property object does not keep a closed document's
  // state alive; any property change marks the document unsaved while the state still exists.
  std::weak_ptr<DocumentState> weak = state_;
  return std::make_shared<office::DocumentProperties>(doc().content->properties(), [weak] {
    if (auto state = weak.lock()) state->saved = false;
  });
}

std::string Document::AttachedTemplate() const {
  const std::string& path = doc().content->attachedTemplate();
  // Only the file name is reported, without its folder.
  return path.empty() ? std::string(kDefaultTemplateName) : system::FileNameOf(path);
}

void Document::SetAttachedTemplate(std::string_view nameOrPath) {
  DocumentState& d = doc();
  std::string path;
  // An empty argument stores an empty path, which AttachedTemplate then reports as Normal.dot.
  if (!nameOrPath.empty())
    path =
        ResolvePath(d.machine.Service<WordHost>().DefaultFilePath(wdUserTemplatesPath), nameOrPath);
  d.content->SetAttachedTemplate(std::move(path));
  d.saved = false;
}

std::shared_ptr<Window> Document::ActiveWindow() const {
  doc();
  return window_;
}

bool Document::Saved() const {
  return doc().saved;
}

void Document::SetSaved(bool saved) {
  doc().saved = saved;
}

void Document::Save() {
  DocumentState& d = doc();
  if (d.readOnly) RaiseWordError(wderr::kCommandFailed, d.name + " is read-only.");
  // An empty folder means the document has no file yet: the user agent is offered the current name
  // in the file-open folder, a missing or empty answer raises, and SaveAs does the writing.
  if (d.folder.empty()) {
    forms::InputBoxRequest request{"Save As", "Word",
                                   system::JoinPath(App()->FileOpenDirectory(), d.name)};
    const auto fileName = d.machine.Service<forms::UserAgent>().AnswerInput(request);
    if (!fileName || fileName->empty())
      RaiseWordError(wderr::kCommandFailed, "The document was not saved.");
    SaveAs(*fileName);
    return;
  }
  // The guard lives until the end of Save, so it stays in force while the file is written.
  const system::FileSystem::OwnerSave own(d.machine.files(), office::OwnerFile::PathOf(d.owner));
  d.machine.Service<DocumentFiles>().Write(d.machine, d.FullName(), *d.content);
  d.saved = true;
}

bool Document::ReadOnly() const {
  return doc().readOnly;
}

void Document::SaveAs(std::string_view fileName) {
  DocumentState& d = doc();
  const std::string path = ResolvePath(App()->FileOpenDirectory(), fileName);
  // When the owner file cannot be taken, this raises before anything is written, and name and
  // folder stay as they were.
  if (!office::OwnerFile::TakeForSave(d.machine, d.owner, path, office::OwnerFileStyle::Word))
    RaiseReadOnly();
  const system::FileSystem::OwnerSave own(d.machine.files(), office::OwnerFile::PathOf(d.owner));
  d.machine.Service<DocumentFiles>().Write(d.machine, path, *d.content);
  // Name, folder and flags change only after Write returns, so a Write that raises leaves the
  // document on its old file.
  d.name = system::FileNameOf(path);
  d.folder = system::FolderOf(path);
  d.readOnly = false;
  d.saved = true;
}

void Document::Close(std::optional<long> saveChanges) {
  DocumentState& d = doc();
  long choice = saveChanges.value_or(wdPromptToSaveChanges);
  // Any other value raises before anything is asked or saved.
  if (choice != wdDoNotSaveChanges && choice != wdSaveChanges && choice != wdPromptToSaveChanges)
    RaiseBadParameter();
  if (!d.saved) {
    if (choice == wdPromptToSaveChanges) choice = AskToSave(d.machine, d.name);
    // Save can ask for a file name and raise; the document then stays open.
    if (choice == wdSaveChanges) Save();
  }
  // Holding this pointer keeps the Document alive until Close returns, even if Forget drops the
  // application's reference to it.
  const auto self = std::static_pointer_cast<Document>(shared_from_this());
  if (auto app = application_.lock()) app->Forget(*this);
  // The closed flag is set only after saving and forgetting have succeeded.
  d.closed = true;
  d.owner.reset();
}

}  // namespace platform::word
