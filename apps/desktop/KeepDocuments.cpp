#include "apps/desktop/KeepDocuments.h"

#include <map>
#include <set>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/NewFilesBatch.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace desktop {

namespace excel = platform::excel;
namespace word = platform::word;
namespace fs = std::filesystem;

namespace {

// A save to a name that another program is saving to at the same moment is refused (its owner
// file stands there): the next free name is taken, a few times at the most, as a save that keeps
// failing fails for another reason.
constexpr int kNamesToTry = 20;

template <class T>
std::vector<std::shared_ptr<T>> Running(platform::system::Machine& machine,
                                        std::string_view progId) {
  std::vector<std::shared_ptr<T>> found;
  for (const auto& object : machine.classes().AllRunning(progId))
    if (auto typed = std::dynamic_pointer_cast<T>(object)) found.push_back(typed);
  return found;
}

// The names taken in the folder: what it held when the keeping began, and what was given out
// since. A document's file name leads back to the name and extension it was made from, so that a
// name found taken on disk can be followed by the next one.
class FreeNames {
 public:
  FreeNames(platform::system::Machine& machine, const std::string& folder) {
    for (const auto& name : machine.files().ListFiles(folder)) taken_.insert(Key(name));
    for (const auto& name : machine.files().ListFolders(folder)) taken_.insert(Key(name));
  }

  // "<name><extension>", else the first "<name> (n)<extension>" with n from 2 that is free; the
  // name is taken from then on.
  std::string Take(const std::string& name, const std::string& extension) {
    std::string file = name + extension;
    for (int n = 2; taken_.contains(Key(file)); ++n)
      file = name + " (" + std::to_string(n) + ")" + extension;
    taken_.insert(Key(file));
    madeFrom_[file] = {name, extension};
    return file;
  }

  // The next free name after `file`, one that Take gave out.
  std::string Next(const std::string& file) {
    const auto [name, extension] = madeFrom_.at(file);
    return Take(name, extension);
  }

 private:
  static std::string Key(const std::string& name) { return platform::automation::LCase(name); }

  std::set<std::string> taken_;
  std::map<std::string, std::pair<std::string, std::string>> madeFrom_;
};

}  // namespace

struct NewDocuments::State {
  State(platform::system::Machine& machine, const std::string& folder)
      : machine(machine),
        names(machine, folder),
        batch(machine.files(), platform::system::NewFilesBatch::Existing::Keep) {
    batch.SetNameChooser([this](const fs::path& taken) {
      return taken.parent_path() / names.Next(taken.filename().string());
    });
  }

  platform::system::Machine& machine;
  FreeNames names;
  // New files all, even where a file appeared since the folder was read: written as they are
  // saved, put on disk together, never over another file.
  platform::system::NewFilesBatch batch;
  std::vector<fs::path> written;     // host paths, in the order saved
  std::vector<std::string> unsaved;  // file names of documents no name could be saved under
};

NewDocuments::NewDocuments(platform::system::Machine& machine, const std::string& folder)
    : state_(std::make_unique<State>(machine, folder)) {
  auto& files = machine.files();
  const auto save = [&](const std::string& name, const std::string& extension, auto&& saveAs) {
    for (int attempt = 0; attempt < kNamesToTry; ++attempt) {
      const std::string path =
          platform::system::JoinPath(folder, state_->names.Take(name, extension));
      try {
        saveAs(path);
        state_->written.push_back(files.HostPathToWrite(path));
        return;
      } catch (const platform::automation::AutomationError&) {
        // Taken by another program's save, or not to be written: the next name is tried.
      }
    }
    state_->unsaved.push_back(name + extension);
  };
  for (const auto& app : Running<word::Application>(machine, word::WordHost::kProgId))
    for (const auto& document : app->Documents()->Items()) {
      if (!document->Path().empty()) continue;
      save(document->Name(), ".docx", [&](const std::string& path) { document->SaveAs(path); });
      document->Close(word::wdDoNotSaveChanges);
    }
  for (const auto& app : Running<excel::Application>(machine, excel::kExcelProgId))
    for (const auto& workbook : app->Workbooks()->Items()) {
      if (workbook->IsAddin() || !workbook->Path().empty()) continue;
      save(workbook->Name(), ".xlsx", [&](const std::string& path) { workbook->SaveAs(path); });
      workbook->Close(false);
    }
}

NewDocuments::~NewDocuments() = default;

KeptDocuments NewDocuments::Keep() {
  try {
    state_->batch.Commit();
  } catch (const platform::automation::AutomationError&) {
    // What was not put on disk is told below, document by document, and given up: a file that
    // appeared later would be one no path was printed for.
    state_->batch.Discard();
  }
  std::map<fs::path, fs::path> named;
  for (const auto& file : state_->batch.Committed()) named.emplace(file.written, file.named);
  KeptDocuments kept;
  kept.notKept = state_->unsaved;
  const auto& files = state_->machine.files();
  for (const fs::path& path : state_->written) {
    const auto found = named.find(path);
    if (found != named.end())
      kept.saved.push_back(files.WindowsPath(found->second));
    else
      kept.notKept.push_back(path.filename().string());
  }
  return kept;
}

KeptDocuments KeepNewDocuments(platform::system::Machine& machine, const std::string& folder) {
  return NewDocuments(machine, folder).Keep();
}

}  // namespace desktop
