// The conversion behind Convert. The rebuild on the base template is not part of the program yet:
// every conversion is refused, and there is no safety copy to put back.
#include "upgrade/frmMain.h"

namespace upgrade {

bool frmMain::ConvertTemplate(const std::string& strTemplate) {
  (void)strTemplate;
  return false;
}

void frmMain::RestoreBackup(const std::string& strTemplate) {
  (void)strTemplate;
}

}  // namespace upgrade
