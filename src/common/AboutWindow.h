// The About window of the maintenance programs: the product's version, the program's own version
// and which parts of the system the installation put on this machine, as a list of ten rows. A
// fixed dialog without minimise or maximise button, not in the task bar; OK (Enter and Esc) and
// Close unload it.
//
// The programs differ only in the label of the program's own row (their title text); every other
// row, with "VERSION" and the four component values under "Software\Qarn\Kelvane", is the same.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace common {

class frmAbout : public platform::forms::Form {
 public:
  // `programText`: the text number of the program's own row.
  frmAbout(platform::system::Process& process, long programText);

  platform::forms::PictureBox& picQarnLogo = Add<platform::forms::PictureBox>("picQarnLogo");
  platform::forms::ListView& lvAbout = Add<platform::forms::ListView>("lvAbout");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdClose = Add<platform::forms::CommandButton>("cmdClose");

  // The product version, read when the window loads.
  std::string strVersion;
  // The last component value StatusComponent read.
  std::string strInstalled;

  // Text 961 (installed) or 962 (not): with no option, installed unless the value is exactly "0";
  // with "U", installed only for exactly "1"; any other option, not installed.
  std::string StatusComponent(const std::string& strComponent, const std::string& strOption);

 protected:
  void Form_Load() override;

 private:
  void AddRow(const std::string& label, const std::string& value = {}, bool bold = false);

  long programText_;
};

}  // namespace common
