/*
 * Implements the tree's nodes, their collection and the view. The TreeView owns every node through
 * all_, shared pointers in order of addition, while roots_, each node's children_ and keys_ hold
 * raw pointers to the same nodes, so each add and remove updates all of them together. Node
 * members go through Tree(), which raises once the node has been detached (tree_ cleared). Every
 * change ends in NotifyChanged. The layout queries Shown, PointOf and HitTest derive rows from the
 * nodes' expanded state.
 */
#include "platform/forms/TreeView.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"

namespace platform::forms {

using automation::Raise;
using automation::Variant;

// --- Node -------------------------------------------------------------------------------------

TreeView& Node::Tree() const {
  // Detach and RemoveAll clear tree_, so a Node still held through its shared_ptr raises
  // kControlRemoved here instead of reaching a tree it has left.
  if (!tree_) Raise(err::kControlRemoved, {}, "Control has been removed");
  tree_->Touch();
  return *tree_;
}

void Node::SetText(std::string value) {
  // Called only for its check; once it returns, tree_ is set.
  Tree();
  // Equal text sends no change notification; SetBold and SetForeColor do the same.
  if (text_ == value) return;
  text_ = std::move(value);
  tree_->NotifyChanged("Nodes");
}

void Node::SetImage(int value) {
  Tree();
  image_ = value;
  tree_->NotifyChanged("Nodes");
}

void Node::SetBold(bool value) {
  Tree();
  if (bold_ == value) return;
  bold_ = value;
  tree_->NotifyChanged("Nodes");
}

void Node::SetForeColor(long value) {
  Tree();
  if (foreColor_ == value) return;
  foreColor_ = value;
  tree_->NotifyChanged("Nodes");
}

void Node::SetBackColor(long value) {
  Tree();
  backColor_ = value;
  tree_->NotifyChanged("Nodes");
}

Node* Node::Parent() const {
  Tree();
  return parent_;
}

Node* Node::Child() const {
  Tree();
  return children_.empty() ? nullptr : children_.front();
}

long Node::Children() const {
  Tree();
  return static_cast<long>(children_.size());
}

Node* Node::Next() const {
  // The node's place is looked up linearly in its sibling list, the list Add inserted it into and
  // Remove erases it from.
  auto& siblings = Tree().SiblingsOf(const_cast<Node&>(*this));
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  return at + 1 == siblings.end() ? nullptr : *(at + 1);
}

Node* Node::Previous() const {
  auto& siblings = Tree().SiblingsOf(const_cast<Node&>(*this));
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  return at == siblings.begin() ? nullptr : *(at - 1);
}

Node* Node::FirstSibling() const {
  // The list contains the node itself, so front() exists; a root's siblings are the other roots.
  return Tree().SiblingsOf(const_cast<Node&>(*this)).front();
}

Node* Node::LastSibling() const {
  return Tree().SiblingsOf(const_cast<Node&>(*this)).back();
}

Node* Node::Root() const {
  Tree();
  const Node* node = this;
  while (node->parent_) node = node->parent_;
  return const_cast<Node*>(node);
}

std::string Node::FullPath() const {
  const std::string separator = Tree().PathSeparator();
  // Built from the node upward: with root "A", child "B" and separator "\\", B gives "A\B".
  std::string path = text_;
  for (const Node* node = parent_; node; node = node->parent_)
    path = node->text_ + separator + path;
  return path;
}

long Node::Index() const {
  // The position in all_, which keeps order of addition and closes up on removal: with three
  // nodes, removing the first makes the others 1 and 2.
  const auto& all = Tree().all_;
  const auto at =
      std::find_if(all.begin(), all.end(), [this](const auto& node) { return node.get() == this; });
  return static_cast<long>(at - all.begin()) + 1;
}

void Node::SetExpanded(bool value) {
  TreeView& tree = Tree();
  if (expanded_ == value) return;
  // Only expanding needs children, so a node that lost its children while expanded can still
  // collapse and raise Collapse.
  if (value && children_.empty()) return;
  expanded_ = value;
  tree.NotifyChanged("Nodes");
  // The handler may remove this node; keep it meanwhile.
  auto keep = shared_from_this();
  tree.RaiseEvent(value ? tree.Expand : tree.Collapse, *this);
}

bool Node::Selected() const {
  return Tree().selected_ == this;
}

void Node::SetSelected(bool value) {
  TreeView& tree = Tree();
  // False clears the selection only when this node is the selected one.
  if (value)
    tree.SetSelectedItem(this);
  else if (tree.selected_ == this)
    tree.SetSelectedItem(nullptr);
}

void Node::EnsureVisible() {
  Tree();
  std::vector<Node*> ancestors;
  for (Node* node = parent_; node; node = node->parent_) ancestors.push_back(node);
  // Expands from the root down, and each Expand handler may remove nodes, so each ancestor is
  // checked first and tree_ again afterwards.
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    if (!(*it)->IsRemoved()) (*it)->SetExpanded(true);
  if (tree_) tree_->NotifyChanged("EnsureVisible");
}

// --- Nodes ------------------------------------------------------------------------------------

namespace {

Node* RelativeNode(const NodesCollection& nodes, const Variant& relative) {
  // Empty means no anchor, an object is the node itself, anything else is an index or key through
  // Item, which raises when nothing matches.
  if (relative.IsEmpty()) return nullptr;
  if (relative.IsObject()) return relative.As<Node>().get();
  return &nodes.Item(relative);
}

}  // namespace

Node& NodesCollection::Add(const Variant& relative, int relationship, std::string key,
                           std::string text, int image) {
  tree_.Touch();
  Node* anchor = RelativeNode(*this, relative);
  // A node of another tree, or a removed one whose tree_ is null, is refused.
  if (anchor && anchor->tree_ != &tree_) Raise(err::kElementNotFound);
  // Empty keys are never indexed, so any number of nodes may have none.
  if (!key.empty() && Find(key)) Raise(err::kKeyNotUnique, {}, "Key is not unique in collection");
  if (relationship < tvwFirst || relationship > tvwChild) Raise(err::kInvalidPropertyValue);

  auto node = std::make_shared<Node>();
  node->tree_ = &tree_;
  node->key_ = std::move(key);
  node->text_ = std::move(text);
  node->image_ = image;

  // Without an anchor the relationship is ignored and the node becomes the last root.
  std::vector<Node*>* siblings = &tree_.roots_;
  std::size_t at = tree_.roots_.size();
  if (anchor) {
    if (relationship == tvwChild) {
      node->parent_ = anchor;
      siblings = &anchor->children_;
      at = siblings->size();
    } else {
      node->parent_ = anchor->parent_;
      siblings = &tree_.SiblingsOf(*anchor);
      const auto position = static_cast<std::size_t>(
          std::find(siblings->begin(), siblings->end(), anchor) - siblings->begin());
      // With siblings [A, B, C] and anchor B at position 1: tvwFirst gives 0, tvwLast 3, tvwNext
      // 2, and tvwPrevious 1, before B.
      at = relationship == tvwFirst  ? 0
           : relationship == tvwLast ? siblings->size()
           : relationship == tvwNext ? position + 1
                                     : position;
    }
  }
  siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(at), node.get());
  // Appended whatever its place in the tree, so a new node always takes the highest Index.
  tree_.all_.push_back(node);
  if (!node->key_.empty()) tree_.keys_.Insert(node->key_, node.get());
  tree_.NotifyChanged("Nodes");
  return *node;
}

Node* NodesCollection::Find(std::string_view key) const {
  tree_.Touch();
  if (key.empty()) return nullptr;
  Node* const* found = tree_.keys_.Find(key);
  return found ? *found : nullptr;
}

Node& NodesCollection::Item(const Variant& indexOrKey) const {
  tree_.Touch();
  // A string is a key, an object is returned as given (Remove then checks its tree), anything else
  // is a 1-based index into all_ after CLng.
  if (indexOrKey.IsString()) {
    Node* found = Find(indexOrKey.AsString());
    if (!found) Raise(err::kElementNotFound, {}, "Element not found");
    return *found;
  }
  if (indexOrKey.IsObject()) return *indexOrKey.As<Node>();
  const long index = automation::CLng(indexOrKey);
  if (index < 1 || index > static_cast<long>(tree_.all_.size()))
    Raise(err::kIndexOutOfBounds, {}, "Index out of bounds");
  return *tree_.all_[static_cast<std::size_t>(index - 1)];
}

long NodesCollection::Count() const {
  tree_.Touch();
  return static_cast<long>(tree_.all_.size());
}

void NodesCollection::Remove(const Variant& indexOrKey) {
  Remove(Item(indexOrKey));
}

void NodesCollection::Remove(Node& node) {
  tree_.Touch();
  if (node.tree_ != &tree_) Raise(err::kElementNotFound);
  // Detach drops the tree's owning pointer; this keeps the node alive until Remove returns.
  auto keep = node.shared_from_this();
  // The tree chooses another node when the selected one goes: the next sibling, else the
  // previous one, else the parent.
  bool selectedGoes = false;
  // The selection goes if it is the node or any node below it.
  for (Node* n = tree_.selected_; n; n = n->parent_)
    if (n == &node) selectedGoes = true;
  if (selectedGoes) {
    // Chosen before the erase: with siblings [A, B, C], removing selected B selects C, removing C
    // selects B, an only child yields its parent and a lone root yields nullptr.
    Node* next = node.Next();
    if (!next) next = node.Previous();
    if (!next) next = node.parent_;
    tree_.selected_ = next;
  }
  auto& siblings = tree_.SiblingsOf(node);
  std::erase(siblings, &node);
  // Clears tree_, the key and the owning pointer for the whole subtree, depth first.
  tree_.Detach(node);
  tree_.NotifyChanged("Nodes");
}

void NodesCollection::Clear() {
  tree_.Touch();
  tree_.RemoveAll();
  tree_.NotifyChanged("Nodes");
}

std::vector<Node*> NodesCollection::All() const {
  tree_.Touch();
  std::vector<Node*> all;
  for (const auto& node : tree_.all_) all.push_back(node.get());
  return all;
}

// --- TreeView ---------------------------------------------------------------------------------

TreeView::TreeView(Form& form, std::string name) : ControlWith(form, std::move(name)) {}

TreeView::~TreeView() {
  // Nodes held elsewhere get tree_ cleared, so they raise instead of reaching the destroyed tree.
  RemoveAll();
}

std::vector<Node*>& TreeView::SiblingsOf(Node& node) {
  return node.parent_ ? node.parent_->children_ : roots_;
}

void TreeView::Detach(Node& node) {
  for (Node* child : std::vector<Node*>(node.children_)) Detach(*child);
  node.children_.clear();
  node.tree_ = nullptr;
  if (!node.key_.empty()) keys_.Erase(node.key_);
  std::erase_if(all_, [&](const auto& n) { return n.get() == &node; });
}

void TreeView::RemoveAll() {
  // tree_ is cleared before all_ lets go, so nodes held elsewhere see themselves removed; no event
  // is raised.
  for (auto& node : all_) node->tree_ = nullptr;
  all_.clear();
  keys_.Clear();
  roots_.clear();
  selected_ = nullptr;
}

void TreeView::RestoreDesign() {
  ControlWith::RestoreDesign();
  // The nodes are run-time contents, so restoring the design empties them.
  RemoveAll();
}

void TreeView::ClearContents() {
  RemoveAll();
}

Node* TreeView::SelectedItem() const {
  Touch();
  return selected_;
}

void TreeView::SetSelectedItem(Node* node) {
  Touch();
  // nullptr is allowed and clears the selection.
  if (node && node->tree_ != this) Raise(err::kInvalidPropertyValue);
  if (selected_ == node) return;
  selected_ = node;
  NotifyChanged("SelectedItem");
}

std::vector<Node*> TreeView::Shown() const {
  std::vector<Node*> shown;
  // The lambda passes itself to recurse; children of a collapsed node are skipped even when they
  // are expanded themselves.
  const auto walk = [&](const auto& self, const std::vector<Node*>& level) -> void {
    for (Node* node : level) {
      shown.push_back(node);
      if (node->expanded_) self(self, node->children_);
    }
  };
  walk(walk, roots_);
  return shown;
}

int TreeView::LevelOf(const Node& node) const {
  int level = 0;
  for (const Node* n = node.parent_; n; n = n->parent_) ++level;
  return level;
}

std::optional<std::pair<float, float>> TreeView::PointOf(const Node& node) const {
  Touch();
  const auto shown = Shown();
  const auto at = std::find(shown.begin(), shown.end(), &node);
  if (at == shown.end()) return std::nullopt;
  // For a level-0 node in the third shown row, without an image list: x = 285 + 45 = 330 and y = 2
  // * 240 + 120 = 600.
  const long row = static_cast<long>(at - shown.begin());
  const long labelLeft =
      kIndentOrigin + LevelOf(node) * Raw().indentation + (Raw().imageList ? kImageWidth : 0);
  return std::make_pair(static_cast<float>(labelLeft + kCharWidth / 2),
                        static_cast<float>(row * kNodeHeight + kNodeHeight / 2));
}

Node* TreeView::HitTest(float x, float y) const {
  Touch();
  // Negative y is refused before it is converted to an unsigned row.
  if (y < 0) return nullptr;
  const auto shown = Shown();
  const auto row = static_cast<std::size_t>(y / kNodeHeight);
  if (row >= shown.size()) return nullptr;
  Node* node = shown[row];
  const long left = kIndentOrigin + LevelOf(*node) * Raw().indentation;
  const long right = left + (Raw().imageList ? kImageWidth : 0) +
                     kCharWidth * static_cast<long>(node->text_.size()) + 60;
  return x >= left && x < right ? node : nullptr;
}

void TreeView::UserClickNode(Node& node, int button, int shift) {
  // A click does nothing when the control cannot be reached, the node is not in this tree, or
  // focus cannot be taken.
  if (!IsReachable() || node.tree_ != this) return;
  if (!HasFocus() && !UserFocus()) return;
  // A hidden node has no point, so the mouse events get (0, 0).
  const auto point = PointOf(node).value_or(std::make_pair(0.0f, 0.0f));
  auto keep = node.shared_from_this();
  RaiseEvent(MouseDown, button, shift, point.first, point.second);
  // A MouseDown handler may remove the node, so its tree is checked again before it is selected.
  if (button == vbLeftButton && node.tree_ == this) {
    SetSelectedItem(&node);
    RaiseEvent(NodeClick, node);
  }
  RaiseEvent(MouseUp, button, shift, point.first, point.second);
  if (button == vbLeftButton) RaiseEvent(Click);
}

void TreeView::UserToggleNode(Node& node) {
  if (!IsReachable() || node.tree_ != this) return;
  // Going through SetExpanded keeps a childless node collapsed and raises Expand or Collapse.
  node.SetExpanded(!node.expanded_);
}

}  // namespace platform::forms
