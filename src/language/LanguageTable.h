// The languages Glossend knows: sixteen codes, each with its name as a text of the user's interface
// language. Codes compare exactly ("P1" is not "p1"), and every lookup walks the table in its
// order, so where two names are alike the earlier language wins.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform::system {
class Process;
}

namespace language::modGeneral {

struct Language {
  std::string_view code;
  long nameText;  // the text number of the language's name
};

inline constexpr std::array<Language, 16> kLanguages = {{
    {"10", 400},
    {"20", 401},
    {"30", 402},
    {"j0", 403},
    {"40", 404},
    {"50", 405},
    {"60", 406},
    {"70", 407},
    {"80", 408},
    {"90", 409},
    {"f0", 410},
    {"P1", 411},
    {"p0", 412},
    {"k0", 413},
    {"o0", 414},
    {"n0", 415},
}};

// The name of the code's language, "" for a code outside the table.
std::string LanguageNameFromCode(platform::system::Process& process, std::string_view code);
// The code of the first language whose name equals the name exactly, "" when none does. An empty
// name finds a language whose name text is empty.
std::string LanguageCodeFromName(platform::system::Process& process, std::string_view name);

// The language library of a code: the program folder's "\lang\reszdl<code>.dll".
std::string LanguageLibraryPath(platform::system::Process& process, std::string_view code);
// Whether the code's language library is installed. A code that is not two letters or digits
// has none: it would change the path it goes into.
bool LanguageDllExists(platform::system::Process& process, std::string_view code);

}  // namespace language::modGeneral
