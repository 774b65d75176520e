// How Knobwork finds and makes bars and controls, for every member that works on command bars:
//  1. A bar is found by its name on ExcelApp's CommandBars: the add-in workbook's bars by their
//     Prestow captions, Knobwork's own bars by its texts, Excel's bars by their fixed names
//     (Captions.h).
//  2. A control is found on its bar by its caption; the first control with that caption is the
//     one used. A caption that is not there is a failed step, and so is an empty one: a text that
//     cannot be had never matches a control that happens to have no caption.
//     What goes by a number is looked up under each of its captions in turn (PrestowCaptions,
//     KnobworkCaptions, General.h): the menus' language first, then the user's.
//  3. Excel's built-in menus are found by control Id and addressed by the Index of the control
//     found (GetMainMenuIndexes, General.h).
//  4. Nothing is cached: every statement fetches its caption text afresh and looks its bar and
//     control up again. A control or bar Knobwork adds takes its caption once, before it is added.
//  5. Controls are added with their type and, where the position matters, Before only: never an
//     Id, a Parameter or Temporary, so what Knobwork adds stays in the user's bars until the
//     matching removing member deletes it. So nothing is added without a caption: a control or
//     bar whose caption cannot be had ("") is not added, since no lookup would ever find it again.
//  6. On the add-in's design and runtime bars, each control's OnAction that holds a "!" is
//     shortened to the text after the first "!" (the add-in's buttons come with the add-in's file
//     name in front of their macros).
//  7. Entries that an earlier run left where no caption finds them, an entry of Knobwork's macro
//     captioned "" or in a language whose library cannot be loaded now, are taken away by their
//     macro as the removing member takes away its own (DeleteLeftovers); the Tools submenu, which
//     has no macro, by the entries it holds.
// Every lookup raises when its bar or control is not there; the members run each statement on its
// own (ErrorsIgnored.h).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::office {
class CommandBar;
class CommandBarButton;
class CommandBarControl;
class CommandBarControls;
class CommandBarPopup;
class CommandBars;
}  // namespace platform::office
namespace platform::system {
class Process;
}

namespace addin {

using BarRef = std::shared_ptr<platform::office::CommandBar>;
using ControlRef = std::shared_ptr<platform::office::CommandBarControl>;
using ButtonRef = std::shared_ptr<platform::office::CommandBarButton>;
using PopupRef = std::shared_ptr<platform::office::CommandBarPopup>;

// ExcelApp's bars; 91 while ExcelApp is Nothing.
std::shared_ptr<platform::office::CommandBars> ExcelBars(platform::system::Process& process);

// A bar by its name (rule 1).
BarRef Bar(platform::system::Process& process, std::string_view name);
// The add-in workbook's bar of a Prestow text (kNewTemplateToolbar ...).
BarRef PrestowBar(platform::system::Process& process, std::int32_t number);
// Knobwork's own bar of one of its texts (kTestWorkbookToolbar, kFieldFetchingToolbar), under
// either of its captions.
BarRef KnobworkBar(platform::system::Process& process, std::int32_t number);

// The first control of that caption on the bar (rule 2).
ControlRef Control(const platform::office::CommandBar& bar, std::string_view caption);
// The first control of one of a Knobwork text's captions on the bar.
ControlRef KnobworkControl(platform::system::Process& process,
                           const platform::office::CommandBar& bar, std::int32_t captionNumber);
// The first control of a Prestow caption on the bar or in the menu.
ControlRef PrestowControl(platform::system::Process& process,
                          const platform::office::CommandBar& bar, std::int32_t captionNumber);
ControlRef PrestowControl(platform::system::Process& process,
                          const platform::office::CommandBarPopup& menu,
                          std::int32_t captionNumber);
// The first control captioned with Prestow text captionNumber on the bar of Prestow text
// barNumber, and the same taken as a button (13 when it is none).
ControlRef PrestowControl(platform::system::Process& process, std::int32_t barNumber,
                          std::int32_t captionNumber);
ButtonRef PrestowButton(platform::system::Process& process, std::int32_t barNumber,
                        std::int32_t captionNumber);

// The menu at that Index on "Worksheet Menu Bar" (rule 3: GetMainMenuIndexes gives the Index).
PopupRef MainMenu(platform::system::Process& process, long index);
// The first control of that caption in a menu or submenu (rule 2).
ControlRef Control(const platform::office::CommandBarPopup& menu, std::string_view caption);

// The entry captioned with Prestow text captionNumber in the system's submenu (Prestow text 30)
// of the Tools menu at toolsIndex on "Worksheet Menu Bar".
ControlRef ToolsSubmenuEntry(platform::system::Process& process, long toolsIndex,
                             std::int32_t captionNumber);

// Adds a control of that type (msoControlButton, msoControlPopup) at the end, or before the
// control at that Index (rule 5).
ControlRef AddControl(platform::office::CommandBarControls& controls, long type,
                      std::optional<long> before = std::nullopt);
// Raises 5 for a caption that is "": what would be named by it is neither looked up nor added
// (rules 2 and 5).
void RequireName(std::string_view name);

// An entry Knobwork adds: its macro and the texts it is captioned with.
struct EntryTexts {
  std::string_view macro;
  std::vector<long> texts;
};
// The captions a text goes by now (PrestowCaptions, KnobworkCaptions).
using CaptionsOfText = std::vector<std::string> (*)(platform::system::Process&, std::int32_t);
using ControlsSource = std::function<std::shared_ptr<platform::office::CommandBarControls>()>;
// Rule 7: deletes every control of the controls whose OnAction is one of the entries' macros and
// whose caption is none that entry's texts go by now; while its texts go by none (no library can
// be loaded), only the controls without a caption. What cannot be read is passed over; never
// raises.
void DeleteLeftovers(platform::system::Process& process, const ControlsSource& controls,
                     CaptionsOfText captionsOf, std::initializer_list<EntryTexts> entries);
// Whether a control's caption is one of the captions an entry goes by now (rule 7); while it goes
// by none, any caption may be Knobwork's own and only "" is named by nothing.
bool NamedBy(const std::vector<std::string>& captions, std::string_view caption);

// Rule 6 on every control of the bar, pop-ups included; a control that refuses is passed over.
void ShortenOnActions(const platform::office::CommandBar& bar);

}  // namespace addin
