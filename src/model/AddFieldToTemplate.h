// Module `Tree`: adding a chosen field to the template model. The field key names the table
// occurrences from the root down to the field's table (model/KeyPath.h); every occurrence the model
// does not hold yet is created on the way, with a new group id and the text of its tree node as its
// description, and the field becomes a `PropertyNode` of the last one with the attributes the
// designer gave it.
#pragma once

#include <cstdint>
#include <string>

namespace platform::forms {
class TreeView;
}
namespace platform::system {
class Process;
}

namespace model {

// A chosen field as the chosen-field list carries it.
struct ChosenField {
  std::string fieldKey;         // key path of its table occurrence, the field name and "|"
  std::string text;             // the chosen-field text
  std::string officeFieldName;  // the name it carries in the document
  std::string markers;          // attribute markers: texts 213 (Write) and 214 (Group by); Excel
  int icon = 7;                 // 7 to 10: 8 and 10 repeating, 9 and 10 a marked field's blank
  std::string domainType;
  std::int32_t digitsAfter = 0;
};

// Adds the field chosen from `treeView`, whose node under the key path of each table occurrence new
// to the model gives that occurrence's description. In Excel the Write marker makes the field's
// direction 3 and sets `writeFlag` (never cleared here), the Group-by marker makes it group by, and
// icons 9 and 10 drop the leading blank of its text; in Word the markers are ignored. The last
// table occurrence becomes repeating (3) for icons 8 and 10, else 1, whether or not the field is
// new; a field already there under its Office field name is left as it is. Nothing is caught: a
// missing tree node for a new occurrence or a key already present ends the call, keeping the
// occurrences added before.
void AddFieldToTemplate(platform::system::Process& process,
                        const platform::forms::TreeView& treeView, const ChosenField& field,
                        bool& writeFlag);

}  // namespace model
