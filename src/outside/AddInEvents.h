// The add-in workbook's handlers of Excel's application events: as an Excel opens the add-in, the
// add-in subscribes to that Excel's events and answers them with the members of a
// "Knobwork.Contact" it makes once in that Excel (so that Excel's own Knobwork) and keeps for it,
// late bound with Excel's Application:
//
//   event                      a system template            a workbook made from a template
//   WorkbookOpen               design-time mode             -
//   WorkbookActivate           design-time mode             runtime mode
//   WindowActivate             the same as WorkbookActivate (the Excel shown, or gone back to)
//   WorkbookDeactivate         the mode this Excel's workbook brought taken away
//                              (RemoveQarnStandalone and RemoveQarnStandaloneRuntime)
//   WorkbookBeforeClose        the same as WorkbookDeactivate, for the active workbook only
//   SheetSelectionChange       SetPopupMenuControls         SetDeleteToggleButton while it
//   (while this Excel's        (the active cell)            writes back (the sheet's name and
//   workbook brought the mode)                              the cells selected)
//
// A system template is a template file (.xlt, .xltx, .xltm) that carries the document property
// "UseFromExcel" or a workbook Name of the system ("Qarn..."): one the designer made, also the
// new one it hands the add-in to open. A workbook made from a template carries "Template" (test
// workbooks too). A workbook writes back unless its "WriteToQarn" is False (absent or unreadable
// counts as True, Null as False), as Knobwork reads it. Any other workbook brings no mode: its
// activation takes away the mode that stands, and calls nothing where none stands.
//
// Each mode is entered after both are taken out (RemoveQarnStandalone,
// RemoveQarnStandaloneRuntime), as Knobwork enters runtime mode for a workbook it made: design time
// with QarnStandalone, runtime mode with QarnStandaloneRuntime, then the delete toggle and undo
// states by "WriteToQarn" (while it writes back, SetDeleteToggleButton for the active cell first).
// So entering a mode again, or after Knobwork or another Excel entered one, never leaves a second
// set of entries nor another mode's.
//
// Every Excel of the machine works on the one set of command bars, so they show the mode of the
// workbook the user works in: the last workbook activated in an Excel the user sees, or active in
// an Excel that is shown, gone back to or brought forward as the Excel in front of it went, brings
// its mode whatever another Excel put there; any other workbook takes away the mode that stands.
// The add-in keeps which Excel's workbook brought the mode that stands, so that no mode outlives
// it: that workbook deactivated or closed, or its Excel quitting, takes the mode away, even while
// a program keeps that Excel hidden. As the add-in closes in an Excel (it is turned off or closed
// there, or the Excel quits, events on or off: AddInClosing, which is no event) the mode that
// Excel's workbook brought goes too, and only that. Knobwork enters runtime mode itself for a
// workbook it makes while the add-in ignores events; as it hands the events back, the add-in
// records the mode of that Excel's active workbook as that Excel's (EventsHandedBack), so that
// mode stands and goes like any other, and an ordinary active workbook takes away the mode another
// Excel's workbook brought meanwhile. Another Excel's workbooks leaving take nothing away, and
// their selections leave the entries alone. So an Excel where no mode stands (the language
// switch's, a program's) never calls Knobwork but to put in the File entries as it starts.
//
// An Excel that a program starts through the object model stays invisible while the program works
// in it (the validator's, the generator's until it hands its workbooks to the user): the user
// cannot work there, so its workbooks opening and changing places bring no mode and no Knobwork
// box; the macros that programs run there by name still run. (Excel itself loads no add-in into an
// Excel started by automation; this platform loads it, so that those macros can be run, and the
// add-in keeps out of its events.)
//
// The handlers do nothing while the add-in ignores events (SetIgnoreEvents True), or without
// Knobwork on the desktop (the Contact is tried again at the next event). The add-in workbook
// closing in that Excel ends its session: the handlers are unsubscribed and the Contact let go, so
// the add-in opened there again starts one new session, never a second set of handlers.
#pragma once

#include <functional>
#include <memory>

#include "platform/automation/Object.h"

namespace platform::excel {
class AppEvents;
class Application;
class Workbook;
}  // namespace platform::excel

namespace outside {

struct AddInSession;

// What the add-in's sessions share: whether a mode the add-in put in (design time or runtime)
// stands on the command bars, and the session whose Excel's workbook brought it.
struct ModeHolder {
  bool stands = false;
  std::weak_ptr<AddInSession> session;
};

// What the add-in keeps for the add-in workbook open in one Excel, until it closes there.
struct AddInSession {
  std::weak_ptr<platform::excel::Application> excel;
  std::weak_ptr<platform::excel::Workbook> addInWorkbook;
  std::weak_ptr<platform::excel::AppEvents> handlers;  // held by the Excel
  platform::automation::ObjectRef contact;             // made at the first event that needs it
  bool ignoreEvents = false;                           // SetIgnoreEvents
  bool ended = false;  // the add-in closed there: the handlers and the Contact are let go
  std::shared_ptr<ModeHolder> modeHolder;  // shared by the add-in's sessions
};

// Subscribes the add-in's handlers to the Excel, which holds them until the session ends (or the
// Excel quits). The caller keeps the session (the handlers only refer to it, so that Knobwork's
// hold on the Excel makes no cycle). `handling` says whether the add-in handles events at all
// (tests may take its handlers away); `modeHolder` is the one the add-in's other sessions share.
std::shared_ptr<AddInSession> ListenToExcel(platform::excel::Application& excel,
                                            std::function<bool()> handling,
                                            std::shared_ptr<ModeHolder> modeHolder);

// Knobwork (or the workbook server) hands the session's Excel's events back (SetIgnoreEvents False
// after True): meanwhile it may have entered a mode itself (runtime mode for a workbook it made).
// In an Excel the user sees, the mode of the active workbook is recorded as that Excel's, without
// calling Knobwork. An ordinary active workbook takes away a mode that another Excel's workbook
// brought meanwhile (the user visited that Excel while a dialog here was open); where no mode
// stands, or the mode is this Excel's own, nothing is called.
void EventsHandedBack(const std::shared_ptr<AddInSession>& session);

// The add-in closes in the session's Excel (its Auto_Close, as it is turned off or closed there or
// that Excel quits): the mode that Excel's workbook brought goes with it, events on or off, seen
// or not, and the session ends. Another Excel's mode stays.
void AddInClosing(AddInSession& session);

}  // namespace outside
