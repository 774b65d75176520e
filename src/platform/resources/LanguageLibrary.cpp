/*
 * Parses library file contents into a map keyed by group and number and answers lookups from it.
 * It also checks language codes and takes them out of library file names.
 */
#include "platform/resources/LanguageLibrary.h"

#include <cctype>
#include <charconv>

#include "platform/automation/Collection.h"

namespace platform::resources {
namespace {

// A backslash before n, r, t or another backslash becomes that character. Before any other
// character both are kept, and a lone trailing backslash stays, so a\q gives a\q.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[++i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += '\\';
        out += text[i];
    }
  }
  return out;
}

}  // namespace

LanguageLibrary LanguageLibrary::Parse(std::string_view contents) {
  LanguageLibrary library;
  while (!contents.empty()) {
    const auto end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const auto first = line.find(' ');
    if (first == std::string_view::npos) continue;
    const auto second = line.find(' ', first + 1);
    // The number runs from the first blank to the second, and from_chars must consume all of it.
    // So "g 12a x", or a line with two blanks in a row, is skipped. A line with no second blank,
    // such as "g 5", gets an empty text.
    const std::string_view numberText =
        line.substr(first + 1, second == std::string_view::npos ? line.npos : second - first - 1);
    long number = 0;
    const auto [ptr, ec] =
        std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    if (ec != std::errc() || ptr != numberText.data() + numberText.size()) continue;
    const std::string_view text =
        second == std::string_view::npos ? std::string_view() : line.substr(second + 1);
    // A later line with the same group and number replaces the earlier one.
    library.texts_[{std::string(line.substr(0, first)), number}] = Unescape(text);
  }
  return library;
}

std::string LanguageLibrary::Text(std::string_view group, long number) const {
  const auto found = texts_.find(std::pair<std::string, long>(std::string(group), number));
  return found == texts_.end() ? std::string() : found->second;
}

bool LanguageLibrary::Has(std::string_view group, long number) const {
  return texts_.contains(std::pair<std::string, long>(std::string(group), number));
}

bool IsValidLanguageCode(std::string_view code) {
  return code.size() == 2 && std::isalnum(static_cast<unsigned char>(code[0])) &&
         std::isalnum(static_cast<unsigned char>(code[1]));
}

std::string LanguageCodeOfLibrary(std::string_view fileName) {
  constexpr std::string_view kPrefix = "reszdl", kSuffix = ".dll";
  // The name must be exactly twelve characters; for example, RESZDL20.DLL gives 20.
  if (fileName.size() != kPrefix.size() + 2 + kSuffix.size()) return {};
  if (!automation::EqualsIgnoreCase(fileName.substr(0, kPrefix.size()), kPrefix) ||
      !automation::EqualsIgnoreCase(fileName.substr(fileName.size() - kSuffix.size()), kSuffix))
    return {};
  const std::string code(fileName.substr(kPrefix.size(), 2));
  return IsValidLanguageCode(code) ? code : std::string();
}

}  // namespace platform::resources
