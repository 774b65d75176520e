/*
 * Maps namespace and relationship-type names between the Strict and transitional forms, and
 * rewrites an XML part's attribute values through that map. A name is split into a stem, one of
 * the known areas and the rest. The transitional form adds "2006/" after the area, and Renamed
 * swaps the four rests that are spelled differently. MapAttributeValues hands each quoted value in
 * a tag to the map and copies everything else unchanged, so the output differs only where the map
 * gave a non-empty name.
 */
#include "platform/ooxml/StrictForm.h"

#include <array>
#include <utility>

namespace platform::ooxml {
namespace {

constexpr std::string_view kStrictStem = "http://purl.oclc.org/ooxml/";
constexpr std::string_view kTransitionalStem = "http://schemas.openxmlformats.org/";
constexpr std::string_view kTransitionalYear = "2006/";

// The vocabularies whose names differ between the forms; the package's own ("package/2006/...")
// and markup compatibility's are the same in both.
constexpr std::array<std::string_view, 6> kAreas = {"officeDocument",   "spreadsheetml",
                                                    "wordprocessingml", "presentationml",
                                                    "drawingml",        "schemaLibrary"};

// The names after the area that the Strict form spells otherwise (Strict first).
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRenamed = {{
    {"extendedProperties", "extended-properties"},
    {"customProperties", "custom-properties"},
    {"relationships/extendedProperties", "relationships/extended-properties"},
    {"relationships/customProperties", "relationships/custom-properties"},
}};

// The area a name starts with after `stem` ("spreadsheetml/"), and what follows it.
bool SplitArea(std::string_view name, std::string_view stem, std::string_view& area,
               std::string_view& rest) {
  if (!name.starts_with(stem)) return false;
  name.remove_prefix(stem.size());
  for (const std::string_view known : kAreas)
    if (name.size() > known.size() && name.starts_with(known) && name[known.size()] == '/') {
      area = known;
      rest = name.substr(known.size() + 1);
      return true;
    }
  return false;
}

std::string_view Renamed(std::string_view rest, bool toTransitional) {
  for (const auto& [strict, transitional] : kRenamed)
    if (rest == (toTransitional ? strict : transitional))
      return toTransitional ? transitional : strict;
  return rest;
}

using NameMap = std::string (*)(std::string_view);

// Copies `xml`, replacing the attribute values that `map` gives a counterpart for.
std::string MapAttributeValues(std::string_view xml, NameMap map) {
  // The longer openers come before "<!", so a comment or CDATA section ends at its own closer and
  // not at its first ">".
  constexpr std::string_view kSkipped[][2] = {
      {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
  std::string out;
  out.reserve(xml.size() + xml.size() / 32);
  std::size_t copied = 0;
  std::size_t at = xml.find('<');
  while (at != std::string_view::npos) {
    std::size_t next = std::string_view::npos;
    bool markup = false;
    for (const auto& [open, close] : kSkipped)
      if (xml.substr(at).starts_with(open)) {
        const std::size_t end = xml.find(close, at + open.size());
        // An unclosed comment, section or declaration makes next npos, which ends the scan; the
        // remainder is copied as it stands.
        next = end == std::string_view::npos ? end : end + close.size();
        markup = true;
        break;
      }
    if (!markup) {
      // A tag: its quoted attribute values, up to the '>' that ends it.
      std::size_t i = at + 1;
      while (i < xml.size() && xml[i] != '>') {
        if (xml[i] != '"' && xml[i] != '\'') {
          ++i;
          continue;
        }
        // A value runs to the next quote of the same kind, so a ">" inside it does not end the
        // tag. The value is compared as written, with entity references undecoded.
        const std::size_t end = xml.find(xml[i], i + 1);
        if (end == std::string_view::npos) {
          i = end;
          break;
        }
        if (const std::string mapped = map(xml.substr(i + 1, end - i - 1)); !mapped.empty()) {
          // Copies through the opening quote and leaves copied at the closing one, so that quote
          // goes out with the next stretch.
          out.append(xml, copied, i + 1 - copied);
          out += mapped;
          copied = end;
        }
        i = end + 1;
      }
      next = i;
    }
    // Searching on from the tag's end for the next "<" means the text between tags is never looked
    // at.
    at = next == std::string_view::npos ? next : xml.find('<', next);
  }
  out.append(xml, copied);
  return out;
}

}  // namespace

std::string TransitionalName(std::string_view strictName) {
  std::string_view area, rest;
  if (!SplitArea(strictName, kStrictStem, area, rest) || rest.empty()) return {};
  std::string name(kTransitionalStem);
  name.append(area).append("/").append(kTransitionalYear).append(Renamed(rest, true));
  return name;
}

std::string StrictName(std::string_view transitionalName) {
  std::string_view area, rest;
  if (!SplitArea(transitionalName, kTransitionalStem, area, rest) ||
      !rest.starts_with(kTransitionalYear))
    return {};
  rest.remove_prefix(kTransitionalYear.size());
  // The pre-release forms of 2006 ("spreadsheetml/2006/5/main") have no Strict counterpart.
  if (rest.empty() || (rest.front() >= '0' && rest.front() <= '9')) return {};
  std::string name(kStrictStem);
  name.append(area).append("/").append(Renamed(rest, false));
  return name;
}

std::string ToTransitionalXml(std::string_view xml) {
  return MapAttributeValues(xml, &TransitionalName);
}

std::string ToStrictXml(std::string_view xml) {
  return MapAttributeValues(xml, &StrictName);
}

bool LooksLikeXml(std::string_view bytes) {
  // Only the UTF-8 byte order mark is skipped; bytes that are empty or hold only white space give
  // false.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '<';
}

}  // namespace platform::ooxml
