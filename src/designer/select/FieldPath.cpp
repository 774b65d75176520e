/*
 * Finds one field of the process's template model by its Office field name and fills the current
 * host's field properties dialog with it. ShowFieldPath searches the roots depth first and records
 * the hit in the process-wide FieldSearch. Fill then writes the dialog's boxes, and AddPathNodes
 * rebuilds the table chain from the found table's Fullpath: one tree node per '|'-ended prefix,
 * with the field as the last child. Automation errors raised on this path end in a message box
 * inside ShowFieldPath.
 */
#include "designer/select/FieldPath.h"

#include <optional>
#include <vector>

#include "common/TextLoader.h"
#include "designer/select/frmExcelFieldTree.h"
#include "designer/select/frmWordFieldTree.h"
#include "erp/QarnDictionary.h"
#include "model/DesignerContext.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/Forms.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"
#include "platform/word/FormFields.h"
#include "platform/word/Selection.h"

namespace designer::select {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

constexpr long kTextNotFound = 145;
constexpr long kTextFieldProperties = 162;
constexpr long kTextErrorTitle = 135;

// Path tree images.
constexpr int kImageMainRoot = 1;
constexpr int kImageSingleTable = 2;
constexpr int kImageTable = 4;
constexpr int kImageField = 7;
constexpr int kImageKeyField = 9;
constexpr int kImageRepeatingField = 8;
constexpr int kImageRepeatingKeyField = 10;

// The main table's code is the first segment's table code.
constexpr std::size_t kTableCodeLength = 8;

// Repeating values 2 and 3 take the repeating icons and every other value takes the plain ones;
// keyField picks the marked variant of either.
int FieldImage(std::int32_t repeating, bool keyField) {
  if (repeating == 2 || repeating == 3)
    return keyField ? kImageRepeatingKeyField : kImageRepeatingField;
  return keyField ? kImageKeyField : kImageField;
}

// 'Amount (Orders)' becomes 'Amount': the text before the blank in front of the last "(". A text
// without one cannot be cut (5).
std::string WithoutTablePart(const std::string& description) {
  // Example: 'Amount (Orders)' has its last '(' at index 7, so substr(0, 6) keeps 'Amount'. A '('
  // at index 0 leaves no text before it and raises too.
  const auto open = description.rfind('(');
  if (open == std::string::npos || open == 0)
    platform::automation::Raise(platform::automation::err::kInvalidProcedureCall);
  return description.substr(0, open - 1);
}

// Whether the table's first field (after a load by reference, the one shown) is a key field of its
// ERP table. A table without key fields has none.
bool IsKeyField(platform::system::Process& process, const model::TableNode& table) {
  const auto keys = erp::Qarn::ReadTableFields(process, table.QarnTable);
  if (!keys) return false;
  const auto* fields = table.PropertyChildCollection();
  // Only the first field is compared. A table without fields compares an empty name, which never
  // matches because the loop stops at the first empty key.
  const std::string first = fields && fields->Count() > 0 ? fields->At(1)->QarnFieldName : "";
  for (const auto& key : *keys) {
    if (key.empty()) break;
    if (key == first) return true;
  }
  return false;
}

// A node takes Expanded only once it has children: the whole path is opened when it is built.
void ExpandAll(forms::TreeView& tree) {
  for (forms::Node* node : tree.Nodes().All()) node->SetExpanded(true);
}

void AddPathNodes(forms::TreeView& tree, model::Tree& model, const model::TableNode& table,
                  const model::PropertyNode& field, const std::string& mainTable, int fieldImage) {
  const std::string& path = table.Fullpath;
  auto end = path.find('|');
  // The first segment, up to and including its '|', is the root's Fullpath: 'A|' for a path
  // 'A|B|C|'.
  auto current = model.GetTableNode(path.substr(0, end + 1));
  if (!current) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  const bool main = path.substr(0, kTableCodeLength) == mainTable;
  forms::Node* last =
      &tree.Nodes().Add({}, forms::tvwNext, current->Fullpath, current->TableDescription,
                        main ? kImageMainRoot : kImageTable);
  last->SetExpanded(true);
  // Each pass extends the prefix to the next '|'. For 'A|B|C|' it looks up 'A|B|' under 'A|', then
  // 'A|B|C|' under that, and adds each as a child of the node added before it. A path without a
  // final '|' takes its whole length as the last segment.
  while (end + 1 < path.size()) {
    end = path.find('|', end + 1);
    if (end == std::string::npos) end = path.size() - 1;
    current = current->GetTableChild(path.substr(0, end + 1));
    if (!current) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
    last = &tree.Nodes().Add(Variant(last->Key()), forms::tvwChild, current->Fullpath,
                             current->TableDescription,
                             current->Repeating != 0 ? kImageTable : kImageSingleTable);
    last->SetExpanded(true);
  }
  // The field node is keyed by its description and hangs below the last table added, which is the
  // found field's own table.
  tree.Nodes()
      .Add(Variant(last->Key()), forms::tvwChild, field.Description, field.Description, fieldImage)
      .SetExpanded(true);
  ExpandAll(tree);
}

void Fill(platform::system::Process& process, const std::string& name, FieldSearch& search) {
  auto& context = process.State<model::DesignerContext>();
  auto& table = *search.FoundTableNode;
  auto& field = *search.FoundPropertyNode;
  bool keyField = false;
  forms::TreeView* tree = nullptr;
  // Word takes the shown text from the first form field of the selection. Only Excel fills the
  // Write and Group-by boxes and checks for a key field, so in Word the icon is never a key icon.
  if (context.HostKind == model::kWord) {
    auto dialog = forms::DefaultInstance<frmWordFieldTree>(process);
    dialog->txtBookmark.SetText(name);
    dialog->txtText.SetText(context.WordApplication->Selection()->FormFields()->Item(1)->Result());
    tree = &dialog->TreeView1;
  } else if (context.HostKind == model::kExcel) {
    auto dialog = forms::DefaultInstance<frmExcelFieldTree>(process);
    // This changes the model's own node, so its description stays cut afterwards. The Excel dialog
    // rebuilds the full label from the path tree when it writes to the workbook.
    field.Description = WithoutTablePart(field.Description);
    dialog->txtBookmark.SetText(name);
    dialog->txtText.SetText(field.Description);
    dialog->SetBookmarkPropertyNode(search.FoundPropertyNode);
    dialog->SetBookmarkTableNode(search.FoundTableNode);
    // Direction 1 clears Write and 3 sets it; any other value leaves the box as it was.
    if (field.Direction == 1) dialog->optWrite.SetValue(0);
    if (field.Direction == 3) dialog->optWrite.SetValue(1);
    dialog->optGroup.SetValue(field.Groupby ? 1 : 0);
    keyField = IsKeyField(process, table);
    tree = &dialog->TreeView1;
  } else {
    return;
  }
  AddPathNodes(*tree, process.State<model::Tree>(), table, field, context.MainTable,
               FieldImage(table.Repeating, keyField));
}

}  // namespace

void FindPropertyNodeByFieldName(FieldSearch& search, const std::shared_ptr<model::TableNode>& node,
                                 const std::string& name) {
  // A hit already recorded, whether from a sibling or an earlier root, stops the whole recursion.
  // A null node is passed over.
  if (search.NodeFound || !node) return;
  if (const auto* fields = node->PropertyChildCollection()) {
    for (const auto& field : *fields) {
      if (field->OfficeFieldName == name) {
        search.FoundTableNode = node;
        search.FoundPropertyNode = field;
        search.NodeFound = true;
        return;
      }
    }
  }
  if (const auto* children = node->TableChildCollection()) {
    for (const auto& child : *children) {
      FindPropertyNodeByFieldName(search, child, name);
      if (search.NodeFound) return;
    }
  }
}

void ShowFieldPath(platform::system::Process& process, const std::string& name) {
  try {
    auto& search = process.State<FieldSearch>();
    // Only the flag is reset, and the Found nodes of an earlier search stay until a hit replaces
    // them. The flag must be cleared, because the search returns at once while it is set.
    search.NodeFound = false;
    for (const auto& root : process.State<model::Tree>().TableNodes()) {
      FindPropertyNodeByFieldName(search, root, name);
      if (search.NodeFound) break;
    }
    if (!search.NodeFound) {
      forms::MsgBox(process, common::GetResourceString(process, kTextNotFound), forms::vbCritical,
                    common::GetResourceString(process, kTextFieldProperties));
      return;
    }
    Fill(process, name, search);
  } catch (const AutomationError& error) {
    forms::MsgBox(process, error.description(), forms::vbCritical,
                  common::GetResourceString(process, kTextErrorTitle));
  }
}

}  // namespace designer::select
