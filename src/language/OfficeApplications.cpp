#include "language/OfficeApplications.h"

#include <string>

#include "common/TextLoader.h"
#include "language/GlossendTexts.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"

namespace language::modGeneral {
namespace {

constexpr long kTextApplicationsRunning = 315;
constexpr long kTextCloseThem = 316;
constexpr long kTextWord = 953;
constexpr long kTextExcel = 954;
constexpr const char* kLineBreak = "\r\n";

}  // namespace

bool OfficeApplicationsRunning(platform::system::Process& process) {
  auto& windows = process.machine().windows();
  std::string running;
  if (windows.FindWindowA("OpusApp") != 0) running = common::GetResourceString(process, kTextWord);
  if (windows.FindWindowA("XLMAIN") != 0) {
    if (!running.empty()) running += kLineBreak;
    running += common::GetResourceString(process, kTextExcel);
  }
  if (running.empty()) return false;
  namespace forms = platform::forms;
  forms::MsgBox(
      process,
      common::GetResourceString(process, kTextApplicationsRunning) + kLineBreak + kLineBreak +
          running + kLineBreak + kLineBreak + common::GetResourceString(process, kTextCloseThem),
      forms::vbCritical | forms::vbOKOnly, common::GetResourceString(process, kTextTitle));
  return true;
}

}  // namespace language::modGeneral
