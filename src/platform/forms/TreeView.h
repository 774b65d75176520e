// TreeView with its Nodes. A Node is an object (held by shared_ptr, so a Variant can carry it and
// code can keep it); Index is its 1-based position in the Nodes collection, in order of addition.
//
// Nodes.Add(relative, relationship, key, text, image): relative is a node, an index or a key;
// without one the node is the last root. tvwFirst / tvwLast make it the first / last sibling of
// relative, tvwNext / tvwPrevious put it right after / before relative, tvwChild makes it the last
// child of relative. Keys are unique without regard to letter case (35602); a missing key or
// index raises 35601 / 35600. Remove takes the node's subtree with it.
//
// Events: setting a node's Expanded raises Expand or Collapse (when the node has children and the
// state changes); setting SelectedItem raises nothing (no NodeClick); the user's click on a node
// selects it and raises NodeClick. HitTest finds the node whose picture or label lies under a
// point: rows are kNodeHeight high from the top, a node's picture starts at
// kIndentOrigin + level * Indentation and its label, kCharWidth per character, follows it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/FoldedIndex.h"
#include "platform/automation/Variant.h"
#include "platform/forms/Control.h"

namespace platform::forms {

inline constexpr int tvwFirst = 0;
inline constexpr int tvwLast = 1;
inline constexpr int tvwNext = 2;
inline constexpr int tvwPrevious = 3;
inline constexpr int tvwChild = 4;

class ImageList;
class TreeView;

class Node : public automation::Object {
 public:
  std::string TypeName() const override { return "Node"; }

  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string value);
  int Image() const { return image_; }
  void SetImage(int value);
  const automation::Variant& Tag() const { return tag_; }
  void SetTag(automation::Variant value) { tag_ = std::move(value); }
  bool Bold() const { return bold_; }
  void SetBold(bool value);
  long ForeColor() const { return foreColor_; }
  void SetForeColor(long value);
  long BackColor() const { return backColor_; }
  void SetBackColor(long value);

  // Relations (nullptr for none). 35605 once the node was removed from its tree.
  Node* Parent() const;
  Node* Child() const;  // the first child
  long Children() const;
  Node* Next() const;
  Node* Previous() const;
  Node* FirstSibling() const;
  Node* LastSibling() const;
  Node* Root() const;
  // The node's texts from its root down, separated by the tree's PathSeparator.
  std::string FullPath() const;

  // 1-based position in the tree's Nodes collection.
  long Index() const;
  bool Expanded() const { return expanded_; }
  // Raises Expand or Collapse when the state changes (a node without children stays collapsed).
  void SetExpanded(bool value);
  bool Selected() const;
  // True makes the node the tree's SelectedItem (no event).
  void SetSelected(bool value);
  // Expands the node's ancestors (raising Expand for each) so that the node can be seen.
  void EnsureVisible();
  bool IsRemoved() const { return tree_ == nullptr; }

 private:
  friend class TreeView;
  friend class NodesCollection;
  TreeView& Tree() const;

  TreeView* tree_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::string key_, text_;
  int image_ = 0;
  automation::Variant tag_;
  bool bold_ = false;
  bool expanded_ = false;
  long foreColor_ = vbWindowText;
  long backColor_ = vbWindowBackground;
};

class NodesCollection {
 public:
  explicit NodesCollection(TreeView& tree) : tree_(tree) {}
  NodesCollection(const NodesCollection&) = delete;
  NodesCollection& operator=(const NodesCollection&) = delete;

  Node& Add(const automation::Variant& relative = {}, int relationship = tvwNext,
            std::string key = {}, std::string text = {}, int image = 0);
  Node& Item(const automation::Variant& indexOrKey) const;
  Node& operator()(const automation::Variant& indexOrKey) const { return Item(indexOrKey); }
  // The node with the key, nullptr when there is none.
  Node* Find(std::string_view key) const;
  long Count() const;
  // Removes the node and everything below it.
  void Remove(const automation::Variant& indexOrKey);
  void Remove(Node& node);
  void Clear();

  // In index order.
  std::vector<Node*> All() const;

 private:
  friend class TreeView;
  TreeView& tree_;
};

struct TreeViewProperties {
  long indentation = 285;
  bool labelEdit = false;
  int lineStyle = 0;
  int style = 7;
  bool hideSelection = true;
  std::string pathSeparator = "\\";
  ImageList* imageList = nullptr;
};

class TreeView : public ControlWith<TreeViewProperties> {
 public:
  static constexpr long kNodeHeight = 240;
  static constexpr long kIndentOrigin = 285;
  static constexpr long kImageWidth = 270;
  static constexpr long kCharWidth = 90;

  TreeView(Form& form, std::string name);
  ~TreeView() override;
  std::string TypeName() const override { return "TreeView"; }
  bool CanTakeFocus() const override { return true; }

  NodesCollection& Nodes() { return nodes_; }
  const NodesCollection& Nodes() const { return nodes_; }
  Node* SelectedItem() const;
  // Raises nothing; nullptr clears the selection.
  void SetSelectedItem(Node* node);
  ImageList* GetImageList() const { return S().imageList; }
  void SetImageList(ImageList* value) { Update(W().imageList, value, "ImageList"); }
  long Indentation() const { return S().indentation; }
  void SetIndentation(long value) { Update(W().indentation, value, "Indentation"); }
  bool LabelEdit() const { return S().labelEdit; }
  void SetLabelEdit(bool value) { Update(W().labelEdit, value, "LabelEdit"); }
  int LineStyle() const { return S().lineStyle; }
  void SetLineStyle(int value) { Update(W().lineStyle, value, "LineStyle"); }
  int Style() const { return S().style; }
  void SetStyle(int value) { Update(W().style, value, "Style"); }
  bool HideSelection() const { return S().hideSelection; }
  void SetHideSelection(bool value) { Update(W().hideSelection, value, "HideSelection"); }
  const std::string& PathSeparator() const { return S().pathSeparator; }
  void SetPathSeparator(std::string value) {
    Update(W().pathSeparator, std::move(value), "PathSeparator");
  }

  // The node under (x, y) in the tree's twips, nullptr for none.
  Node* HitTest(float x, float y) const;
  // A point on the node's label (for a test's clicks), when the node can be seen.
  std::optional<std::pair<float, float>> PointOf(const Node& node) const;

  Event<Node&> Expand;
  Event<Node&> Collapse;
  Event<Node&> NodeClick;

  // The user clicks a node with a button: MouseDown, then for the left button the node becomes
  // the selected node and NodeClick follows; MouseUp; Click.
  void UserClickNode(Node& node, int button = vbLeftButton, int shift = 0);
  // The user clicks the node's plus or minus sign.
  void UserToggleNode(Node& node);

 protected:
  void RestoreDesign() override;
  void ClearContents() override;

 private:
  friend class Node;
  friend class NodesCollection;

  std::vector<Node*> Shown() const;  // the nodes that can be seen, top to bottom
  int LevelOf(const Node& node) const;
  void Detach(Node& node);
  void RemoveAll();
  std::vector<Node*>& SiblingsOf(Node& node);

  NodesCollection nodes_{*this};
  std::vector<std::shared_ptr<Node>> all_;  // Index order
  automation::FoldedIndex<Node*> keys_;     // the nodes that have a key
  std::vector<Node*> roots_;
  Node* selected_ = nullptr;
};

}  // namespace platform::forms
