// How the administration dialogs call a TemplateManager procedure: on an object of the dialog's
// own through the per-call protocol (erp/QarnProtocol.h), with an error shown once the normal
// pointer is back, under 501 for the bridge's errors and under the dialog's caption for the others.
#pragma once

#include <functional>
#include <string>

#include "erp/QarnProtocol.h"

namespace designer::admin {

struct DialogProcedure {
  long captionText = 0;
  // No reset before the call and no registration with the user session.
  bool withoutSetUp = false;
  // The object that answered is released without its closing reset; one that refused is reset.
  bool resetOnlyWhenRefused = false;
};

// Runs `body` (the call and the reading of its outputs); false on an error, shown.
bool RunDialogProcedure(platform::system::Process& process, const DialogProcedure& procedure,
                        const std::function<bool(erp::QarnCall& call)>& body);

// The texts of a flat list output (`sizeString`, `getStringAt`) two by two, in order: `add` gets
// each pair once both texts are read; a last text without its pair is none.
void ReadTextPairs(const erp::QarnTable& list,
                   const std::function<void(std::string first, std::string second)>& add);

}  // namespace designer::admin
