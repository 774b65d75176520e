/*
 * Helpers for report-view lists: the row the user has chosen, and the sort toggle for a header
 * click.
 */
#include "designer/admin/ReportLists.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::Variant;

forms::ListItem* ChosenRow(forms::ListView& list) {
  forms::ListItem* row = list.SelectedItem();
  // SelectedItem is null for an empty list, so it is tested before Selected() is called on it.
  return row && row->Selected() ? row : nullptr;
}

void ToggleSortOrder(forms::ListView& list, forms::ColumnHeader& header) {
  if (list.SortOrder() == forms::lvwAscending) {
    list.SetSortOrder(forms::lvwDescending);
    header.SetIcon(Variant("Descending"));
  } else {
    list.SetSortOrder(forms::lvwAscending);
    header.SetIcon(Variant("Ascending"));
  }
  list.SetSorted(true);
}

}  // namespace designer::admin
