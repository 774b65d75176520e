#include "apps/desktop/KeepDocuments.h"

#include <memory>

#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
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

}  // namespace

std::string FreeFileName(platform::system::Machine& machine, const std::string& folder,
                         const std::string& name, const std::string& extension) {
  std::string path = platform::system::JoinPath(folder, name + extension);
  for (int n = 2; machine.files().FileExists(path); ++n)
    path = platform::system::JoinPath(folder, name + " (" + std::to_string(n) + ")" + extension);
  return path;
}

std::vector<std::string> KeepNewDocuments(platform::system::Machine& machine,
                                          const std::string& folder) {
  std::vector<std::string> saved;
  for (const auto& app : Running<word::Application>(machine, word::WordHost::kProgId))
    for (const auto& document : app->Documents()->Items()) {
      if (!document->Path().empty()) continue;
      const std::string path = FreeFileName(machine, folder, document->Name(), ".docx");
      document->SaveAs(path);
      document->Close(word::wdDoNotSaveChanges);
      saved.push_back(path);
    }
  for (const auto& app : Running<excel::Application>(machine, excel::kExcelProgId))
    for (const auto& workbook : app->Workbooks()->Items()) {
      if (workbook->IsAddin() || !workbook->Path().empty()) continue;
      const std::string path = FreeFileName(machine, folder, workbook->Name(), ".xlsx");
      workbook->SaveAs(path);
      workbook->Close(false);
      saved.push_back(path);
    }
  return saved;
}

}  // namespace desktop
