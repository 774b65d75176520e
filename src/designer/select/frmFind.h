// Find Table: finds a node of a table tree by its text. The tree is the tree view named
// "TreeView1" of the form in MainForm (the field selection dialog or the insert wizard), reached by
// name; only the nodes in the tree are searched (a table never expanded holds only its
// placeholder).
//
// Each Find Next selects the next node, in depth-first order (a node before its children) after
// the last one found, whose text equals the search text, or contains it when fldSubstrings is
// ticked, without regard to letter case; after the last node it goes on from the first root. A
// new search (nothing found yet, or the text or the substring box changed, or the dialog was
// closed) begins at the tree's selected node, which is tested first. When the walk comes back to
// where the search began, the dialog says so (text 136 when nothing matched, 137 when something
// did) and selects that node again; the next Find Next starts the next round from it. Selecting a
// node from here runs none of the owning form's node-click handling.
//
// The owning form may change its tree between two Find Next: a remembered node that has left the
// tree is forgotten, so every search ends.
//
// Modeless; the caller sets MainForm and shows it without owner:
//   auto find = forms::DefaultInstance<frmFind>(process);
//   find->MainForm = self;
//   find->Show();
#pragma once

#include <memory>

#include "platform/forms/Forms.h"

namespace designer::select {

class frmFind : public platform::forms::Form {
 public:
  explicit frmFind(platform::system::Process& process);

  platform::forms::Label& lblNote = Add<platform::forms::Label>("lblNote");
  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::TextBox& fldFind = Add<platform::forms::TextBox>("fldFind");
  platform::forms::CheckBox& fldSubstrings = Add<platform::forms::CheckBox>("fldSubstrings");
  platform::forms::CommandButton& cmdFindNext = Add<platform::forms::CommandButton>("cmdFindNext");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

  // The form whose "TreeView1" is searched; set before the dialog is shown.
  std::weak_ptr<platform::forms::Form> MainForm;

 protected:
  void Form_Load() override;

 private:
  void FindNext();
  // Whether the node's text matches; a match becomes the selected, visible, last found node.
  bool TestNode(platform::forms::TreeView& tree, platform::forms::Node& node);
  // The end of a round at the node where it began.
  void EndRound(platform::forms::TreeView& tree, platform::forms::Node& node);
  // Text 136 with the search text.
  void SayNotFound();
  void ForgetLastFound() { lastFound_.reset(); }
  void cmdCancel_Click();

  // The node the last match selected (or where the last round ended), and the node where the
  // current round began.
  std::weak_ptr<platform::forms::Node> lastFound_;
  std::weak_ptr<platform::forms::Node> start_;
};

}  // namespace designer::select
