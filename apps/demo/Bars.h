// What the user sees of the system's bars and menu entries in Excel, printed for the roads.
#pragma once

#include <memory>
#include <string_view>

namespace platform::excel {
class Application;
}

namespace platform::office {
class CommandBar;
}

namespace demo {

// The add-in's bar whose button runs the macro, whatever the bar's caption.
std::shared_ptr<platform::office::CommandBar> AddInBar(platform::excel::Application& app,
                                                       std::string_view macro);
// That bar's caption, shown or hidden.
void PrintBar(std::string_view label, platform::excel::Application& app, std::string_view macro);
// The system's entries of a bar or menu by name ("Cell", "File" ...): every control that is not
// Excel's own, enabled or not.
void PrintMenu(std::string_view label, platform::excel::Application& app, std::string_view bar);
// The same for Excel's Data menu.
void PrintDataMenu(platform::excel::Application& app);

}  // namespace demo
