#include "model/DictionaryTree.h"

#include <optional>
#include <vector>

#include "common/TextLoader.h"
#include "erp/QarnDictionary.h"
#include "erp/QarnProtocol.h"
#include "model/DesignerContext.h"
#include "model/KeyPath.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/system/Process.h"

namespace model {

using platform::automation::AutomationError;
using platform::automation::CLng;
using platform::automation::CStr;
using platform::automation::Variant;
using platform::forms::ListView;
using platform::forms::Node;
using platform::forms::TreeView;

namespace {

// The modes of the dictionary read.
constexpr std::int32_t kFieldsOfNode = 1;
constexpr std::int32_t kEverythingBelow = 2;

// The header text of the field list.
constexpr long kFieldsOfText = 239;

// Field icons.
constexpr int kFieldIcon = 7;
constexpr int kRepeatingFieldIcon = 8;
constexpr int kMarkedFieldIcon = 9;
constexpr int kMarkedRepeatingFieldIcon = 10;

// Runs one step of a procedure whose failing steps are passed over.
template <class Step>
void PassOverFailure(Step&& step) {
  try {
    step();
  } catch (const AutomationError&) {
  }
}

// The kind digit a dictionary row becomes below a node; none for a field or an unknown row kind.
std::optional<int> KindOfRow(const std::string& rowKind, bool belowRepeating) {
  if (rowKind == "3") return 4;
  if (rowKind == "0") return belowRepeating ? 5 : 2;
  if (rowKind == "2") return belowRepeating ? 6 : 3;
  return std::nullopt;
}

// The name of the node's own segment: its key after its parent's key, up to the next "$".
std::string OwnSegmentName(const Node& node, const Node& parent) {
  const std::string& key = node.Key();
  const std::size_t start = parent.Key().size();
  if (start >= key.size()) return {};
  const std::string_view rest = std::string_view(key).substr(start);
  return std::string(rest.substr(0, rest.find('$')));
}

// Below a kind-4 node a reference or one-row relation, below a kind-2 node a one-row relation,
// named like the node's own segment leads back to the node's parent.
bool IsBackReference(const Node& node, int kind, const std::string& rowName) {
  const Node* parent = node.Parent();
  if (!parent) return false;
  const bool candidate =
      (node.Image() == 4 && (kind == 5 || kind == 6)) || (node.Image() == 2 && kind == 3);
  return candidate && rowName == OwnSegmentName(node, *parent);
}

// A list of the form, reached by name; null when the form has none of that name and kind.
ListView* ListOf(platform::forms::Form& form, std::string_view name) {
  try {
    return &form.Controls<ListView>(name);
  } catch (const AutomationError&) {
    return nullptr;
  }
}

int FieldIcon(bool repeating, bool marked) {
  if (repeating) return marked ? kMarkedRepeatingFieldIcon : kRepeatingFieldIcon;
  return marked ? kMarkedFieldIcon : kFieldIcon;
}

}  // namespace

void AddTreeNodeWithPlaceholder(TreeView& treeView, int image, std::string text, std::string key,
                                int relationship, Node* relative) {
  const Variant anchor = relative ? Variant(relative->Index()) : Variant();
  Node& added = treeView.Nodes().Add(anchor, relationship, std::move(key), std::move(text), image);
  treeView.Nodes().Add(Variant(added.Index()), platform::forms::tvwChild, {},
                       std::string(kPlaceholderText));
}

void ExpandOnDemand(TreeView& treeView, Node& node) {
  try {
    Node* first = node.Child();
    if (!first || first->Text() != kPlaceholderText) return;
    treeView.Nodes().Remove(*first);
    ExpandDictionaryNode(treeView, node);
  } catch (const AutomationError&) {
  }
}

LastSegment ParseLastSegment(std::string_view key) {
  // The last segment begins after the last "|" that is not the key's final character.
  std::string_view segment = key;
  if (segment.size() > 1) {
    const std::size_t bar = segment.rfind('|', segment.size() - 2);
    if (bar != std::string_view::npos) segment = segment.substr(bar + 1);
  }
  LastSegment result;
  if (segment.size() >= 2 && segment.back() == '|') {
    const char digit = segment[segment.size() - 2];
    if (digit >= '0' && digit <= '9') result.kind = digit - '0';
  }
  result.name = std::string(segment.substr(0, segment.find(result.kind == 1 ? '$' : ' ')));
  return result;
}

LastSegment ParseLastSegment(const Node& node) {
  return ParseLastSegment(node.Key());
}

bool IsRepeatingContext(platform::system::Process& process, const Node& node) {
  const int image = node.Image();
  if (image == 4 || image == 5 || image == 6) return true;
  const auto& context = process.State<DesignerContext>();
  return image == 1 && context.HostKind == kWord && !context.MultiDocument;
}

void ExpandDictionaryNode(TreeView& treeView, Node& node) {
  platform::system::Process& process = treeView.Parent().process();
  const LastSegment last = ParseLastSegment(node);
  const auto rows =
      erp::Qarn::ReadDictionaryEntries(process, last.name, last.kind, kEverythingBelow);
  if (!rows || rows->empty() || rows->front().name.empty()) return;

  const bool excel = process.State<DesignerContext>().IsExcel();
  const bool belowRepeating = IsRepeatingContext(process, node);
  for (const auto& row : *rows) {
    const auto kind = KindOfRow(row.rowKind, belowRepeating);
    if (!kind) continue;
    const bool marked = excel && erp::TrimBlanks(row.mark) == "1";
    const std::string key = ChildKey(node.Key(), (marked ? " " : "") + row.name, *kind);
    if (IsBackReference(node, *kind, row.name)) continue;
    // A key already in the tree drops only its own row.
    PassOverFailure([&] {
      AddTreeNodeWithPlaceholder(treeView, *kind, row.displayText, key, platform::forms::tvwChild,
                                 &node);
    });
  }
}

void ListNodeFields(platform::forms::Form& form, Node* node) {
  if (!node) return;
  platform::system::Process& process = form.process();
  ListView* fields = ListOf(form, "ListView1");
  if (!fields) return;

  PassOverFailure([&] {
    fields->ColumnHeaders().Item(1L).SetText(common::GetResourceString(process, kFieldsOfText) +
                                             " " + node->Text());
  });
  PassOverFailure([&] {
    fields->ColumnHeaders().Item(1L).SetIcon(
        Variant(fields->SortOrder() == platform::forms::lvwAscending ? "Ascending" : "Descending"));
  });

  const LastSegment last = ParseLastSegment(*node);
  const auto rows = erp::Qarn::ReadDictionaryEntries(process, last.name, last.kind, kFieldsOfNode);
  PassOverFailure([&] { fields->ListItems().Clear(); });
  if (rows) {
    const bool excel = process.State<DesignerContext>().IsExcel();
    const bool repeating = IsRepeatingContext(process, *node);
    for (const auto& row : *rows) {
      const std::string key = FieldKey(node->Key(), row.name);
      const bool marked = excel && erp::TrimBlanks(row.mark) != "0";
      const int icon = FieldIcon(repeating, marked);
      PassOverFailure([&] {
        ListView* chosen = ListOf(form, "ListView2");
        if (!chosen || chosen->ListItems().Find(key)) return;
        auto& item = fields->ListItems().Add(std::nullopt, key,
                                             (marked ? " " : "") + row.displayText, icon, icon);
        PassOverFailure([&] { item.SetSubItems(1, row.domainType); });
        PassOverFailure(
            [&] { item.SetSubItems(2, CStr(Variant(CLng(Variant(row.digitsAfter))))); });
      });
    }
  }
  PassOverFailure([&] {
    if (fields->ListItems().Count() > 0) fields->ListItems().Item(Variant(1L)).SetSelected(true);
  });
}

}  // namespace model
