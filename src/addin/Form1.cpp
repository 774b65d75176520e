#include "addin/Form1.h"

namespace addin {

Form1::Form1(platform::system::Process& process) : Form(process, "Form1") {
  Image1.SetVisible(false);
}

}  // namespace addin
