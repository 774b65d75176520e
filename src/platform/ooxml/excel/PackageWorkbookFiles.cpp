#include "platform/ooxml/excel/PackageWorkbookFiles.h"

#include <new>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/excel/Constants.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Install.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/EncryptedFile.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace platform::ooxml::excel {
namespace {

using platform::excel::kExcelError;

bool IsTemplatePath(std::string_view path) {
  for (std::string_view extension : {".xlt", ".xltx", ".xltm"})
    if (path.size() > extension.size() &&
        automation::EqualsIgnoreCase(path.substr(path.size() - extension.size()), extension))
      return true;
  return false;
}

[[noreturn]] void RaiseNotAWorkbook(std::string_view path, std::string_view reason) {
  std::string description = "Excel cannot open the file '" + std::string(path) +
                            "' because the file format or file extension is not valid. Verify "
                            "that the file has not been corrupted and that the file extension "
                            "matches the format of the file.";
  if (!reason.empty()) description += " (" + std::string(reason) + ")";
  automation::Raise(kExcelError, "Excel", std::move(description));
}

// A sound file that needs more memory than a workbook may take here: told as such, never as
// damage (the limit is the machine's MaxModelMegabytes, see ModelLimits.h).
[[noreturn]] void RaiseTooLarge(std::string_view path, std::string_view reason) {
  std::string description = "Excel cannot open the file '" + std::string(path) +
                            "' with the available resources: it is too large for the memory a "
                            "workbook may use.";
  if (!reason.empty()) description += " (" + std::string(reason) + ")";
  automation::Raise(kExcelError, "Excel", std::move(description));
}

}  // namespace

std::unique_ptr<platform::excel::WorkbookModel> PackageWorkbookFiles::Read(std::string_view path) {
  system::FileSystem& files = machine_.files();
  if (!files.FileExists(path)) platform::excel::RaiseFileNotFound(path);
  // The file's bytes stay with the workbook while it is open (parts nobody changed are saved
  // from them): a file larger than the model may be cannot be held.
  const ModelLimits limits = ModelLimitsOf(machine_);
  if (static_cast<std::uint64_t>(files.FileLen(path)) > limits.maxModelBytes)
    RaiseTooLarge(path, "the file alone is larger than " +
                            std::to_string(limits.maxModelBytes >> 20) + " MB");
  std::string bytes;
  try {
    bytes = files.ReadFile(path);
  } catch (const automation::AutomationError&) {
    automation::Raise(kExcelError, "Excel", "Cannot access '" + std::string(path) + "'.");
  }
  try {
    std::shared_ptr<const PackageEncryption> encryption;
    if (IsEncryptedPackage(bytes)) {
      auto decrypted = PackageEncryption::Decrypt(bytes, DefaultPasswordOf(machine_));
      if (!decrypted)
        automation::Raise(kExcelError, "Excel",
                          "The file '" + std::string(path) +
                              "' is protected by a password. Excel cannot open it here.");
      encryption = std::make_shared<const PackageEncryption>(std::move(decrypted->encryption));
      bytes = std::move(decrypted->package);
    }
    auto workbook = ReadWorkbook(std::move(bytes), limits);
    if (encryption) {
      auto kept =
          std::make_shared<KeptWorkbook>(dynamic_cast<const KeptWorkbook&>(*workbook->fileData));
      kept->encryption = std::move(encryption);
      workbook->fileData = std::move(kept);
    }
    return workbook;
  } catch (const automation::AutomationError& error) {
    if (error.number() != kFileCorrupt) throw;
    if (IsTooLarge(error)) {
      // What the package layer said after its own text, without the parentheses around it.
      std::string_view why = std::string_view(error.description()).substr(kFileTooLargeText.size());
      if (why.starts_with(" (") && why.ends_with(")")) why = why.substr(2, why.size() - 3);
      RaiseTooLarge(path, why);
    }
    RaiseNotAWorkbook(path, error.description());
  } catch (const std::bad_alloc&) {
    RaiseTooLarge(path, "there is not enough memory to open it");
  }
}

void PackageWorkbookFiles::Write(const platform::excel::WorkbookModel& workbook,
                                 std::string_view path) {
  const auto* kept = dynamic_cast<const KeptWorkbook*>(workbook.fileData.get());
  auto put = [&](std::span<const std::string_view> pieces) {
    // A workbook that came encrypted is saved encrypted the same way; the package is never
    // written as it is.
    std::string encrypted;
    std::string_view whole;
    if (kept && kept->encryption) {
      std::string package;
      for (const std::string_view piece : pieces) package += piece;
      encrypted = kept->encryption->Encrypt(package);
      whole = encrypted;
      pieces = std::span(&whole, 1);
    }
    try {
      machine_.files().WriteFile(path, pieces);
    } catch (const automation::AutomationError& error) {
      // A full disk is told as it is (61, as Word tells it): the user can make room and save again.
      if (error.number() == automation::err::kDiskFull) throw;
      automation::Raise(kExcelError, "Excel", "Cannot access '" + std::string(path) + "'.");
    }
  };
  WriteWorkbook(workbook, IsTemplatePath(path) ? WorkbookKind::Template : WorkbookKind::Workbook,
                machine_.Service<Compressor>(), SaveContextOf(machine_), put);
}

void InstallWorkbookFiles(system::Machine& machine) {
  platform::excel::Install(machine);
  machine.Service<platform::excel::ExcelService>().SetFiles(
      std::make_unique<PackageWorkbookFiles>(machine));
}

}  // namespace platform::ooxml::excel
