// The language switch on the desktop the installation set up: glossend switches the captions of
// the system's bars and menus to the second language (30) and back to English (20), each through
// the program's command line in the demo's process. After each switch the caption of the design
// bar is printed as the base template file holds it and as Excel shows it, with the lines the
// switch added to the language log and the program's exit status, and the File menu's entries of
// the system as a new Excel shows them (one set after each switch).
#pragma once

namespace desktop {
class Desktop;
}

namespace demo {

void WalkLanguageRoad(desktop::Desktop& desktop);

}  // namespace demo
