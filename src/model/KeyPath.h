// Key paths: the names of table occurrences and fields, shared by the model, the dictionary tree
// and the field lists.
//
// A key path is one segment per table occurrence from the root down, each segment the name, "$",
// one blank, the kind digit and "|": "SACUSCUS$ 1|" is a root, "SACUSCUS$ 1|Sales rep refers to
// SAEMPEMP$ 2|" a reference below it. A field key is the key path of its occurrence followed by the
// field name and "|".
//
// Kind digits: 1 root; 2 and 5 references; 3, 4 and 6 related tables (the digit is also the image
// of the occurrence's node in the dictionary tree).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace model {

// "T$ 1|".
std::string RootKey(std::string_view tableCode);
// parentPath + name + "$ " + kind + "|".
std::string ChildKey(std::string_view parentPath, std::string_view name, int kind);
// path + fieldName + "|".
std::string FieldKey(std::string_view path, std::string_view fieldName);

struct KeySegment {
  std::string name;  // the text before the segment's first "$" (the whole segment without one)
  int kind;          // the segment's last character as a number (0 when it is not a digit)
};

// The segments of a key path or field key, in order; a field key's last segment is the field name
// with kind 0.
std::vector<KeySegment> SplitKeyPath(std::string_view path);

// The first 8 characters: the root table code.
std::string RootTableCode(std::string_view path);
// The first 12 characters: the root key.
std::string RootKeyOf(std::string_view path);

}  // namespace model
