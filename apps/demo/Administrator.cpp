/*
 * Gives the demo's console user scripted answers to modal forms. OnModal stores one script per
 * form name, and DriveModal runs it when that form is shown modal. The helpers install the user
 * and register the publishing scripts.
 */
#include "apps/demo/Administrator.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "designer/admin/frmDisclaimer.h"
#include "designer/admin/frmPublishedInSessions.h"
#include "platform/system/Machine.h"

namespace demo {

namespace forms = platform::forms;

void Administrator::DriveModal(forms::Form& form) {
  const auto script = scripts_.find(form.Name());
  // A modal form with no script stops the demo.
  if (script == scripts_.end()) throw std::runtime_error("no script for " + form.Name());
  script->second(form);
}

Administrator& DemoUser(platform::system::Machine& machine) {
  // Reuses the machine's user if it is already an Administrator; otherwise it sets a new one,
  // printing to cout, as the user service.
  if (auto* user = dynamic_cast<Administrator*>(machine.FindService<forms::UserAgent>()))
    return *user;
  return static_cast<Administrator&>(
      machine.SetService<forms::UserAgent>(std::make_unique<Administrator>(std::cout)));
}

void ScriptPublishing(Administrator& administrator) {
  administrator.OnModal("frmDisclaimer", [](forms::Form& form) {
    static_cast<designer::admin::frmDisclaimer&>(form).cmdAgree.UserClick();
  });
  administrator.OnModal("frmPublishedInSessions", [](forms::Form& form) {
    auto& sessions = static_cast<designer::admin::frmPublishedInSessions&>(form);
    auto& rows = sessions.lvSessions.ListItems();
    if (rows.Count() == 0) throw std::runtime_error("no session offers the template");
    // Row 1 is ticked only when it is not ticked already.
    if (!rows.Item(1).Checked()) sessions.lvSessions.UserCheckItem(rows.Item(1));
    sessions.cmdOK.UserClick();
  });
}

void TypeAndLeave(forms::TextBox& box, std::string_view text, forms::Control& next) {
  box.UserFocus();
  box.SetSelStart(0);
  // Selecting the whole text makes the typing replace it rather than insert into it.
  box.SetSelLength(static_cast<long>(box.Text().size()));
  box.UserType(text);
  next.UserFocus();
}

}  // namespace demo
