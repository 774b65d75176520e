/*
 * Opens the published-templates list for an action. It sets the action before anything touches the
 * form, then applies the optional captions by text number, then shows the form modeless.
 */
#include "designer/entry/OpenPublishedTemplates.h"

#include "common/TextLoader.h"
#include "designer/admin/frmPublishedTemplates.h"

namespace designer::entry {

void OpenPublishedTemplates(platform::system::Process& process, const std::string& typeOfAction,
                            std::optional<PublishedTemplatesCaptions> captions) {
  auto form = platform::forms::DefaultInstance<admin::frmPublishedTemplates>(process);
  form->typeOfAction = typeOfAction;
  if (captions) {
    form->SetCaption(common::GetResourceString(process, captions->form));
    form->cmdOK.SetCaption(common::GetResourceString(process, captions->okButton));
  }
  form->Show();
}

}  // namespace designer::entry
