// Any bytes given to the workbook reader either open or raise an AutomationError: no crash, no
// hang, no other exception. What opens, the writer writes, and the reader opens that again as a
// workbook of the same sheets.
//
// An input that is not a zip archive is taken as the text of one part of a sound workbook (its
// first byte chooses which), so that the fuzzer reaches the XML readers past the archive's
// checksums.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ForeignWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

using platform::automation::AutomationError;
using namespace platform::ooxml;
using namespace platform::ooxml::excel;

namespace {

constexpr std::array<const char*, 6> kParts = {
    "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
    "xl/comments1.xml",         "xl/workbook.xml",      "xl/drawings/vmlDrawing1.vml"};

std::string Input(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size == 0 || bytes.starts_with("PK")) return bytes;
  static const std::string base = ooxml_excel_testing::ForeignWorkbook();
  Package package = Package::FromBytes(base);
  package.WritePart(kParts[data[0] % kParts.size()], bytes.substr(1));
  return package.Save();
}

// Well below the fuzzer's memory limit (-rss_limit_mb): a file that the limits let through and
// that still takes more memory than that is a finding.
constexpr ModelLimits kFuzzLimits{std::uint64_t{256} << 20, 5'000'000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<platform::excel::WorkbookModel> model;
  try {
    model = ReadWorkbook(Input(data, size), kFuzzLimits);
  } catch (const AutomationError&) {
    return 0;
  }
  std::string written;
  try {
    written = WriteWorkbook(*model, WorkbookKind::Workbook);
  } catch (const AutomationError& error) {
    // A property value of another type than its own is refused on writing (13), as Office does,
    // and a part kept unread whose data cannot be unpacked refuses the save as a damaged file.
    if (error.number() != 13 && error.number() != kFileCorrupt) __builtin_trap();
    return 0;
  }
  const auto reread = ReadWorkbook(written, kFuzzLimits);
  if (reread->sheets().size() != model->sheets().size()) __builtin_trap();
  return 0;
}
