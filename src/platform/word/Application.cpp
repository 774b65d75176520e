/*
 * Implements Word's Application object over the machine: its main window, its running-object
 * registration, its open documents and its command bars. Every public member except the plain
 * accessors calls CheckRunning first, either directly or, for Selection, through ActiveDocument,
 * so after Quit they raise kServerGone. Adopt and Forget keep the open list and the active
 * document in step. Documents, Options and CommandBars return a new wrapper on each call.
 */
#include "platform/word/Application.h"

#include <algorithm>

#include "platform/office/CommandBars.h"
#include "platform/system/Machine.h"
#include "platform/word/BuiltInBars.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordErrors.h"
#include "platform/word/WordHost.h"

namespace platform::word {

Application::Application(system::Machine& machine) : machine_(machine) {}

std::shared_ptr<Application> Application::Start(system::Machine& machine) {
  // The constructor is private, so make_shared cannot reach it.
  auto app = std::shared_ptr<Application>(new Application(machine));
  app->openDirectory_ = machine.Service<WordHost>().DefaultFilePath(wdDocumentsPath);
  app->window_ = machine.windows().Create(std::string(WordHost::kWindowClass), "Word");
  machine.classes().RegisterRunning(std::string(WordHost::kProgId), app);
  return app;
}

void Application::CheckRunning() const {
  if (quit_)
    RaiseWordError(wderr::kServerGone,
                   "The remote server machine does not exist or is unavailable.");
}

std::shared_ptr<word::Documents> Application::Documents() {
  CheckRunning();
  // shared_from_this lets the collection keep this instance alive. It needs the instance to be
  // owned by a shared_ptr, which Start provides.
  return std::make_shared<word::Documents>(
      std::static_pointer_cast<Application>(shared_from_this()));
}

std::shared_ptr<Document> Application::ActiveDocument() const {
  CheckRunning();
  if (!active_)
    RaiseWordError(wderr::kNoDocumentOpen,
                   "This command is not available because no document is open.");
  return active_;
}

std::shared_ptr<word::Selection> Application::Selection() const {
  return ActiveDocument()->ActiveWindow()->Selection();
}

bool Application::ScreenUpdating() const {
  CheckRunning();
  return screenUpdating_;
}

void Application::SetScreenUpdating(bool on) {
  CheckRunning();
  screenUpdating_ = on;
}

bool Application::Visible() const {
  CheckRunning();
  return visible_;
}

void Application::SetVisible(bool visible) {
  CheckRunning();
  visible_ = visible;
}

long Application::WindowState() const {
  CheckRunning();
  return windowState_;
}

void Application::SetWindowState(long state) {
  CheckRunning();
  // Any other value raises, and the state stays as it was.
  if (state != wdWindowStateNormal && state != wdWindowStateMaximize &&
      state != wdWindowStateMinimize)
    RaiseBadParameter();
  windowState_ = state;
}

std::shared_ptr<word::Options> Application::Options() {
  CheckRunning();
  return std::make_shared<word::Options>(std::static_pointer_cast<Application>(shared_from_this()));
}

void Application::ChangeFileOpenDirectory(std::string_view path) {
  CheckRunning();
  // A relative path is resolved against the current open folder, and the folder changes only when
  // the resolved one exists.
  const std::string folder = ResolvePath(openDirectory_, path);
  if (!machine_.files().FolderExists(folder))
    RaiseWordError(wderr::kFileNotFound, "The folder " + folder + " could not be found.");
  openDirectory_ = folder;
}

void Application::Activate() {
  CheckRunning();
  machine_.windows().SetActive(window_);
}

void Application::Quit(std::optional<long> saveChanges) {
  CheckRunning();
  // self holds a reference until the end, so this instance outlives the closing of its documents
  // and its removal from the running table.
  const auto self = shared_from_this();
  // Iterates a copy of documents_, so a Close that changes the list does not disturb the loop.
  for (const auto& document : std::vector(documents_)) document->Close(saveChanges);
  quit_ = true;
  machine_.windows().Destroy(window_);
  machine_.classes().RevokeRunning(self);
}

std::shared_ptr<office::CommandBars> Application::CommandBars() {
  CheckRunning();
  // The active document's own bar set is used when its state carries one. Otherwise this
  // instance's set is used; it is built from BuiltInBars on first use and then kept.
  std::shared_ptr<office::CommandBarSet> set = active_ ? active_->state()->commandBars : nullptr;
  if (!set) {
    if (!commandBars_) commandBars_ = std::make_shared<office::CommandBarSet>(BuiltInBars());
    set = commandBars_;
  }
  return std::make_shared<office::CommandBars>(
      office::CommandBarScope{std::move(set), window_, &machine_.clipboard()});
}

void Application::Adopt(std::shared_ptr<Document> document) {
  documents_.push_back(document);
  active_ = std::move(document);
}

void Application::Forget(const Document& document) {
  std::erase_if(documents_, [&](const auto& d) { return d.get() == &document; });
  // When the active document is the one removed, the most recently adopted remaining document
  // becomes active, or none if the list is empty.
  if (active_.get() == &document) active_ = documents_.empty() ? nullptr : documents_.back();
}

Options::Options(std::shared_ptr<Application> application) : application_(std::move(application)) {}

std::string Options::DefaultFilePath(long kind) const {
  return application_->machine().Service<WordHost>().DefaultFilePath(kind);
}

void Options::SetDefaultFilePath(long kind, std::string path) {
  application_->machine().Service<WordHost>().SetDefaultFilePath(kind, std::move(path));
}

}  // namespace platform::word
