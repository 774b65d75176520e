// The key-field check before an Excel insert: every table from which a chosen field is written
// back (Write marker) must also map all of its ERP key fields, or the workbook server could not
// find the record to write to. A key field counts as mapped when it is among the chosen fields
// under the same table path, when an empty named cell of the active sheet already holds it, or,
// when the insert location lies in a row group, when the template model maps it to a cell within
// the group's rows. The missing ones are listed in one question; on OK they are added to the
// chosen fields as read fields, on Cancel nothing changes and the insert stops.
#pragma once

namespace platform::forms {
class ListItemsCollection;
class ListView;
class TreeView;
}  // namespace platform::forms
namespace platform::system {
class Process;
}

namespace designer::writer {

// The controls of the calling form that the check reads and fills besides the chosen rows.
struct KeyFieldForm {
  // The form's table tree (node keys are key paths): the table text of an added field's text and
  // its icon come from the node of its table path.
  const platform::forms::TreeView& tree;
  // The wizard's lists of fields not grouped, of fields only read, and of chosen fields: each
  // added key field is appended to them, in this order, when the check runs from the wizard.
  platform::forms::ListView* fieldsToGroup = nullptr;
  platform::forms::ListView* propertiesToWrite = nullptr;
  platform::forms::ListView* chosenFields = nullptr;
};

// True to go on with the insert (missing key fields, if any, now stand in `rows`), false when
// the designer chose Cancel (nothing added). `rows` holds chosen-field rows: key = field key, text
// = chosen-field text, tag = Office field name, SubItems(1) = attribute markers, SubItems(2) =
// domain type, SubItems(3) = digits after. Never raises: a step that fails is passed over.
bool AddMissingKeyFields(platform::system::Process& process,
                         platform::forms::ListItemsCollection& rows, bool fromWizard,
                         const KeyFieldForm& form);

}  // namespace designer::writer
