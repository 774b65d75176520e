/*
 * Looks for Word and Excel main windows by class, only for those selected in the bit mask. If any
 * is found, it shows one critical message naming them and returns true.
 */
#include "common/OfficeApplications.h"

#include <string>

#include "common/TextLoader.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"

namespace common {
namespace {

constexpr long kTextApplicationsRunning = 315;
constexpr long kTextCloseThem = 316;
constexpr long kTextWord = 953;
constexpr long kTextExcel = 954;
// CR LF separates the names and the paragraphs of the message.
constexpr const char* kLineBreak = "\r\n";

}  // namespace

bool OfficeApplicationsRunning(platform::system::Process& process, int applications,
                               long titleText) {
  auto& windows = process.machine().windows();
  std::string running;
  if ((applications & kWordApplication) && windows.FindWindowA("OpusApp") != 0)
    running = GetResourceString(process, kTextWord);
  // Each bit is tested on its own: 3 checks both, and 0 checks none and returns false without a
  // message.
  if ((applications & kExcelApplication) && windows.FindWindowA("XLMAIN") != 0) {
    // The line break goes only between two names, so with both running Word's text comes first,
    // then Excel's on the next line.
    if (!running.empty()) running += kLineBreak;
    running += GetResourceString(process, kTextExcel);
  }
  if (running.empty()) return false;
  namespace forms = platform::forms;
  // The message is the running text, a blank line, the names, a blank line, then the close-them
  // text.
  forms::MsgBox(process,
                GetResourceString(process, kTextApplicationsRunning) + kLineBreak + kLineBreak +
                    running + kLineBreak + kLineBreak + GetResourceString(process, kTextCloseThem),
                forms::vbCritical | forms::vbOKOnly, GetResourceString(process, titleText));
  return true;
}

}  // namespace common
