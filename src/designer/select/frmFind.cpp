#include "designer/select/frmFind.h"

#include <string>

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/select/Hourglass.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/system/Process.h"

namespace designer::select {

namespace forms = platform::forms;
using forms::Node;
using forms::TreeView;

namespace {

constexpr long kTextCaption = 165;
constexpr long kTextFindWhat = 113;
constexpr long kTextNote = 149;
constexpr long kTextSubstrings = 114;
constexpr long kTextFindNext = 115;
constexpr long kTextCancel = 105;
constexpr long kTextTitle = 135;
constexpr long kTextNotFound = 136;
constexpr long kTextRoundDone = 137;

// Room below the note for the search text, the box and the form's borders.
constexpr long kHeightBelowNote = 1440;

std::shared_ptr<Node> Shared(Node& node) {
  return std::static_pointer_cast<Node>(node.shared_from_this());
}

// The remembered node while it is still a node of this tree; null once it was taken out (or the
// search was moved to another form's tree), so that no walk waits for it.
std::shared_ptr<Node> InTree(const std::weak_ptr<Node>& remembered, TreeView& tree) {
  auto node = remembered.lock();
  if (!node || node->IsRemoved()) return nullptr;
  const long index = node->Index();
  if (index > tree.Nodes().Count() ||
      &tree.Nodes().Item(platform::automation::Variant(index)) != node.get())
    return nullptr;
  return node;
}

// The next node in depth-first order; after the last node of the tree, its first root.
Node& Successor(Node& node) {
  if (Node* child = node.Child()) return *child;
  for (Node* up = &node; up; up = up->Parent())
    if (Node* next = up->Next()) return *next;
  return *node.Root()->FirstSibling();
}

// Whether the search text occurs in the text, letter case aside; nothing occurs in an empty text.
bool Contains(const std::string& text, const std::string& search) {
  if (text.empty()) return false;
  return platform::automation::FoldCase(text).find(platform::automation::FoldCase(search)) !=
         std::string::npos;
}

}  // namespace

frmFind::frmFind(platform::system::Process& process) : Form(process, "frmFind") {
  SetCaption("Find Table");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetWidth(6840);
  lblNote.Move(120, 120, 4920, 390);
  lblNote.SetWordWrap(true);
  Label1.Move(120, 720, 1620, 195);
  Label1.SetAutoSize(true);
  Label1.SetCaption("Find what:");
  fldFind.Move(1800, 720, 3135, 285);
  fldSubstrings.Move(120, 1200, 4815, 255);
  fldSubstrings.SetCaption("Match substrings");
  cmdFindNext.Move(5160, 120, 1575, 375);
  cmdFindNext.SetCaption("Find Next");
  cmdFindNext.SetDefault(true);
  cmdCancel.Move(5160, 600, 1575, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);

  On(cmdFindNext.Click, &frmFind::FindNext);
  On(cmdCancel.Click, &frmFind::cmdCancel_Click);
  fldFind.Change = [this] { ForgetLastFound(); };
  fldSubstrings.Click = [this] { ForgetLastFound(); };
}

void frmFind::Form_Load() {
  Hourglass busy(process());
  common::ApplyDialogFont(*this);
  lastFound_.reset();
  start_.reset();
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  Label1.SetCaption(text(kTextFindWhat));
  lblNote.SetAutoSize(true);
  lblNote.SetCaption(text(kTextNote));
  fldSubstrings.SetCaption(text(kTextSubstrings));
  cmdFindNext.SetCaption(text(kTextFindNext));
  cmdCancel.SetCaption(text(kTextCancel));
  SetHeight(lblNote.Top() + lblNote.Height() + kHeightBelowNote);
}

void frmFind::FindNext() {
  Hourglass busy(process());
  auto main = MainForm.lock();
  if (!main) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  auto& tree = main->Controls<TreeView>("TreeView1");
  Node* selected = tree.SelectedItem();
  if (!selected) return SayNotFound();

  std::shared_ptr<Node> current = InTree(lastFound_, tree);
  std::shared_ptr<Node> start = InTree(start_, tree);
  lastFound_ = current;
  if (!current) {
    // A new search: the selected node is where the round begins, and the first node tested.
    current = Shared(*selected);
    start = current;
    start_ = start;
    if (TestNode(tree, *current)) return;
  } else if (!start) {
    start = current;
    start_ = start;
  }
  // The start node is in the tree, so the walk comes back to it.
  for (;;) {
    current = Shared(Successor(*current));
    if (current == start) return EndRound(tree, *current);
    if (TestNode(tree, *current)) return;
  }
}

bool frmFind::TestNode(TreeView& tree, Node& node) {
  const std::string& search = fldFind.Text();
  const bool substrings = fldSubstrings.Value() == forms::vbChecked;
  if (!substrings && node.Text().size() != search.size()) return false;
  if (!Contains(node.Text(), search)) return false;
  tree.SetSelectedItem(&node);
  lastFound_ = Shared(node);
  node.EnsureVisible();
  return true;
}

void frmFind::EndRound(TreeView& tree, Node& node) {
  if (!InTree(lastFound_, tree)) {
    SayNotFound();
  } else {
    forms::MsgBox(process(), common::GetResourceString(process(), kTextRoundDone),
                  forms::vbInformation, common::GetResourceString(process(), kTextTitle));
    lastFound_ = Shared(node);
  }
  start_.reset();
  tree.SetSelectedItem(&node);
  node.EnsureVisible();
}

void frmFind::SayNotFound() {
  const std::string text = common::GetResourceString(process(), kTextNotFound);
  forms::MsgBox(process(), platform::automation::Replace(text, "%s", fldFind.Text()),
                forms::vbInformation, common::GetResourceString(process(), kTextTitle));
}

void frmFind::cmdCancel_Click() {
  ForgetLastFound();
  Unload();
}

}  // namespace designer::select
