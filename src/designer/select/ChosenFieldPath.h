// A chosen field's path, as the field properties dialogs show it in list mode: one node for each
// segment of the field's key (segments each ended by "|", the last one the field itself). A
// segment that is a node of the field selection dialog's table tree takes that node's text and
// image; the field's own segment takes the chosen-field text and the item's icon. Every node is
// expanded, each a child of the one before.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::select {

void AddChosenFieldPath(platform::forms::TreeView& path, const platform::forms::TreeView& tableTree,
                        const platform::forms::ListItem& chosenField);

}  // namespace designer::select
