// What the administration dialogs' report-view lists share: the row the user has chosen, and the
// sort order that a click on a column header turns round.
#pragma once

#include "platform/forms/ListView.h"

namespace designer::admin {

// The focused row when it is selected; nullptr when no row is (an empty list, or a row that only
// holds the focus).
platform::forms::ListItem* ChosenRow(platform::forms::ListView& list);

// Ascending becomes descending with the image "Descending" on the clicked header; anything else
// becomes ascending with "Ascending". Sorting is switched on; the column sorted on is left as it
// is.
void ToggleSortOrder(platform::forms::ListView& list, platform::forms::ColumnHeader& header);

}  // namespace designer::admin
