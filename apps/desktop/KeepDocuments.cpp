#include "apps/desktop/KeepDocuments.h"

#include <memory>
#include <set>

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

namespace {

template <class T>
std::vector<std::shared_ptr<T>> Running(platform::system::Machine& machine,
                                        std::string_view progId) {
  std::vector<std::shared_ptr<T>> found;
  for (const auto& object : machine.classes().AllRunning(progId))
    if (auto typed = std::dynamic_pointer_cast<T>(object)) found.push_back(typed);
  return found;
}

// The names taken in the folder: what it held when the keeping began, and what was kept since.
class FreeNames {
 public:
  FreeNames(platform::system::Machine& machine, const std::string& folder) : folder_(folder) {
    for (const auto& name : machine.files().ListFiles(folder)) taken_.insert(Key(name));
    for (const auto& name : machine.files().ListFolders(folder)) taken_.insert(Key(name));
  }

  // "<folder>\<name><extension>", else the first "<name> (n)<extension>" with n from 2 that is
  // free; the name is taken from then on.
  std::string Take(const std::string& name, const std::string& extension) {
    std::string file = name + extension;
    for (int n = 2; taken_.contains(Key(file)); ++n)
      file = name + " (" + std::to_string(n) + ")" + extension;
    taken_.insert(Key(file));
    return platform::system::JoinPath(folder_, file);
  }

 private:
  static std::string Key(const std::string& name) { return platform::automation::LCase(name); }

  std::string folder_;
  std::set<std::string> taken_;
};

}  // namespace

std::vector<std::string> KeepNewDocuments(platform::system::Machine& machine,
                                          const std::string& folder) {
  std::vector<std::string> saved;
  FreeNames names(machine, folder);
  // New files all: written as they are saved, put on disk together.
  platform::system::NewFilesBatch batch(machine.files());
  for (const auto& app : Running<word::Application>(machine, word::WordHost::kProgId))
    for (const auto& document : app->Documents()->Items()) {
      if (!document->Path().empty()) continue;
      const std::string path = names.Take(document->Name(), ".docx");
      document->SaveAs(path);
      document->Close(word::wdDoNotSaveChanges);
      saved.push_back(path);
    }
  for (const auto& app : Running<excel::Application>(machine, excel::kExcelProgId))
    for (const auto& workbook : app->Workbooks()->Items()) {
      if (workbook->IsAddin() || !workbook->Path().empty()) continue;
      const std::string path = names.Take(workbook->Name(), ".xlsx");
      workbook->SaveAs(path);
      workbook->Close(false);
      saved.push_back(path);
    }
  batch.Commit();
  return saved;
}

}  // namespace desktop
