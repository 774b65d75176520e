/*
 * Walks a field key one "|"-ended segment at a time and builds the model path to the field's
 * table. A segment's last digit picks the step: kind 1 finds or creates a root in the process-wide
 * `Tree`, kinds 2 to 6 find or create a child of the occurrence reached so far, and any other
 * segment leaves that occurrence unchanged. A child segment reached before any root raises 91. New
 * occurrences get their group id from `NewGroupId`, their parent's group id, and a repeating value
 * from `RepeatingForKind`.
 */
#include "model/AddFieldToTemplate.h"

#include <memory>

#include "common/FieldMarkers.h"
#include "common/TextLoader.h"
#include "model/DesignerContext.h"
#include "model/KeyPath.h"
#include "model/Nodes.h"
#include "model/PublicDeclarations.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/TreeView.h"
#include "platform/system/Process.h"

namespace model {

using platform::forms::TreeView;

namespace {

constexpr long kWriteMarker = 213;
constexpr long kGroupByMarker = 214;

// The table code of a reference segment: the 8 characters after "refers to" and its blank (taken
// from position 10 of the name when the name holds no "refers to").
std::string ReferencedTable(const std::string& name) {
  // For "X refers to ABCDEFGH", at is 2 and start is 12, giving "ABCDEFGH". A start past the end
  // gives an empty code, and a short tail gives fewer than 8 characters.
  const auto at = name.find("refers to");
  const std::size_t start = at == std::string::npos ? 9 : at + 10;
  return start < name.size() ? name.substr(start, 8) : std::string();
}

// The text of the tree's node under a key path; 35601 when there is none.
std::string NodeText(const TreeView& treeView, const std::string& key) {
  return treeView.Nodes()(platform::automation::Variant(key)).Text();
}

// The current occurrence's child under `path`, created when the model does not hold it.
std::shared_ptr<TableNode> Child(platform::system::Process& process, const TreeView& treeView,
                                 TableNode* current, const std::string& path,
                                 const std::string& name, int kind) {
  if (!current) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  // A child is looked up by its full key path among the current occurrence's table children.
  if (auto found = current->GetTableChild(path)) return found;
  auto node = std::make_shared<TableNode>();
  node->GroupId = NewGroupId(process);
  node->ParentGroupId = current->GroupId;
  // Kinds 2 and 5 take their table code from the "refers to" part of the name; the other kinds
  // take the name's first 8 characters.
  node->QarnTable = kind == 2 || kind == 5 ? ReferencedTable(name) : name.substr(0, 8);
  node->TableDescription = NodeText(treeView, path);
  node->Condition = name;
  node->Repeating = RepeatingForKind(process, kind, node->QarnTable, current->Repeating);
  node->Fullpath = path;
  current->AddTableChild(node, node->Fullpath);
  return node;
}

std::shared_ptr<TableNode> Root(platform::system::Process& process, const TreeView& treeView,
                                const std::string& path, const std::string& name) {
  Tree& tree = process.State<Tree>();
  // An existing root is found by RootKey(name), not by path, so its tree node is read only when
  // the root is new.
  if (auto found = tree.GetTableNode(RootKey(name))) return found;
  auto node = std::make_shared<TableNode>();
  node->GroupId = NewGroupId(process);
  node->ParentGroupId = 0;
  node->QarnTable = name.substr(0, 8);
  node->TableDescription = NodeText(treeView, path);
  node->Condition = "";
  node->Repeating = RepeatingForKind(process, 1, node->QarnTable, 3);
  node->Fullpath = path;
  tree.AddTableNode(node, node->Fullpath);
  return node;
}

}  // namespace

void AddFieldToTemplate(platform::system::Process& process, const TreeView& treeView,
                        const ChosenField& field, bool& writeFlag) {
  // Stays 1 in Word and in Excel without the Write marker.
  std::int32_t direction = 1;
  bool groupby = false;
  std::string text = field.text;
  if (process.State<DesignerContext>().IsExcel()) {
    if (common::HasMarker(field.markers, common::GetResourceString(process, kWriteMarker))) {
      direction = 3;
      writeFlag = true;
    }
    groupby = common::HasMarker(field.markers, common::GetResourceString(process, kGroupByMarker));
    // ListNodeFields prefixes a marked field's text with a blank, which this removes.
    if ((field.icon == 9 || field.icon == 10) && !text.empty()) text.erase(0, 1);
  }
  const std::int32_t lastRepeating = field.icon == 8 || field.icon == 10 ? 3 : 1;

  // Walk the key one segment at a time; what follows the last segment is the field name.
  const std::string& key = field.fieldKey;
  std::shared_ptr<TableNode> current;
  std::size_t start = 0;
  // Stopping at a "|" that is the key's last character keeps the field name's closing bar from
  // ending a segment. For "TAB$x1|FLD|", the first pass has path "TAB$x1|", name "TAB" and kind 1.
  // The next bar is at 10 and 11 equals the size, so start stays 7 and the field name is "FLD".
  for (auto bar = key.find('|'); bar != std::string::npos && bar + 1 < key.size();
       start = bar + 1, bar = key.find('|', start)) {
    const std::string path = key.substr(0, bar + 1);
    const std::string segment = key.substr(start, bar - start);
    const std::string name = segment.substr(0, segment.find('$'));
    // An empty segment or one whose last character is not a digit gets kind 0.
    const char digit = segment.empty() ? '\0' : segment.back();
    const int kind = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    switch (kind) {
      case 1:
        current = Root(process, treeView, path, name);
        break;
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
        current = Child(process, treeView, current.get(), path, name, kind);
        break;
      default:
        break;  // passed over
    }
  }
  std::string fieldName = key.substr(start);
  if (fieldName.ends_with('|')) fieldName.pop_back();

  // A key with no table segment, or only passed-over ones, raises 91 here.
  if (!current) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  // This is set before the duplicate check, so a field already present still changes its
  // occurrence's repeating value.
  current->Repeating = lastRepeating;
  if (current->GetPropertyChild(field.officeFieldName)) return;
  auto property = std::make_shared<PropertyNode>();
  property->GroupId = current->GroupId;
  property->Direction = direction;
  property->Groupby = groupby;
  property->OfficeFieldName = field.officeFieldName;
  property->QarnFieldName = fieldName;
  property->SequenceNumber = current->GetNewPropertySequence();
  property->FromQarn = false;
  property->Description = text;
  property->DomainType = field.domainType;
  property->DigitsAfter = field.digitsAfter;
  current->AddPropertyChild(property, field.officeFieldName);
}

}  // namespace model
