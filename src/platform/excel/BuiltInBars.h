// Excel's own command bars, as the classic menus have them, seeded for a user who has no bars
// yet. The positions the system computes on these bars (after New, before the first group line,
// after Properties, before the recently used files and Exit) depend on these lists.
//
// Every built-in menu of "Worksheet Menu Bar" is also a named bar ("File", "Edit", ...): the menu
// and the bar are one list of controls. "Cell" is the cell shortcut menu; Standard and Formatting
// are the toolbars shown at the top.
//
// The rows follow office/BuiltInBarTable.h.
#pragma once

#include <vector>

#include "platform/office/BuiltInBarTable.h"

namespace platform::excel {

using office::BuiltInBar;
using office::BuiltInControl;

namespace built_in_bars {

using office::msoControlButton;
using office::msoControlPopup;
// Short aliases for the two control types, so each row fits on one line: B marks a button, and P
// marks a popup whose sub-rows follow it.
inline constexpr long B = msoControlButton;
inline constexpr long P = msoControlPopup;

// The menu bar's nine popups. The last string of each row is the name of a bar in kBars, and the
// nine appear there in the same order, so "&File" pairs with the bar "File" seeded from kFile.
// Renaming only one side breaks that pairing.
inline constexpr BuiltInControl kWorksheetMenuBar[] = {
    {0, P, 30002, "&File", false, "File"},     {0, P, 30003, "&Edit", false, "Edit"},
    {0, P, 30004, "&View", false, "View"},     {0, P, 30005, "&Insert", false, "Insert"},
    {0, P, 30006, "F&ormat", false, "Format"}, {0, P, 30007, "&Tools", false, "Tools"},
    {0, P, 30011, "&Data", false, "Data"},     {0, P, 30009, "&Window", false, "Window"},
    {0, P, 30010, "&Help", false, "Help"},
};

// Rows with 1 in the first field follow a P row and sit inside it, as Set and Clear Print Area sit
// under Print Area. Of the 23 rows, 19 have 0 there: Properties is the 14th of these, the four
// recent files are the 15th to 18th, and Exit is the 19th. The positions the header describes rest
// on this order, so adding or moving a row here shifts them. The four recent-file rows share id
// 831 and differ only by caption.
inline constexpr BuiltInControl kFile[] = {
    {0, B, 18, "&New..."},
    {0, B, 23, "&Open..."},
    {0, B, 106, "&Close"},
    {0, B, 3, "&Save", true},
    {0, B, 748, "Save &As..."},
    {0, B, 3823, "Save as Web Pa&ge..."},
    {0, B, 846, "Save &Workspace..."},
    {0, B, 3655, "We&b Page Preview", true},
    {0, B, 247, "Page Set&up...", true},
    {0, P, 30255, "Prin&t Area"},
    {1, B, 364, "&Set Print Area"},
    {1, B, 1584, "&Clear Print Area"},
    {0, B, 109, "Print Pre&view"},
    {0, B, 4, "&Print..."},
    {0, P, 30095, "Sen&d To", true},
    {1, B, 3738, "&Mail Recipient"},
    {1, B, 259, "&Routing Recipient..."},
    {0, B, 750, "Propert&ies", true},
    {0, B, 831, "&1 Book1.xls", true},
    {0, B, 831, "&2 Book2.xls"},
    {0, B, 831, "&3 Book3.xls"},
    {0, B, 831, "&4 Book4.xls"},
    {0, B, 752, "E&xit", true},
};

// Fill and Clear are the popups here, with four sub-rows each. Ids recur across bars for the same
// command: Cut 21, Copy 19 and Paste 22 appear again on Cell and Standard. Repeat's 129 is the id
// of Redo on Standard.
inline constexpr BuiltInControl kEdit[] = {
    {0, B, 128, "&Undo"},
    {0, B, 129, "&Repeat"},
    {0, B, 21, "Cu&t", true},
    {0, B, 19, "&Copy"},
    {0, B, 809, "Office Clip&board..."},
    {0, B, 22, "&Paste"},
    {0, B, 755, "Paste &Special..."},
    {0, B, 2787, "Paste as &Hyperlink"},
    {0, P, 30020, "F&ill", true},
    {1, B, 360, "&Down"},
    {1, B, 361, "&Right"},
    {1, B, 362, "&Up"},
    {1, B, 363, "&Left"},
    {0, P, 30021, "Cle&ar"},
    {1, B, 1964, "&All"},
    {1, B, 368, "&Formats"},
    {1, B, 3125, "&Contents"},
    {1, B, 1592, "Co&mments"},
    {0, B, 478, "&Delete..."},
    {0, B, 847, "De&lete Sheet"},
    {0, B, 848, "&Move or Copy Sheet..."},
    {0, B, 1849, "&Find...", true},
    {0, B, 313, "R&eplace..."},
    {0, B, 757, "&Go To..."},
    {0, B, 759, "Lin&ks...", true},
    {0, B, 2385, "&Object"},
};

// Toolbars is a popup whose only sub-row is Customize. It carries id 797, the same id as the
// top-level Customize on Tools.
inline constexpr BuiltInControl kView[] = {
    {0, B, 723, "&Normal"},           {0, B, 724, "&Page Break Preview"},
    {0, B, 5746, "Tas&k Pane", true}, {0, P, 30045, "&Toolbars"},
    {1, B, 797, "&Customize..."},     {0, B, 1640, "&Formula Bar", true},
    {0, B, 7, "&Status Bar"},         {0, B, 1585, "&Header and Footer...", true},
    {0, B, 1589, "&Comments"},        {0, B, 950, "Custo&m Views...", true},
    {0, B, 178, "F&ull Screen"},      {0, B, 925, "&Zoom..."},
};

// Name and Picture are the popups here, with five and two sub-rows. Hyperlink carries 1576, the id
// it also has on Cell and Standard.
inline constexpr BuiltInControl kInsert[] = {
    {0, B, 295, "C&ells..."},
    {0, B, 296, "&Rows"},
    {0, B, 297, "&Columns"},
    {0, B, 852, "&Worksheet"},
    {0, B, 1957, "C&hart..."},
    {0, B, 308, "&Symbol...", true},
    {0, B, 509, "Page &Break"},
    {0, B, 385, "&Function...", true},
    {0, P, 30150, "&Name"},
    {1, B, 1590, "&Define..."},
    {1, B, 1591, "&Paste..."},
    {1, B, 1593, "&Create..."},
    {1, B, 1594, "&Apply..."},
    {1, B, 1597, "&Label..."},
    {0, B, 2031, "Co&mment"},
    {0, P, 30180, "&Picture", true},
    {1, B, 1622, "&Clip Art..."},
    {1, B, 2619, "&From File..."},
    {0, B, 2999, "Dia&gram..."},
    {0, B, 546, "&Object..."},
    {0, B, 1576, "Hyperl&ink...", true},
};

// Row, Column and Sheet each hold a "&Hide" row with an id of its own (883, 885, 890). The caption
// alone therefore does not tell which popup a row belongs to; the sub-rows' place after their P
// row does.
inline constexpr BuiltInControl kFormat[] = {
    {0, B, 855, "C&ells..."},
    {0, P, 30026, "&Row"},
    {1, B, 541, "H&eight..."},
    {1, B, 542, "&AutoFit"},
    {1, B, 883, "&Hide"},
    {1, B, 884, "&Unhide"},
    {0, P, 30027, "&Column"},
    {1, B, 543, "W&idth..."},
    {1, B, 544, "&AutoFit Selection"},
    {1, B, 885, "&Hide"},
    {1, B, 886, "&Unhide"},
    {1, B, 1595, "&Standard Width..."},
    {0, P, 30028, "S&heet"},
    {1, B, 889, "&Rename"},
    {1, B, 890, "&Hide"},
    {1, B, 891, "&Unhide..."},
    {1, B, 1596, "&Background..."},
    {0, B, 893, "&AutoFormat...", true},
    {0, B, 3058, "Con&ditional Formatting..."},
    {0, B, 254, "&Style..."},
};

// Protection and Macro are the popups here. Spelling keeps id 2, as it does on Standard.
inline constexpr BuiltInControl kTools[] = {
    {0, B, 2, "&Spelling..."},
    {0, B, 7343, "&Research..."},
    {0, B, 6, "Error Chec&king..."},
    {0, B, 2040, "Sh&are Workbook...", true},
    {0, P, 30029, "&Protection"},
    {1, B, 2066, "&Protect Sheet..."},
    {1, B, 2067, "Protect &Workbook..."},
    {0, B, 1598, "&Goal Seek...", true},
    {0, B, 1599, "Scenari&os..."},
    {0, P, 30017, "&Macro", true},
    {1, B, 186, "&Macros..."},
    {1, B, 184, "&Record New Macro..."},
    {1, B, 3627, "&Security..."},
    {1, B, 1695, "&Visual Basic Editor"},
    {0, B, 943, "Add-&Ins..."},
    {0, B, 797, "&Customize...", true},
    {0, B, 522, "&Options..."},
};

// Three popups: Filter with three sub-rows, Group and Outline with four, and Import External Data
// with two.
inline constexpr BuiltInControl kData[] = {
    {0, B, 928, "&Sort..."},
    {0, P, 30031, "&Filter"},
    {1, B, 899, "Auto&Filter"},
    {1, B, 900, "&Show All"},
    {1, B, 901, "&Advanced Filter..."},
    {0, B, 860, "F&orm..."},
    {0, B, 929, "Su&btotals..."},
    {0, B, 1630, "Va&lidation..."},
    {0, B, 1623, "&Table...", true},
    {0, B, 1646, "T&ext to Columns..."},
    {0, B, 1632, "Co&nsolidate..."},
    {0, P, 30032, "&Group and Outline"},
    {1, B, 3151, "&Hide Detail"},
    {1, B, 3152, "&Show Detail"},
    {1, B, 3159, "&Group..."},
    {1, B, 3160, "&Ungroup..."},
    {0, B, 1604, "&PivotTable and PivotChart Report...", true},
    {0, P, 30184, "Import External &Data"},
    {1, B, 1605, "Import &Data..."},
    {1, B, 1606, "&New Database Query..."},
    {0, B, 459, "&Refresh Data", true},
};

// Six buttons and no popups.
inline constexpr BuiltInControl kWindow[] = {
    {0, B, 303, "&New Window"}, {0, B, 298, "&Arrange..."},  {0, B, 865, "&Hide", true},
    {0, B, 866, "&Unhide..."},  {0, B, 302, "&Split", true}, {0, B, 443, "&Freeze Panes"},
};

// The shortest list: three buttons and no popups.
inline constexpr BuiltInControl kHelp[] = {
    {0, B, 983, "&Contents and Index"},
    {0, B, 124, "&What's This?"},
    {0, B, 927, "&About", true},
};

// The cell shortcut menu. No menu-bar row names it, so it is seeded only as the bar "Cell" in
// kBars. It reuses Edit's ids for Cut, Copy, Paste and Paste Special, and Format's 855 for Format
// Cells.
inline constexpr BuiltInControl kCell[] = {
    {0, B, 21, "Cu&t"},
    {0, B, 19, "&Copy"},
    {0, B, 22, "&Paste"},
    {0, B, 755, "Paste &Special..."},
    {0, B, 3181, "&Insert...", true},
    {0, B, 292, "&Delete..."},
    {0, B, 3125, "Clear Co&ntents"},
    {0, B, 2031, "Insert Co&mment", true},
    {0, B, 855, "&Format Cells...", true},
    {0, B, 1966, "Pic&k From Drop-down List..."},
    {0, B, 1576, "&Hyperlink...", true},
};

// The first toolbar at the top, with 18 buttons. New is 2520 here rather than File's 18, and Print
// is 2521 rather than File's 4. Open, Save and Print Preview keep File's ids (23, 3, 109).
inline constexpr BuiltInControl kStandard[] = {
    {0, B, 2520, "&New"},
    {0, B, 23, "&Open"},
    {0, B, 3, "&Save"},
    {0, B, 2521, "&Print", true},
    {0, B, 109, "Print Pre&view"},
    {0, B, 2, "&Spelling...", true},
    {0, B, 21, "Cu&t", true},
    {0, B, 19, "&Copy"},
    {0, B, 22, "&Paste"},
    {0, B, 108, "&Format Painter"},
    {0, B, 128, "&Undo", true},
    {0, B, 129, "&Redo"},
    {0, B, 1576, "Insert Hyperl&ink", true},
    {0, B, 226, "&AutoSum"},
    {0, B, 210, "Sort &Ascending"},
    {0, B, 211, "Sort Des&cending"},
    {0, B, 436, "&Chart Wizard", true},
    {0, B, 984, "&Help", true},
};

// Sixteen buttons and no popups: the second toolbar shown at the top.
inline constexpr BuiltInControl kFormatting[] = {
    {0, B, 113, "&Bold"},
    {0, B, 114, "&Italic"},
    {0, B, 115, "&Underline"},
    {0, B, 120, "Align &Left", true},
    {0, B, 122, "&Center"},
    {0, B, 121, "Align &Right"},
    {0, B, 402, "&Merge and Center"},
    {0, B, 395, "C&urrency Style", true},
    {0, B, 396, "&Percent Style"},
    {0, B, 397, "Co&mma Style"},
    {0, B, 398, "&Increase Decimal"},
    {0, B, 399, "&Decrease Decimal"},
    {0, B, 3162, "Decrease In&dent", true},
    {0, B, 3161, "Increase I&ndent"},
    {0, B, 1691, "Fill Colo&r", true},
    {0, B, 401, "Font C&olor"},
};

using office::msoBarFloating;
using office::msoBarPopup;
using office::msoBarTop;
using office::msoBarTypeMenuBar;
using office::msoBarTypeNormal;
using office::msoBarTypePopup;

// Each entry gives a bar's name, type, position, a flag and its controls. The flag is true for the
// three msoBarTop bars (the menu bar, Standard and Formatting) and false for the ten popup bars.
// The nine menu bars follow kWorksheetMenuBar's last strings in the same order, and Cell is the
// only popup bar without a menu row.
inline constexpr BuiltInBar kBars[] = {
    {"Worksheet Menu Bar", msoBarTypeMenuBar, msoBarTop, true, kWorksheetMenuBar},
    {"Standard", msoBarTypeNormal, msoBarTop, true, kStandard},
    {"Formatting", msoBarTypeNormal, msoBarTop, true, kFormatting},
    {"Cell", msoBarTypePopup, msoBarPopup, false, kCell},
    {"File", msoBarTypePopup, msoBarPopup, false, kFile},
    {"Edit", msoBarTypePopup, msoBarPopup, false, kEdit},
    {"View", msoBarTypePopup, msoBarPopup, false, kView},
    {"Insert", msoBarTypePopup, msoBarPopup, false, kInsert},
    {"Format", msoBarTypePopup, msoBarPopup, false, kFormat},
    {"Tools", msoBarTypePopup, msoBarPopup, false, kTools},
    {"Data", msoBarTypePopup, msoBarPopup, false, kData},
    {"Window", msoBarTypePopup, msoBarPopup, false, kWindow},
    {"Help", msoBarTypePopup, msoBarPopup, false, kHelp},
};

}  // namespace built_in_bars

// The records of Excel's built-in bars, as a user without bars of their own has them.
std::vector<office::CommandBarRecord> BuiltInBars();

}  // namespace platform::excel
