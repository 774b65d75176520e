// A language library: the texts of one language, by text group and number.
//
// The file ("lang\reszdl<code>.dll" beside the programs) is UTF-8 text, one text a line:
//
//     <group> <number> <text>
//
// separated by single blanks; the text runs to the end of the line and may use the escapes "\n",
// "\r", "\t" and "\\". Empty lines and lines starting with "#" are ignored. A text the library does
// not hold is empty, as the resource server answers.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform::resources {

class LanguageLibrary {
 public:
  // Parses the contents of a library file. Malformed lines are skipped.
  static LanguageLibrary Parse(std::string_view contents);

  std::string Text(std::string_view group, long number) const;
  bool Has(std::string_view group, long number) const;
  std::size_t Size() const { return texts_.size(); }

 private:
  std::map<std::pair<std::string, long>, std::string, std::less<>> texts_;
};

// The language code of a library file name "reszdl<code>.dll" (without regard to letter case):
// a code of two letters or digits, else "".
std::string LanguageCodeOfLibrary(std::string_view fileName);
// Whether a language code is one that may go into a file name or a command: two letters or digits.
bool IsValidLanguageCode(std::string_view code);

}  // namespace platform::resources
