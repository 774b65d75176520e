// Word's own command bars, as the classic menus and toolbars have them: what every Word starts
// with, and what a template's changes are laid over.
//
// "Menu Bar" holds the menus; each menu is also a named bar ("File", "Insert", "Tools", ...), so
// the menu and the bar are one list of controls. "Form Fields" is the toolbar for form fields.
// The rows follow office/BuiltInBarTable.h.
#pragma once

#include <vector>

#include "platform/office/BuiltInBarTable.h"

namespace platform::word {

namespace built_in_bars {

using office::BuiltInBar;
using office::BuiltInControl;
inline constexpr long B = office::msoControlButton;
inline constexpr long P = office::msoControlPopup;

inline constexpr BuiltInControl kMenuBar[] = {
    {0, P, 30002, "&File", false, "File"},     {0, P, 30003, "&Edit", false, "Edit"},
    {0, P, 30004, "&View", false, "View"},     {0, P, 30005, "&Insert", false, "Insert"},
    {0, P, 30006, "F&ormat", false, "Format"}, {0, P, 30007, "&Tools", false, "Tools"},
    {0, P, 30008, "T&able", false, "Table"},   {0, P, 30009, "&Window", false, "Window"},
    {0, P, 30010, "&Help", false, "Help"},
};

inline constexpr BuiltInControl kFile[] = {
    {0, B, 18, "&New..."},         {0, B, 23, "&Open..."},     {0, B, 106, "&Close"},
    {0, B, 3, "&Save", true},      {0, B, 748, "Save &As..."}, {0, B, 247, "Page Set&up...", true},
    {0, B, 109, "Print Pre&view"}, {0, B, 4, "&Print..."},     {0, B, 750, "Propert&ies", true},
    {0, B, 752, "E&xit", true},
};

inline constexpr BuiltInControl kEdit[] = {
    {0, B, 128, "&Undo"},           {0, B, 129, "&Repeat"},
    {0, B, 21, "Cu&t", true},       {0, B, 19, "&Copy"},
    {0, B, 22, "&Paste"},           {0, B, 755, "Paste &Special..."},
    {0, B, 1849, "&Find...", true}, {0, B, 313, "R&eplace..."},
    {0, B, 757, "&Go To..."},
};

inline constexpr BuiltInControl kView[] = {
    {0, B, 723, "&Normal"},
    {0, B, 727, "Print &Layout"},
    {0, P, 30045, "&Toolbars", true},
    {1, B, 797, "&Customize..."},
    {0, B, 1585, "&Header and Footer", true},
    {0, B, 925, "&Zoom..."},
};

inline constexpr BuiltInControl kInsert[] = {
    {0, B, 509, "&Break..."},          {0, B, 294, "Page N&umbers..."},
    {0, B, 1084, "Date and &Time..."}, {0, B, 948, "&Field..."},
    {0, B, 308, "&Symbol..."},         {0, B, 758, "Boo&kmark...", true},
    {0, B, 1576, "Hyperl&ink..."},     {0, B, 546, "&Object...", true},
};

inline constexpr BuiltInControl kFormat[] = {
    {0, B, 253, "&Font..."},
    {0, B, 1577, "&Paragraph..."},
    {0, B, 1596, "Bullets and &Numbering..."},
    {0, B, 254, "&Styles and Formatting...", true},
};

inline constexpr BuiltInControl kTools[] = {
    {0, B, 2, "&Spelling and Grammar..."},
    {0, B, 793, "&Word Count..."},
    {0, B, 2040, "&Protect Document...", true},
    {0, P, 30017, "&Macro", true},
    {1, B, 186, "&Macros..."},
    {1, B, 3627, "&Security..."},
    {1, B, 1695, "&Visual Basic Editor"},
    {0, B, 751, "Templates and Add-&Ins..."},
    {0, B, 797, "&Customize...", true},
    {0, B, 522, "&Options..."},
};

inline constexpr BuiltInControl kTable[] = {
    {0, B, 1279, "Dra&w Table"},
    {0, B, 747, "&Insert Table..."},
    {0, B, 478, "&Delete Cells...", true},
    {0, B, 800, "Table Propert&ies...", true},
};

inline constexpr BuiltInControl kWindow[] = {
    {0, B, 303, "&New Window"},
    {0, B, 298, "&Arrange All"},
    {0, B, 302, "&Split", true},
};

inline constexpr BuiltInControl kHelp[] = {
    {0, B, 983, "Microsoft Word &Help"},
    {0, B, 124, "What's &This?"},
    {0, B, 927, "&About", true},
};

inline constexpr BuiltInControl kFormFields[] = {
    {0, B, 1228, "Text Form Field"},          {0, B, 1229, "Check Box Form Field"},
    {0, B, 1230, "Drop-Down Form Field"},     {0, B, 1231, "Form Field Options", true},
    {0, B, 1279, "Draw Table", true},         {0, B, 747, "Insert Table"},
    {0, B, 1232, "Form Field Shading", true}, {0, B, 1233, "Reset Form Fields"},
    {0, B, 1234, "Protect Form", true},
};

using office::msoBarFloating;
using office::msoBarPopup;
using office::msoBarTop;
using office::msoBarTypeMenuBar;
using office::msoBarTypeNormal;
using office::msoBarTypePopup;

inline constexpr BuiltInBar kBars[] = {
    {"Menu Bar", msoBarTypeMenuBar, msoBarTop, true, kMenuBar},
    {"Form Fields", msoBarTypeNormal, msoBarFloating, false, kFormFields},
    {"File", msoBarTypePopup, msoBarPopup, false, kFile},
    {"Edit", msoBarTypePopup, msoBarPopup, false, kEdit},
    {"View", msoBarTypePopup, msoBarPopup, false, kView},
    {"Insert", msoBarTypePopup, msoBarPopup, false, kInsert},
    {"Format", msoBarTypePopup, msoBarPopup, false, kFormat},
    {"Tools", msoBarTypePopup, msoBarPopup, false, kTools},
    {"Table", msoBarTypePopup, msoBarPopup, false, kTable},
    {"Window", msoBarTypePopup, msoBarPopup, false, kWindow},
    {"Help", msoBarTypePopup, msoBarPopup, false, kHelp},
};

}  // namespace built_in_bars

// The records of Word's built-in bars.
std::vector<office::CommandBarRecord> BuiltInBars();

// The bars a template holds laid over Word's: a built-in bar the template changed replaces
// Word's whole; the template's own bars follow Word's.
std::vector<office::CommandBarRecord> BarsWithTemplate(
    const std::vector<office::CommandBarRecord>& templateBars);
// What a template keeps of the live bars: every bar of its own, and each built-in bar it changed,
// whole and marked built-in.
std::vector<office::CommandBarRecord> TemplateBars(
    const std::vector<office::CommandBarRecord>& bars);

}  // namespace platform::word
