/*
 * Spells, checks, compares and converts part names in their zip-entry form, with no leading "/". A
 * name is split into its "/"-separated segments with empty ones kept, so a leading, trailing or
 * doubled "/" shows up as an empty segment that IsValidPartName refuses. Comparison and the lookup
 * key fold ASCII letters only, byte for byte, so lengths never change. ResolveTarget turns
 * relationship targets into part names and checks the result with IsValidPartName, and
 * RelativeTarget turns part names back into targets.
 */
#include "platform/ooxml/PartName.h"

#include <vector>

#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

char FoldChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Always gives at least one segment: "" gives one empty segment, "a/" gives "a" and "", and "a//b"
// gives "a", "" and "b".
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    segments.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) return segments;
    start = slash + 1;
  }
}

std::string_view FolderOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}

}  // namespace

bool IsValidPartName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPartNameLength) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\') return false;
  }
  for (std::string_view segment : Segments(name))
    if (segment.empty() || segment == "." || segment == "..") return false;
  return true;
}

std::string FoldPartName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldChar(c);
  return folded;
}

bool SamePartName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldChar(a[i]) != FoldChar(b[i])) return false;
  return true;
}

// Looks only at the last segment: "word/a.b/c" gives "", "x.tar.gz" gives "gz" and "file." gives
// "".
std::string_view ExtensionOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const std::size_t dot = last.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : last.substr(dot + 1);
}

std::string RelationshipsPartOf(std::string_view source) {
  const std::size_t slash = source.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(source) + ".rels";
  return std::string(source.substr(0, slash)) + "/_rels/" + std::string(source.substr(slash + 1)) +
         ".rels";
}

std::optional<std::string> SourceOfRelationshipsPart(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view folder = name.substr(0, slash), file = name.substr(slash + 1);
  const std::size_t relsAt = folder.size() >= 5 ? folder.size() - 5 : std::string_view::npos;
  if (relsAt == std::string_view::npos || !SamePartName(folder.substr(relsAt), "_rels") ||
      (relsAt > 0 && folder[relsAt - 1] != '/'))
    return std::nullopt;
  if (file.size() < 5 || !SamePartName(file.substr(file.size() - 5), ".rels")) return std::nullopt;
  const std::string_view sourceFile = file.substr(0, file.size() - 5);
  // relsAt is where "_rels" would start, and at 0 the folder is "_rels" itself. So "_rels/.rels"
  // gives the package "" and "_rels/a.xml.rels" gives "a.xml", while below, "word/_rels/.rels"
  // names no source.
  if (relsAt == 0) return std::string(sourceFile);  // "_rels/.rels" -> "" (the package)
  if (sourceFile.empty()) return std::nullopt;
  // folder.substr(0, relsAt) keeps its trailing "/": "word/_rels/document.xml.rels" gives "word/"
  // + "document.xml".
  return std::string(folder.substr(0, relsAt)) + std::string(sourceFile);
}

std::optional<std::string> ResolveTarget(std::string_view source, std::string_view target) {
  if (target.empty()) return std::nullopt;
  std::vector<std::string_view> parts;
  if (target.front() == '/') {
    target.remove_prefix(1);
  } else {
    const std::string_view folder = FolderOf(source);
    if (!folder.empty()) parts = Segments(folder);
  }
  for (std::string_view segment : Segments(target)) {
    // Empty and "." segments are dropped, so "a//b" resolves as "a/b". A target that resolves to
    // nothing, such as "/" or ".", leaves name empty and is refused below.
    if (segment == "." || segment.empty()) continue;
    if (segment == "..") {
      if (parts.empty()) return std::nullopt;  // above the package's root
      parts.pop_back();
      continue;
    }
    parts.push_back(segment);
  }
  std::string name;
  for (std::string_view part : parts) {
    if (!name.empty()) name += '/';
    name += part;
  }
  if (!IsValidPartName(name)) return std::nullopt;
  return name;
}

std::string RelativeTarget(std::string_view source, std::string_view part) {
  const std::vector<std::string_view> from =
      FolderOf(source).empty() ? std::vector<std::string_view>() : Segments(FolderOf(source));
  const std::vector<std::string_view> to = Segments(part);
  std::size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string target;
  for (std::size_t i = common; i < from.size(); ++i) target += "../";
  for (std::size_t i = common; i < to.size(); ++i) {
    target += to[i];
    if (i + 1 < to.size()) target += '/';
  }
  return target;
}

}  // namespace platform::ooxml
