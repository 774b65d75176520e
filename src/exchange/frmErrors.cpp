#include "exchange/frmErrors.h"

namespace exchange {

frmErrors::frmErrors(platform::system::Process& process) : Form(process, "frmErrors") {}

}  // namespace exchange
