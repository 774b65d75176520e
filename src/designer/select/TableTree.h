// The field selection dialog's table tree: its roots and the grey state of roots that cannot be
// used.
//
// In Excel, while the insert location lies in a row group of one root table (GroupTable), only
// that table's root is usable: every other root is grey (fore colour button face), cannot be
// expanded and shows no fields. A root in the window-text colour is normal again. Only roots are
// ever grey; a root's placeholder keeps the normal colour.
#pragma once

namespace platform::forms {
class Node;
class TreeView;
}  // namespace platform::forms
namespace platform::system {
class Process;
}

namespace designer::select {

bool IsGrey(const platform::forms::Node& node);

// Adds a node for every root table of the model's RootNodes, in the collection's order, each with
// its placeholder: key = table code & "$ 1|", text = the root's description. In Word a root other
// than the main table gets image 4 (its records repeat in a document); every other root image 1,
// and in Excel it is greyed when GroupTable names another table. A root already in the tree fails
// with the tree's duplicate-key error.
void ShowRootTables(platform::system::Process& process, platform::forms::TreeView& treeView);

}  // namespace designer::select
