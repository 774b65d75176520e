#include "platform/word/Documents.h"

#include "platform/automation/Collection.h"
#include "platform/system/FileAttributes.h"
#include "platform/system/Locale.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/BuiltInBars.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/WordErrors.h"
#include "platform/word/WordHost.h"

namespace platform::word {
namespace {

// A document's file, or the template a new document is made from (DocumentFiles::ReadTemplate).
std::unique_ptr<DocumentContent> ReadFile(system::Machine& machine, const std::string& path,
                                          bool asTemplate = false) {
  if (!machine.files().FileExists(path))
    RaiseWordError(wderr::kFileNotFound, "This file could not be found. (" + path + ")");
  auto& files = machine.Service<DocumentFiles>();
  auto content = asTemplate ? files.ReadTemplate(machine, path) : files.Read(machine, path);
  // A file without a page of its own is laid out on a new document's page.
  if (!content->pageSetup())
    content->SetPageSetup(NewDocumentPage(machine.locale().GetUserDefaultLCID()));
  return content;
}

bool IsTemplateFile(std::string_view path) {
  const std::string name = system::FileNameOf(path);
  const auto dot = name.rfind('.');
  return dot != std::string::npos && automation::EqualsIgnoreCase(name.substr(dot), ".dot");
}

// A template opened for editing shows Word's bars with its own changes; each change goes into
// the template, which then has unsaved changes.
void OpenTemplateBars(const std::shared_ptr<DocumentState>& state) {
  auto set =
      std::make_shared<office::CommandBarSet>(BarsWithTemplate(state->content->commandBars()));
  std::weak_ptr<DocumentState> weak = state;
  office::CommandBarSet* live = set.get();  // the set owns the listener, so it outlives each call
  set->OnChange([weak, live] {
    auto document = weak.lock();
    if (!document || document->closed) return;
    document->content->commandBars() = TemplateBars(live->Records());
    document->saved = false;
  });
  state->commandBars = std::move(set);
}

}  // namespace

Documents::Documents(std::shared_ptr<Application> application)
    : application_(std::move(application)) {}

Application& Documents::App() const {
  application_->CheckRunning();
  return *application_;
}

long Documents::Count() const {
  return static_cast<long>(App().documents_.size());
}

std::shared_ptr<Document> Documents::Item(long index) const {
  const auto& documents = App().documents_;
  if (index < 1 || index > static_cast<long>(documents.size())) RaiseNoSuchMember();
  return documents[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<Document> Documents::Item(std::string_view name) const {
  for (const auto& document : App().documents_)
    if (automation::EqualsIgnoreCase(document->Name(), name) ||
        automation::EqualsIgnoreCase(document->FullName(), name))
      return document;
  RaiseNoSuchMember();
}

std::vector<std::shared_ptr<Document>> Documents::Items() const {
  return App().documents_;
}

std::shared_ptr<Document> Documents::Add(std::string_view templateName) {
  Application& app = App();
  system::Machine& machine = app.machine();
  std::unique_ptr<DocumentContent> content;
  if (templateName.empty()) {
    content = std::make_unique<DocumentContent>();
    content->SetPageSetup(NewDocumentPage(machine.locale().GetUserDefaultLCID()));
  } else {
    const std::string path =
        ResolvePath(machine.Service<WordHost>().DefaultFilePath(wdUserTemplatesPath), templateName);
    content = ReadFile(machine, path, true);
    content->SetAttachedTemplate(path);
    // The template's command bars stay in the template; the new document only refers to them.
    content->commandBars().clear();
  }
  content->SetCreated(machine.clock().Now());
  auto state = std::make_shared<DocumentState>(machine, std::move(content));
  state->name = "Document" + std::to_string(++app.documentsMade_);
  auto document = std::make_shared<Document>(application_, std::move(state));
  app.Adopt(document);
  return document;
}

std::shared_ptr<Document> Documents::Open(std::string_view fileName, bool readOnly) {
  Application& app = App();
  const std::string path = ResolvePath(app.openDirectory_, fileName);
  for (const auto& document : app.documents_)
    if (automation::EqualsIgnoreCase(document->FullName(), path)) {
      app.active_ = document;
      return document;
    }
  auto state = std::make_shared<DocumentState>(app.machine(), ReadFile(app.machine(), path));
  state->name = system::FileNameOf(path);
  state->folder = system::FolderOf(path);
  // A file whose read-only attribute is set, or one open for editing elsewhere, is read-only
  // here, as Word opens it.
  if (system::GetAttr(app.machine().files(), path) & system::vbReadOnly) readOnly = true;
  if (!readOnly)
    state->owner = office::OwnerFile::Take(app.machine(), path, office::OwnerFileStyle::Word);
  state->readOnly = readOnly || !state->owner;
  if (IsTemplateFile(path)) OpenTemplateBars(state);
  auto document = std::make_shared<Document>(application_, std::move(state));
  app.Adopt(document);
  return document;
}

void Documents::Close(std::optional<long> saveChanges) {
  for (const auto& document : std::vector(App().documents_)) document->Close(saveChanges);
}

}  // namespace platform::word
