// The administration road as an administrator walks it on the same desktop, each dialog started
// through the designer's public class as a Word template's macro starts it: a new template made
// from the base template and registered with its table, published in one ERP session, test-run on
// its table with a range, and copied from the template list into a folder; then a filter is set on
// the order lines' quantity of the demo's Word template through the filter editor, and the
// template is test-run before and after it. Each step prints one line ("New template: ",
// "Published: ", "Test run: ", "Copied: ", "Filter on ", "Filtered test run: M of N records", the
// ERP's selection with the filter and without it) with what the ERP then holds; message boxes are
// printed with the console user's answers.
#pragma once

#include <string>

namespace desktop {
class Desktop;
}

namespace demo {

// Returns the new template's name.
std::string WalkAdministrationRoad(desktop::Desktop& desktop);

}  // namespace demo
