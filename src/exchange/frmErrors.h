// The error list of a workbook save: the records the ERP refused. The server's process has one
// list (its default instance); the save shows it modeless after a save the ERP refused records of,
// and unloads it after a save without refusals. Until the list's lines exist it only loads and
// unloads.
#pragma once

#include "platform/forms/Forms.h"

namespace exchange {

class frmErrors : public platform::forms::Form {
 public:
  explicit frmErrors(platform::system::Process& process);
};

}  // namespace exchange
