// The add-in workbook's handlers of Excel's application events: as an Excel opens the add-in, the
// add-in subscribes to that Excel's events and answers them with the members of a
// "Knobwork.Contact" it makes once and keeps for that Excel, late bound with Excel's Application:
//
//   event                      a system template            a workbook made from a template
//   WorkbookOpen               design-time mode             -
//   WorkbookActivate           design-time mode             runtime mode
//   WorkbookDeactivate         RemoveQarnStandalone         RemoveQarnStandaloneRuntime
//   WorkbookBeforeClose        the same as WorkbookDeactivate, for the active workbook only
//   SheetSelectionChange       SetPopupMenuControls         SetDeleteToggleButton while it
//                              (the active cell)            writes back (the sheet's name and
//                                                           the cells selected)
//
// A system template is a template file (.xlt, .xltx, .xltm) that carries the document property
// "UseFromExcel" or a workbook Name of the system ("Qarn..."): one the designer made, also the
// new one it hands the add-in to open. A workbook made from a template carries "Template" (test
// workbooks too). A workbook writes back unless its "WriteToQarn" is False (absent or unreadable
// counts as True, Null as False), as Knobwork reads it. Any other workbook changes nothing.
//
// Design-time mode is entered with RemoveQarnStandalone and QarnStandalone, runtime mode as
// Knobwork enters it for a workbook it made: RemoveQarnStandalone, RemoveQarnStandaloneRuntime,
// QarnStandaloneRuntime, then the delete toggle and undo states by "WriteToQarn" (while it writes
// back, SetDeleteToggleButton for the active cell first). Both take out what is there before they
// add, so entering a mode again, or after Knobwork entered one itself, never leaves a second set of
// entries.
//
// The handlers act only in an Excel that a user sees. An Excel that a program starts through the
// object model stays invisible while the program works in it (the validator's, the generator's
// until it hands its workbooks to the user): the user cannot work there, so its workbooks opening,
// changing places and closing bring no mode and no Knobwork box; the macros that programs run
// there by name still run. (Excel itself loads no add-in into an Excel started by automation; this
// platform loads it, so that those macros can be run, and the add-in keeps out of its events.)
//
// Every Excel of the machine works on the one set of command bars, so the add-in keeps, across the
// Excels it is open in, which one's mode stands on them: the Excel whose workbook brought it holds
// it until it leaves it (a workbook of another kind activated there, the workbook deactivated or
// closed). While one Excel holds a mode, the others' events neither take it away nor put theirs in
// its place, and their selections do not set its entries; an Excel that quits, or that the add-in
// closed in, holds nothing.
//
// The handlers do nothing while the add-in ignores events (SetIgnoreEvents True), once the add-in
// workbook has closed in that Excel, or without Knobwork on the desktop (the Contact is tried again
// at the next event).
#pragma once

#include <functional>
#include <memory>

#include "platform/automation/Object.h"

namespace platform::excel {
class Application;
class Workbook;
}  // namespace platform::excel

namespace outside {

struct AddInSession;

// What the add-in's sessions share: the session whose Excel put the mode that stands on the
// command bars (design time or runtime), none while no Excel holds one.
struct ModeHolder {
  std::weak_ptr<AddInSession> session;
};

// What the add-in keeps for one Excel that opened it, until that Excel quits.
struct AddInSession {
  std::weak_ptr<platform::excel::Application> excel;
  std::weak_ptr<platform::excel::Workbook> addInWorkbook;
  platform::automation::ObjectRef contact;  // made at the first event that needs it
  bool ignoreEvents = false;                // SetIgnoreEvents
  bool ended = false;                       // the Excel quit: the Contact is let go
  std::shared_ptr<ModeHolder> modeHolder;   // shared by the add-in's sessions
};

// Subscribes the add-in's handlers to the Excel, which holds them until it quits. The caller keeps
// the session (the handlers only refer to it, so that Knobwork's hold on the Excel makes no
// cycle). `handling` says whether the add-in handles events at all (tests may take its handlers
// away); `modeHolder` is the one the add-in's other sessions share.
std::shared_ptr<AddInSession> ListenToExcel(platform::excel::Application& excel,
                                            std::function<bool()> handling,
                                            std::shared_ptr<ModeHolder> modeHolder);

}  // namespace outside
