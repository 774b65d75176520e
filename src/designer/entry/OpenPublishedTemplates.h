// How the Copy, Delete and Unpublish members open the list of the ERP's templates: the action is
// set before anything else touches the form (its load fills the list by the action and HostKind),
// then, where the member gives them, the form's caption and the caption of its OK button (both by
// text number; setting the first loads the form), then the form is shown modeless.
#pragma once

#include <optional>
#include <string>

namespace platform::system {
class Process;
}

namespace designer::entry {

struct PublishedTemplatesCaptions {
  long form;
  long okButton;
};

void OpenPublishedTemplates(platform::system::Process& process, const std::string& typeOfAction,
                            std::optional<PublishedTemplatesCaptions> captions);

}  // namespace designer::entry
