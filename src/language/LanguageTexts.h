// A text of the bars' text group in a language other than the user's: the language switch reads
// every caption it renames in the language it renames from and in the one it renames to.
//
// The one server name "reszdl20.Resources" answers in the language whose library was registered
// last, so each fetch registers the code's library (and waits for the registration to end), then
// makes a server, asks it and lets it go. Nothing is kept between fetches: any other program, or
// the other language of the switch, may have registered another library meanwhile.
//
// A code that is not two letters or digits, or whose library is not installed, gives "" and runs
// nothing: the code goes into a path and a command, and a registration that cannot find its
// library would leave the server answering in whatever language came before. A number the
// library lacks is answered in English, as every server does; one neither holds is "".
#pragma once

#include <string>
#include <string_view>

namespace platform::system {
class Process;
}

namespace language::modGeneral {

// The text of the number in the code's language; "" when it cannot be had.
std::string GetFromLanguageText(platform::system::Process& process, std::string_view code,
                                long number);
// The same; the renaming reads the language it renames to through this one.
std::string GetToLanguageText(platform::system::Process& process, std::string_view code,
                              long number);

}  // namespace language::modGeneral
