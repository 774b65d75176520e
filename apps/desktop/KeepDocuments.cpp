#include "apps/desktop/KeepDocuments.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FilesInUse.h"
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

// A name this run cannot use for a reason that stays (an open workbook has it, or something that
// no owner may remove stands at its owner file's name) is passed by for the next free one, a few
// times at the most: a folder full of such names gives the document up rather than search on.
constexpr int kNamesToTry = 20;
// A name that another program is saving to at this moment (a live owner's file stands beside it)
// is passed by without counting among those: it says nothing of the names after it, and programs
// saving into one folder at once walk the same names, so a run meets about as many of them as
// there are such programs. The bound only keeps the walk finite.
constexpr int kHeldNamesToPass = 1000;

constexpr const char* kNoNameUsable = "no name in the folder could be used for it";
constexpr const char* kNotOnDisk = "it could not be put on disk";

// What a name is to a save at this moment.
enum class NameUse { Free, Held, Unusable };

// Whether a failed save was Word's or Excel's own refusal (their errors) rather than the disk's: a
// full disk and the file system's errors, which they pass on as they are.
bool RefusedByTheApplication(const platform::automation::AutomationError& error) {
  return error.number() != platform::automation::err::kDiskFull &&
         (error.source() == "Word" || error.source() == "Excel");
}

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
  State(platform::system::Machine& machine, const std::string& folder, std::size_t group)
      : machine(machine), folder(folder), names(machine, folder), group(group) {}

  // The batch the documents being saved are written to, opened when none is.
  platform::system::NewFilesBatch& Batch() {
    if (batch) return *batch;
    batch.emplace(machine.files(), platform::system::NewFilesBatch::Existing::Keep);
    batch->SetNameChooser([this](const fs::path& taken) {
      return taken.parent_path() / names.Next(taken.filename().string());
    });
    return *batch;
  }

  // Saves a document as "<name><extension>" or the next free name, written to the batch. A save
  // that the disk fails at a free name (full) gives the document up: another name would fare no
  // better, and would only leave it under a number it has no reason to carry. One that Word or
  // Excel refuses there was refused for its name, which another program may have taken between
  // the look and the save: that is no try while the other still holds it (the name is passed
  // by), and a try otherwise (the name is looked at again, and tried again when free).
  void Save(const std::string& name, const std::string& extension, const auto& saveAs) {
    auto& files = machine.files();
    Batch();
    int unusable = 0, held = 0;
    std::string path;  // the name being tried; empty for the next
    std::string why = kNoNameUsable;
    while (unusable < kNamesToTry && held < kHeldNamesToPass) {
      if (path.empty()) path = platform::system::JoinPath(folder, names.Take(name, extension));
      const NameUse use = Use(path);
      if (use != NameUse::Free) {
        ++(use == NameUse::Held ? held : unusable);
        path.clear();
        continue;
      }
      try {
        saveAs(path);
        written.push_back(files.HostPathToWrite(path));
        return;
      } catch (const platform::automation::AutomationError& error) {
        why = error.description();
        if (!RefusedByTheApplication(error)) break;
        if (!HeldByAnotherProgram(path)) ++unusable;
      }
    }
    kept.notKept.push_back({name + extension, why});
  }

  // Whether a save to the path would be refused for its name, and for how long: another program
  // is saving to it (its owner file stands) until it has saved; a running Excel has a workbook of
  // that name open, or something that is no owner file stands at its owner file's name, for good.
  NameUse Use(const std::string& path) {
    const fs::path owner = platform::system::LiveOwnerOf(machine.files().HostPathToWrite(path));
    if (!owner.empty()) {
      std::error_code ec;
      const auto type = fs::symlink_status(owner, ec).type();
      // An owner file gone since it was found was one a save had just let go.
      if (type == fs::file_type::regular || type == fs::file_type::not_found) return NameUse::Held;
      return NameUse::Unusable;
    }
    const std::string name = platform::system::FileNameOf(path);
    for (const auto& app : Running<excel::Application>(machine, excel::kExcelProgId))
      for (const auto& workbook : app->OpenWorkbooks())
        if (platform::automation::EqualsIgnoreCase(workbook->Name(), name))
          return NameUse::Unusable;
    return NameUse::Free;
  }

  // Whether another program's live owner file stands at the path (one of this program's is a
  // failed save's own).
  bool HeldByAnotherProgram(const std::string& path) {
    const fs::path owner = platform::system::LiveOwnerOf(machine.files().HostPathToWrite(path));
    return !owner.empty() && platform::system::OwnerProcessOf(owner) != ::getpid();
  }

  void SaveAndClose(word::Document& document) {
    Save(document.Name(), ".docx", [&](const std::string& path) { document.SaveAs(path); });
    document.Close(word::wdDoNotSaveChanges);
  }

  // Puts the batch's files on disk and closes it; each document written is then kept or not.
  void Commit() {
    if (!batch) return;
    std::string why = kNotOnDisk;
    try {
      batch->Commit();
    } catch (const platform::automation::AutomationError& error) {
      // What was not put on disk is told below, document by document, and given up: a file that
      // appeared later would be one no path was printed for.
      why = error.description();
      batch->Discard();
    }
    std::map<fs::path, fs::path> named;
    for (const auto& file : batch->Committed()) named.emplace(file.written, file.named);
    const auto& files = machine.files();
    for (const fs::path& path : written) {
      const auto found = named.find(path);
      if (found != named.end())
        kept.saved.push_back(files.WindowsPath(found->second));
      else
        kept.notKept.push_back({path.filename().string(), why});
    }
    written.clear();
    batch.reset();
  }

  platform::system::Machine& machine;
  std::string folder;
  FreeNames names;
  std::size_t group;
  // New files all, even where a file appeared since the folder was read: written as they are
  // saved, put on disk together, never over another file. Open only from the first save to the
  // commit, so that no other file of the machine is written to it.
  std::optional<platform::system::NewFilesBatch> batch;
  std::vector<fs::path> written;  // host paths of the batch's documents, in the order saved
  KeptDocuments kept;             // what was put on disk, or given up, so far
  bool keeping = false;           // a save letting window events through looks no further
};

NewDocuments::NewDocuments(platform::system::Machine& machine, const std::string& folder,
                           AsFinished asFinished)
    : state_(std::make_unique<State>(machine, folder, std::max<std::size_t>(asFinished.group, 1))) {
}

NewDocuments::~NewDocuments() = default;

void NewDocuments::KeepFinished() {
  State& state = *state_;
  if (state.keeping) return;
  state.keeping = true;
  struct Done {
    bool& keeping;
    ~Done() { keeping = false; }
  } done{state.keeping};
  for (const auto& app : Running<word::Application>(state.machine, word::WordHost::kProgId)) {
    const auto documents = app->Documents()->Items();
    if (documents.size() <= state.group) continue;
    std::shared_ptr<word::Document> active;
    platform::automation::PassOver([&] { active = app->ActiveDocument(); });
    std::vector<std::shared_ptr<word::Document>> finished;
    for (const auto& document : documents)
      if (document != documents.back() && document != active && document->Path().empty())
        finished.push_back(document);
    if (finished.size() < state.group) continue;
    for (const auto& document : finished) state.SaveAndClose(*document);
  }
  state.Commit();
}

void NewDocuments::SaveAll() {
  State& state = *state_;
  for (const auto& app : Running<word::Application>(state.machine, word::WordHost::kProgId))
    for (const auto& document : app->Documents()->Items())
      if (document->Path().empty()) state.SaveAndClose(*document);
  for (const auto& app : Running<excel::Application>(state.machine, excel::kExcelProgId))
    for (const auto& workbook : app->Workbooks()->Items()) {
      if (workbook->IsAddin() || !workbook->Path().empty()) continue;
      state.Save(workbook->Name(), ".xlsx",
                 [&](const std::string& path) { workbook->SaveAs(path); });
      workbook->Close(false);
    }
}

KeptDocuments NewDocuments::Keep() {
  state_->Commit();
  return state_->kept;
}

std::vector<std::string> TellNotKept(const std::vector<NotKept>& notKept) {
  std::vector<std::pair<std::string, std::vector<std::string>>> byReason;
  for (const NotKept& document : notKept) {
    auto reason = std::find_if(byReason.begin(), byReason.end(),
                               [&](const auto& told) { return told.first == document.why; });
    if (reason == byReason.end()) reason = byReason.insert(byReason.end(), {document.why, {}});
    reason->second.push_back(document.name);
  }
  std::vector<std::string> told;
  for (const auto& [why, names] : byReason) {
    std::string text = names.size() == 1 ? "the document " : "the documents ";
    for (std::size_t i = 0; i < names.size(); ++i)
      text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    told.push_back(text + " could not be kept: " + why);
  }
  return told;
}

KeptDocuments KeepNewDocuments(platform::system::Machine& machine, const std::string& folder) {
  NewDocuments documents(machine, folder, NewDocuments::AsFinished{});
  documents.SaveAll();
  return documents.Keep();
}

}  // namespace desktop
