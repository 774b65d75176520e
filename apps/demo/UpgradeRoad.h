// The upgrade of an old Word template: a template of version 3 with form fields and without the
// system's bars is made in the user's Documents folder, then rewendle rebuilds it on the current
// base template through the program's command line in the demo's process (the console user
// answers the start message, the version question and the closing message with their default
// buttons). Its version, fields and own bars before and after, the numbered backup and the line
// the conversion added to the log (rewendle --log) are printed.
#pragma once

namespace desktop {
class Desktop;
}

namespace demo {

void WalkUpgradeRoad(desktop::Desktop& desktop);

}  // namespace demo
