/*
 * Supplies the bodies of the add-in workbook's macros. AddInMacros pairs each macro name with a
 * function that, on every run, creates a new object of one of three classes in the running Excel
 * and calls one member on it late bound. The helpers gather what each member takes from that
 * Excel: the application itself, its active workbook or Nothing, that workbook's name, and the
 * active cell's Name. A few macros act on Excel directly instead: the interactive settings,
 * opening a newly made template, collapsing row groups and handing a location back.
 */
#include "outside/AddInCode.h"

#include <memory>
#include <span>
#include <string>

#include "outside/GroupExpansion.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/system/Machine.h"

namespace outside {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::Variant;
using Arguments = std::vector<Variant>;

constexpr std::string_view kWorkbookServer = "Cellbarrow.ExchangeExcelData";
constexpr std::string_view kMenuLibrary = "Knobwork.Contact";
constexpr std::string_view kDesigner = "Marrowby.ExcelIntegrationImpl";

Variant ExcelOf(excel::Application& app) {
  return Variant(app.shared_from_this());
}

// With no active workbook the member receives Nothing rather than an error.
Variant ActiveBook(excel::Application& app) {
  const auto book = app.ActiveWorkbook();
  return book.IsNothing() ? Variant::Nothing() : Variant(book.Shared());
}

std::string ActiveBookName(excel::Application& app) {
  const auto book = app.ActiveWorkbook();
  return book.IsNothing() ? std::string() : book->Name();
}

// The Name the active cell carries, or "" (no cell, no Name).
std::string ActiveCellName(excel::Application& app) {
  try {
    const auto cell = app.ActiveCell();
    return cell.IsNothing() ? std::string() : cell->Name()->Name();
  } catch (const automation::AutomationError&) {
    return std::string();
  }
}

// A new object of the class, made by the add-in's code in that Excel: a library loaded
// in-process is that Excel's copy.
automation::ObjectRef NewObject(excel::Application& app, std::string_view progId) {
  return app.machine().classes().CreateObject(progId, app.shared_from_this());
}

// A new object of the class, the member called late bound with the arguments by reference.
Variant Call(excel::Application& app, std::string_view progId, std::string_view member,
             Arguments arguments) {
  const auto object = NewObject(app, progId);
  // The arguments vector is this call's own copy, so anything the member writes back into it is
  // dropped when Call returns.
  return automation::CallByName(object, member, automation::CallKind::Method, arguments);
}

// The body keeps the member as a view, so the text must outlive it; every call in AddInMacros
// passes a literal.
AddInWorkbook::Body WorkbookServer(std::string_view member) {
  // The macro's own arguments are ignored, and Excel and the active workbook are read again on
  // each run.
  return [member](excel::Application& app, Arguments&) {
    return Call(app, kWorkbookServer, member, {ExcelOf(app), ActiveBook(app)});
  };
}

AddInWorkbook::Body MenuLibrary(std::string_view member) {
  return [member](excel::Application& app, Arguments&) {
    return Call(app, kMenuLibrary, member, {ExcelOf(app)});
  };
}

// A designer member with the active workbook, Excel and the workbook's name.
AddInWorkbook::Body DesignerStart(std::string_view member) {
  return [member](excel::Application& app, Arguments&) {
    return Call(app, kDesigner, member,
                {ActiveBook(app), ExcelOf(app), Variant(ActiveBookName(app))});
  };
}

// The argument order is the member's own: the workbook's name comes before the cell's Name here,
// but after it in QarnFieldProperties.
Variant FilterQarnData(excel::Application& app, Arguments&) {
  return Call(
      app, kDesigner, "FilterQarnData",
      {ActiveBook(app), ExcelOf(app), Variant(ActiveBookName(app)), Variant(ActiveCellName(app))});
}

Variant QarnFieldProperties(excel::Application& app, Arguments&) {
  return Call(
      app, kDesigner, "ShowBookmarkTree",
      {ActiveBook(app), ExcelOf(app), Variant(ActiveCellName(app)), Variant(ActiveBookName(app))});
}

Variant QarnTemplateProperties(excel::Application& app, Arguments&) {
  return Call(app, kDesigner, "PropertiesQarnTemplate",
              {Variant(ActiveBookName(app)), ExcelOf(app)});
}

Variant NewQarnTemplate(excel::Application& app, Arguments&) {
  return Call(app, kDesigner, "NewQarnTemplate", {ExcelOf(app)});
}

// Reads argument n through ArgOrEmpty on a span, so an index past the end of the arguments is left
// to ArgOrEmpty.
bool Flag(Arguments& arguments, std::size_t n) {
  return automation::CBool(automation::ArgOrEmpty(std::span<Variant>(arguments), n));
}

Variant SetInteractiveProperties(excel::Application& app, Arguments& arguments) {
  app.SetInteractive(Flag(arguments, 0));
  app.SetScreenUpdating(Flag(arguments, 1));
  app.SetDisplayAlerts(Flag(arguments, 2));
  return Variant();
}

// The designer hands over the template it has just made ("" when it made none): the add-in opens
// it for editing, so it comes up as any template opened for design does. A file that cannot be
// opened is passed over.
Variant ResetInteractiveProperties(excel::Application& app, Arguments& arguments) {
  const std::string path =
      automation::CStr(automation::ArgOrEmpty(std::span<Variant>(arguments), 0));
  // Nothing is opened for an empty path, and a failing open is swallowed, so the macro still
  // returns Empty.
  if (!path.empty()) automation::PassOver([&] { app.Workbooks()->Open(path, true); });
  return Variant();
}

Variant RemoveQarnGroupExpansion(excel::Application& app, Arguments&) {
  RemoveGroupExpansion(*app.ActiveWorkbook());
  return Variant();
}

Variant GetReferenceCell(excel::Application&, Arguments& arguments) {
  // Returns the first argument unchanged, or Empty when the macro got none.
  return arguments.empty() ? Variant() : arguments.front();
}

// The File menu's entries, once: the set an earlier Excel left is taken out first.
Variant AutoOpen(excel::Application& app, Arguments&) {
  // Creating the Contact and both calls share one PassOver, so an error in any of them ends the
  // rest of the body while Auto_Open still returns normally.
  automation::PassOver([&] {
    const auto contact = NewObject(app, kMenuLibrary);
    // Removal runs before adding, so the entries end up present once.
    for (const char* member : {"RemoveNewQarnEntry", "NewQarnEntry"}) {
      // A fresh argument list for each call, because arguments are passed by reference and the
      // first member could change the one it got.
      Arguments arguments{ExcelOf(app)};
      automation::CallByName(contact, member, automation::CallKind::Method, arguments);
    }
  });
  return Variant();
}

}  // namespace

// Macro names need not match member names: SaveToQarn runs SaveQarnRelatedData, and
// TestQarnTemplate runs TestQarnTemplateInQarn.
std::vector<std::pair<std::string_view, AddInWorkbook::Body>> AddInMacros() {
  return {
      {kAutoOpen, AutoOpen},
      {"GetReferenceCell", GetReferenceCell},
      {"SetInteractiveProperties", SetInteractiveProperties},
      {"ResetInteractiveProperties", ResetInteractiveProperties},
      {"RemoveQarnGroupExpansion", RemoveQarnGroupExpansion},
      {"RetrieveData", WorkbookServer("RetrieveData")},
      {"UndoRetrieveQarnData", WorkbookServer("UndoRetrieveData")},
      {"SaveToQarn", WorkbookServer("SaveQarnRelatedData")},
      {"NewQarnSpreadsheet", MenuLibrary("NewSpreadsheetSelection")},
      {"ToggleDeleteRecords", MenuLibrary("ToggleDeleteRecords")},
      {"TestQarnTemplate", MenuLibrary("TestQarnTemplateInQarn")},
      {"TestQarnTemplateInExcel", MenuLibrary("TestQarnTemplateInExcel")},
      {"Publish", MenuLibrary("PublishQarnTemplate")},
      {"GoToTemplate", MenuLibrary("GoToTemplate")},
      {"CopyColumnWidthsToTemplate", MenuLibrary("CopyColumnWidthsToTemplate")},
      {"NewQarnTemplate", NewQarnTemplate},
      {"InsertQarnFields", DesignerStart("StartMarrowby")},
      {"InsertQarnFieldsWizard", DesignerStart("StartMarrowbyWizard")},
      {"FilterQarnData", FilterQarnData},
      {"QarnFieldProperties", QarnFieldProperties},
      {"QarnTemplateProperties", QarnTemplateProperties},
  };
}

}  // namespace outside
