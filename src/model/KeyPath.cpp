/*
 * Builds and reads back key paths. ChildKey writes every segment, RootKey is a ChildKey of kind 1
 * with no parent, and FieldKey appends a field name, so SplitKeyPath and the fixed-width prefixes
 * can take them apart again.
 */
#include "model/KeyPath.h"

namespace model {

std::string RootKey(std::string_view tableCode) {
  return ChildKey("", tableCode, 1);
}

// Example: ChildKey("SACUSCUS$ 1|", "X", 5) gives "SACUSCUS$ 1|X$ 5|".
std::string ChildKey(std::string_view parentPath, std::string_view name, int kind) {
  // The blank is the sign position of the number as text.
  return std::string(parentPath) + std::string(name) + "$ " + std::to_string(kind) + "|";
}

std::string FieldKey(std::string_view path, std::string_view fieldName) {
  return std::string(path) + std::string(fieldName) + "|";
}

std::vector<KeySegment> SplitKeyPath(std::string_view path) {
  std::vector<KeySegment> segments;
  // A key ending in "|" stops once the text after its last bar is empty, so no empty segment is
  // added. Example: "SACUSCUS$ 1|NAME|" gives {SACUSCUS, 1} and {NAME, 0}.
  while (!path.empty()) {
    const auto bar = path.find('|');
    const std::string_view segment = path.substr(0, bar);
    const auto dollar = segment.find('$');
    const char last = segment.empty() ? '\0' : segment.back();
    segments.push_back(
        {std::string(segment.substr(0, dollar)),
         dollar != std::string_view::npos && last >= '0' && last <= '9' ? last - '0' : 0});
    if (bar == std::string_view::npos) break;
    path.remove_prefix(bar + 1);
  }
  return segments;
}

// Both prefixes assume an 8-character table code, whose root key is 12 characters long. A shorter
// path is returned whole.
std::string RootTableCode(std::string_view path) {
  return std::string(path.substr(0, 8));
}

std::string RootKeyOf(std::string_view path) {
  return std::string(path.substr(0, 12));
}

}  // namespace model
