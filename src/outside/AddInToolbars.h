// The add-in workbook's own three toolbars, as the add-in brings them to a user: when an Excel
// opens the add-in and the user has none of its bars yet, it makes them, hidden, named and
// captioned in the user's Office language (the Prestow texts of "UILANGUAGE OFFICE" under
// HKEY_CURRENT_USER "Software\Qarn\Kelvane", or of "20" when that value is missing or no
// language code), from the language library beside the programs. A user who has one of them keeps
// what they have, whatever it is named now (a bar of the user's carrying one of the add-in's
// faces): the system shows, hides and changes these bars, and the language switch renames them.
// Nothing is made while the library gives no name for a bar.
//
// Each button carries a face of its own ("QarnBaseAddin.xla:<text number>") and its macro
// qualified with the add-in's file name, as an add-in's own buttons carry it.
#pragma once

#include <span>
#include <string_view>

namespace platform::excel {
class Application;
}

namespace outside {

struct AddInButton {
  long text;               // the Prestow text of its caption
  std::string_view macro;  // in module AddInCode
};

struct AddInToolbar {
  long text;  // the Prestow text of its name
  std::span<const AddInButton> buttons;
};

inline constexpr AddInButton kNewTemplateButtons[] = {{10, "NewQarnTemplate"},
                                                      {12, "NewQarnSpreadsheet"},
                                                      {16, "OpenQarnTemplate"},
                                                      {17, "SaveQarnTemplate"},
                                                      {18, "QarnTemplateProperties"}};
inline constexpr AddInButton kDesignButtons[] = {
    {20, "InsertQarnFields"}, {22, "InsertQarnFieldsWizard"}, {23, "QarnFieldProperties"},
    {33, "FilterQarnData"},   {37, "TestQarnTemplate"},       {38, "TestQarnTemplateInExcel"},
    {40, "Publish"}};
inline constexpr AddInButton kRuntimeButtons[] = {{11, "NewQarnTemplate"},
                                                  {41, "SaveToQarn"},
                                                  {42, "RetrieveData"},
                                                  {43, "UndoRetrieveQarnData"},
                                                  {44, "ToggleDeleteRecords"}};

// NewTemplateToolbar, DesignToolbar and RuntimeToolbar.
inline constexpr AddInToolbar kAddInToolbars[] = {
    {1, kNewTemplateButtons}, {2, kDesignButtons}, {3, kRuntimeButtons}};

// Makes the toolbars in the Excel's command bars unless the user has one of them.
void MakeAddInToolbars(platform::excel::Application& excel);

}  // namespace outside
