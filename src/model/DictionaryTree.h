// Module `Tree`: the ERP data dictionary as a tree of tables beside a list of the chosen table's
// fields. The procedures work on whatever tree view and form the caller passes (the field selection
// dialog's, the wizard's).
//
// The tree is read lazily. Every table node is added with one placeholder child that only gives it
// an expand sign; the first expansion replaces the placeholder by the related tables the ERP gives
// for the node (MappingManager.ReadDictionaryEntries, mode 2), and later expansions read nothing.
// A node's fields are read again every time they are listed (mode 1).
//
// Node keys are key paths (model/KeyPath.h); a node's image is the kind digit of its last segment:
//   row kind "3" (related table, many rows)  -> 4, below any node
//   row kind "0" (reference)                 -> 5 below a repeating context, else 2
//   row kind "2" (related table, one row)    -> 6 below a repeating context, else 3
//   row kind "1" (a field)                   -> no node
// A repeating context is a node whose image is 4, 5 or 6, or a root of image 1 in Word when the
// template does not make one document per record (in Word every root other than the main table is
// given image 4 by its caller). Row kinds the dictionary does not define give no node either.
//
// Field rows (ListView1 of the form) are keyed by field keys and show icons 7 to 10: 7 a field of a
// node that is not a repeating context, 8 of one that is; 9 and 10 the same for a field the
// dictionary marks, in Excel only, whose text then starts with one blank. SubItems(1) is the
// field's domain type, SubItems(2) its number of decimals.
//
// Images 1 to 6 and icons 7 to 10 index the image list the form gives its tree view and lists; the
// field list's first column header shows the image keyed "Ascending" or "Descending" of the list's
// column header icons.
#pragma once

#include <string>
#include <string_view>

namespace platform::forms {
class Form;
class Node;
class TreeView;
}  // namespace platform::forms
namespace platform::system {
class Process;
}

namespace model {

// The text of the placeholder child (with the pound sign, U+00A3).
inline constexpr std::string_view kPlaceholderText = "dummy!%*()\u00a3$";

// Adds a node with the key, text and image given (a top-level node without a relative, else placed
// by the relationship to the relative, tvwChild making it the relative's last child) and, as its
// child, the placeholder: no key, no image. Catches nothing: a key already in the tree fails with
// the tree's duplicate-key error, and then no placeholder is added.
void AddTreeNodeWithPlaceholder(platform::forms::TreeView& treeView, int image, std::string text,
                                std::string key, int relationship, platform::forms::Node* relative);

// What the caller runs when a node is expanded: when the node's first child is the placeholder,
// removes it and expands the node from the dictionary (ExpandDictionaryNode). A node expanded
// before, or without children, is left alone. Any failure ends it silently.
void ExpandOnDemand(platform::forms::TreeView& treeView, platform::forms::Node& node);

// The dictionary name and kind digit of a key's last segment.
struct LastSegment {
  std::string name;
  int kind = 0;
};

// For a root (kind 1) the name is the text before the segment's "$", the table code. For any
// other kind it is the text before the segment's first blank: the referring field of a reference
// ("SACUSCUSEMPNO refers to PEEMPEMP" gives "SACUSCUSEMPNO"), the code of a related table named
// "<code> by ..."; a segment name without a blank gives the name followed by "$". The kind is the
// character before the key's final "|" (0 when it is not a digit). Expects a key that ends with
// "|"; any other key is still read without failing.
LastSegment ParseLastSegment(std::string_view key);
LastSegment ParseLastSegment(const platform::forms::Node& node);

// Whether the node is a repeating context (above), for the process's host and template options.
bool IsRepeatingContext(platform::system::Process& process, const platform::forms::Node& node);

// Adds the node's related tables as children, each with its placeholder, in the order the ERP
// gives them. In Excel a related row the dictionary marks gets one blank in front of its name in
// the key. Left out: a row whose key is already in the tree, and the back reference: below a node
// that has a parent, a reference or one-row relation (kind 5 or 6) below a kind-4 node, or a
// one-row relation (kind 3) below a kind-2 node, whose name is the node's own segment name (the
// way back to the node's parent). No rows, or a first row without a name, add nothing. Reports
// nothing itself (the dictionary read shows its own failures).
void ExpandDictionaryNode(platform::forms::TreeView& treeView, platform::forms::Node& node);

// Fills the form's field list "ListView1" with the node's fields: the first column's header reads
// text 239, a blank and the node's text, with the "Ascending" or "Descending" icon after the
// list's sort order; the list is emptied and gets one row per field the chosen-field list
// "ListView2" does not hold under the field key; its first row is selected. Both lists are
// reached by name. Without a node nothing is touched. A step that fails is passed over.
void ListNodeFields(platform::forms::Form& form, platform::forms::Node* node);

}  // namespace model
