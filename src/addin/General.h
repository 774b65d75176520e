// Module General: the procedures that Knobwork's members share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/ObjectVariable.h"

namespace platform::office {
class CommandBarButton;
}
namespace platform::system {
class Process;
}

namespace addin {

// The bar caption of a number: its text in the GetPrestow group, "" when there is none. The
// server is made on the first caption and kept for the library's life, without registering
// anything: "reszdl<code>.Resources" when "UILANGUAGE" under Software\Qarn\Kelvane holds a code of
// two letters or digits whose library lies in App.Path's "\lang", else "reszdl20.Resources" (a
// code that is no such code could change the path and the class name). While no server can be
// made, every caption is "" and the next one tries again. Never raises.
std::string LoadPrestowText(platform::system::Process& process, std::int32_t number);

// The question asked before the add-in's retrieve runs on a workbook just made from a template:
// Knobwork text 150, two carriage returns (no line feeds) and text 151.
std::string QuestionToRefresh(platform::system::Process& process);

// Sets up a button Knobwork added, each step on its own, a failing step skipped: the face of
// faceSource (when one is given) copied through the clipboard and pasted on the button; then
// BeginGroup, Caption and OnAction. A member that copies faces keeps the clipboard around its
// set-ups (SaveClipboard, RestoreClipboard).
void SetupMenuButton(
    const platform::automation::ObjectVariable<platform::office::CommandBarButton>& button,
    bool beginGroup, std::string_view caption, std::string_view macro,
    const platform::automation::ObjectVariable<platform::office::CommandBarButton>& faceSource);

// Keeps the clipboard's text and picture (in Form1.Image1) while ClipboardKept is false, and sets
// it. A second call before RestoreClipboard keeps nothing new. A failure ends it and reaches the
// caller, ClipboardKept already set (the members go on past it).
void SaveClipboard(platform::system::Process& process);
// While ClipboardKept: clears it and the clipboard, then puts back the kept text (when not empty)
// and the kept picture, each step on its own. Nothing else that the clipboard held before
// SaveClipboard comes back (cells copied in Excel, for instance). Never raises.
void RestoreClipboard(platform::system::Process& process);

// The Index on ExcelApp's "Worksheet Menu Bar" of the File (Id 30002), Insert (30005) and Tools
// (30007) menus, in this order. A failure ends it and reaches the caller; the outputs not yet set
// keep what they held, so a later step that addresses that menu fails quietly.
void GetMainMenuIndexes(platform::system::Process& process, std::int32_t& fileIndex,
                        std::int32_t& insertIndex, std::int32_t& toolsIndex);

}  // namespace addin
