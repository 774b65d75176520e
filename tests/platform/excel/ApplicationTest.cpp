/*
 * Tests the spreadsheet Application object on a test machine. CreateObject starts a new instance
 * on each call, and GetObject returns the most recently created one still running, whose main
 * window a class-name search finds. Run reaches add-in macros by name, and the fixture's add-in
 * records each run. Workbooks are added, saved as templates, reopened and closed, and the active
 * sheet, cell and selection follow Select and Activate. Refused calls are checked by their error
 * numbers through ErrorOf.
 */
#include "platform/system/FileSystem.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;

class ExcelApplicationTest : public ::testing::Test {
 protected:
  // The fixture is built from the machine, which is declared first and so is constructed first.
  ExcelApplicationTest() : excelFixture(machine.machine()) {}
  // Creates a new instance through the class registry; dynamic_pointer_cast gives null if the
  // object is not an Application.
  std::shared_ptr<Application> Create() {
    return std::dynamic_pointer_cast<Application>(
        machine->classes().CreateObject("Excel.Application"));
  }
  // GetObject with an empty path returns a running instance, or raises cannot-create-object when
  // none runs.
  std::shared_ptr<Application> Running() {
    return std::dynamic_pointer_cast<Application>(
        machine->classes().GetObject("", "Excel.Application"));
  }

  testing_support::TestMachine machine;
  testing_support::ExcelFixture excelFixture;
};

TEST_F(ExcelApplicationTest, CreateObjectStartsAnExcelWithAWindowAndGetObjectFindsIt) {
  EXPECT_EQ(ErrorOf([&] { Running(); }), automation::err::kCannotCreateObject);
  auto first = Create();
  auto second = Create();
  // Each CreateObject starts a separate instance, hidden until shown; GetObject and the window
  // search both find the most recently created one.
  EXPECT_NE(first.get(), second.get());
  EXPECT_FALSE(first->Visible());
  EXPECT_EQ(Running().get(), second.get());
  EXPECT_EQ(machine->windows().FindWindowA("XLMAIN"), second->Hwnd());

  second->Workbooks()->Add();
  // Quitting the second instance destroys its window, so GetObject and the window search fall back
  // to the first, and calls on the quit instance fail with server unavailable.
  second->Quit();
  EXPECT_EQ(machine->windows().Find(second->Hwnd()), nullptr);
  EXPECT_EQ(Running().get(), first.get());
  EXPECT_EQ(machine->windows().FindWindowA("XLMAIN"), first->Hwnd());
  EXPECT_EQ(ErrorOf([&] { second->Workbooks(); }), kServerUnavailable);
  first->Quit();
  EXPECT_EQ(machine->windows().FindWindowA("XLMAIN"), 0);
  EXPECT_EQ(ErrorOf([&] { Running(); }), automation::err::kCannotCreateObject);
}

TEST_F(ExcelApplicationTest, RunsAddInMacrosByNameAndRecordsThem) {
  auto excel = Create();
  auto& addIn = excelFixture.addIn();
  // The retrieve is the workbook server's, not installed here: only its run counts.
  addIn.Script("RetrieveData", nullptr);
  // The macro returns this fixed value whatever its arguments.
  addIn.Returns("GetReferenceCell", Variant("Sheet1!$C$5"));
  int resets = 0;
  addIn.Script("AddInCode.ResetMWBStartedProperties", [&](Application& app, std::vector<Variant>&) {
    EXPECT_EQ(&app, excel.get());
    ++resets;
    return Variant();
  });

  // Run takes workbook!module.macro. The recorded name drops the workbook part, and a name without
  // a workbook part reaches the same macros.
  EXPECT_EQ(excel->Run("QarnBaseAddin.xla!AddInCode.GetReferenceCell", {Variant("Sheet1!$A$1")})
                .AsString(),
            "Sheet1!$C$5");
  excel->Run("QarnBaseAddin.xla!AddInCode.ResetMWBStartedProperties");
  // ResetInteractiveProperties and SetIgnoreEvents have no script here, yet they run without error
  // and are recorded, unlike NoSuchMacro until a script is given for it.
  excel->Run("QarnBaseAddin.xla!AddInCode.ResetInteractiveProperties", {Variant("")});
  excel->Run("AddInCode.SetIgnoreEvents", {Variant(true)});
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(addIn.RunNames(),
            (std::vector<std::string>{
                "AddInCode.GetReferenceCell", "AddInCode.ResetMWBStartedProperties",
                "AddInCode.ResetInteractiveProperties", "AddInCode.SetIgnoreEvents"}));
  EXPECT_EQ(addIn.RunsOf("GetReferenceCell")[0].arguments[0].AsString(), "Sheet1!$A$1");
  EXPECT_TRUE(addIn.RunsOf("SetIgnoreEvents")[0].arguments[0].AsBool());

  // An unknown macro, or a known one named through another workbook, raises the general
  // application error.
  EXPECT_EQ(ErrorOf([&] { excel->Run("QarnBaseAddin.xla!AddInCode.NoSuchMacro"); }), kExcelError);
  EXPECT_EQ(ErrorOf([&] { excel->Run("Other.xla!AddInCode.GetReferenceCell"); }), kExcelError);
  addIn.Script("AddInCode.NoSuchMacro", nullptr);
  EXPECT_NO_THROW(excel->Run("QarnBaseAddin.xla!AddInCode.NoSuchMacro"));

  // The add-in is listed, not among the workbooks; uninstalled, its macros are gone.
  auto addIns = excel->AddIns();
  EXPECT_EQ(addIns->Item("QarnBaseAddin")->FullName(), excelFixture.addInPath());
  // Add-ins are found by name with or without the extension, in any letter case.
  EXPECT_TRUE(addIns->Item("qarnbaseaddin.xla")->Installed());
  // The add-in's workbook is left out of Count, yet it can still be looked up by name.
  EXPECT_EQ(excel->Workbooks()->Count(), 0);
  EXPECT_TRUE(excel->Workbooks()->Item("QarnBaseAddin.xla")->IsAddin());
  // Uninstalling removes the add-in's macros, and installing it again restores them.
  addIns->Item(1)->SetInstalled(false);
  EXPECT_EQ(ErrorOf([&] { excel->Run("QarnBaseAddin.xla!AddInCode.RetrieveData"); }), kExcelError);
  addIns->Item(1)->SetInstalled(true);
  EXPECT_NO_THROW(excel->Run("QarnBaseAddin.xla!AddInCode.RetrieveData"));

  // Closed, then opened by its file: the add-in workbook again, with its code.
  excel->Workbooks()->Item("QarnBaseAddin.xla")->Close(false);
  EXPECT_EQ(ErrorOf([&] { excel->Run("QarnBaseAddin.xla!AddInCode.RetrieveData"); }), kExcelError);
  // Opening the add-in file brings back its workbook and macros, while Count stays 0.
  EXPECT_TRUE(excel->Workbooks()->Open(excelFixture.addInPath())->IsAddin());
  EXPECT_EQ(excel->Workbooks()->Count(), 0);
  EXPECT_NO_THROW(excel->Run("QarnBaseAddin.xla!AddInCode.RetrieveData"));
}

TEST_F(ExcelApplicationTest, WorkbooksAddOpenSaveAndClose) {
  auto excel = Create();
  auto workbooks = excel->Workbooks();
  auto book = workbooks->Add();
  // New workbooks are named Book1, Book2 and so on, with no path until saved; the default has
  // three sheets and the worksheet template one.
  EXPECT_EQ(book->Name(), "Book1");
  EXPECT_EQ(book->FullName(), "Book1");
  EXPECT_EQ(book->Worksheets()->Count(), 3);
  EXPECT_TRUE(book->Saved());
  EXPECT_EQ(workbooks->Add(Variant(xlWBATWorksheet))->Worksheets()->Count(), 1);
  EXPECT_EQ(excel->ActiveWorkbook()->Name(), "Book2");
  EXPECT_EQ(workbooks->Item("book1").get(), book.get());
  EXPECT_EQ(ErrorOf([&] { workbooks->Item("Book9"); }), automation::err::kSubscriptOutOfRange);

  // A template saved and used again.
  book->Worksheets()->Item(1)->Range("A1")->SetValue(Variant("header"));
  // Adding a property marks the workbook unsaved; SaveAs clears that and renames the workbook
  // after the file.
  book->CustomDocumentProperties()->Add("UseFromExcel", false, office::msoPropertyTypeBoolean,
                                        Variant(true));
  EXPECT_FALSE(book->Saved());
  const std::string folder = machine->DocumentsFolder();
  machine->files().CreateFolders(folder);
  const std::string path = system::JoinPath(folder, "Invoice.xlt");
  book->SaveAs(path);
  EXPECT_TRUE(book->Saved());
  EXPECT_EQ(book->Name(), "Invoice.xlt");
  EXPECT_EQ(book->Path(), folder);
  book->Close(false);
  // Once closed, the workbook's object is gone, so any call on it fails with object deleted.
  EXPECT_EQ(ErrorOf([&] { book->Name(); }), office::kObjectDeleted);

  // Adding from a template makes a new, unsaved workbook named after the template with a number,
  // carrying its cells and properties.
  auto made = workbooks->Add(Variant(path));
  EXPECT_EQ(made->Name(), "Invoice1");
  EXPECT_EQ(made->Path(), "");
  EXPECT_EQ(made->Worksheets()->Item(1)->Range("A1")->Value().AsString(), "header");
  EXPECT_TRUE(made->CustomDocumentProperties()->Item("usefromexcel")->Value().AsBool());
  EXPECT_EQ(workbooks->Open(path)->Name(), "Invoice2");  // a template opens as a new workbook
  // The second argument opens the template file itself for editing; opening it that way again
  // returns the same object.
  auto editing = workbooks->Open(path, true);
  EXPECT_EQ(editing->FullName(), path);
  EXPECT_EQ(workbooks->Open(path, true).get(), editing.get());

  // Closing without saving drops the change; saving keeps it.
  editing->Worksheets()->Item(1)->Range("A1")->SetValue(Variant("changed"));
  editing->Close(false);
  editing = workbooks->Open(path, true);
  EXPECT_EQ(editing->Worksheets()->Item(1)->Range("A1")->Value().AsString(), "header");
  editing->Worksheets()->Item(1)->Range("A1")->SetValue(Variant("changed"));
  editing->Close(true);
  EXPECT_EQ(workbooks->Open(path, true)->Worksheets()->Item(1)->Range("A1")->Value().AsString(),
            "changed");

  // Opening a missing file raises the general application error.
  EXPECT_EQ(ErrorOf([&] { workbooks->Open(system::JoinPath(folder, "Missing.xls")); }),
            kExcelError);
}

TEST_F(ExcelApplicationTest, ActiveObjectsSelectionAndSettings) {
  // StartExcel gives a visible instance that already has an active workbook.
  auto excel = excelFixture.StartExcel();
  EXPECT_TRUE(excel->Visible());
  // Column letters convert in any case, AB to 28 and c to 3, while XFE is refused.
  EXPECT_EQ(excel->Cells(Variant(), Variant("AB"))->Column(), 28);
  EXPECT_EQ(excel->Cells(Variant(), Variant("c"))->Column(), 3);
  EXPECT_EQ(ErrorOf([&] { excel->Cells(Variant(), Variant("XFE")); }), kExcelError);

  auto book = excel->ActiveWorkbook();
  auto second = book->Worksheets()->Item("Sheet2");
  // Selecting on a sheet that is not active fails, so the sheet is activated first.
  EXPECT_EQ(ErrorOf([&] { second->Range("B2")->Select(); }), kExcelError);
  second->Activate();
  second->Range("B2:C3")->Select();
  // Activating a cell inside the selection moves the active cell but keeps the selection.
  second->Range("C3")->Activate();
  EXPECT_EQ(excel->ActiveSheet()->Name(), "Sheet2");
  EXPECT_EQ(excel->ActiveCell()->Address(), "$C$3");
  EXPECT_EQ(excel->Selection().As<Range>()->Address(), "$B$2:$C$3");
  // The external form puts [book]sheet in front; once the sheet name has a space, the whole prefix
  // is quoted.
  EXPECT_EQ(excel->ActiveCell()->Address(false, false, xlA1, true), "[Book1]Sheet2!C3");
  second->SetName("Sheet 2");
  EXPECT_EQ(excel->ActiveCell()->Address(true, true, xlA1, true), "'[Book1]Sheet 2'!$C$3");

  // After a non-range object is selected, Selection no longer converts to a Range.
  excel->SelectObject(std::make_shared<automation::Object>());
  EXPECT_EQ(ErrorOf([&] { excel->Selection().As<Range>(); }), automation::err::kTypeMismatch);
  second->Range("A1")->Select();
  EXPECT_EQ(excel->Selection().As<Range>()->Address(), "$A$1");

  // The status bar reads False while it shows its default text, and setting it to False returns it
  // there.
  EXPECT_FALSE(excel->StatusBar().AsBool());
  excel->SetStatusBar(Variant("Retrieving"));
  EXPECT_EQ(excel->StatusBar().AsString(), "Retrieving");
  excel->SetStatusBar(Variant(false));
  EXPECT_FALSE(excel->StatusBar().AsBool());
  excel->SetWindowState(xlMinimized);
  EXPECT_EQ(excel->WindowState(), xlMinimized);
  // 3 is not an accepted window state.
  EXPECT_EQ(ErrorOf([&] { excel->SetWindowState(3); }), kExcelError);
  excel->RecentFiles()->Add("C:\\a.xls");
  excel->RecentFiles()->Add("C:\\b.xls");
  // Paths match without regard to case: adding one again moves it to the top with the new spelling
  // rather than adding a second entry.
  excel->RecentFiles()->Add("c:\\A.xls");
  EXPECT_EQ(excel->RecentFiles()->Count(), 2);
  EXPECT_EQ(excel->RecentFiles()->Item(1), "c:\\A.xls");
  EXPECT_EQ(excel->TemplatesPath(), machine->UserTemplatesFolder() + "\\");

  book->Close(false);
  // With no workbook left, ActiveWorkbook is null, Selection is Nothing, and Names raises
  // object-variable-not-set.
  EXPECT_EQ(excel->ActiveWorkbook(), nullptr);
  EXPECT_TRUE(excel->Selection().IsNothing());
  EXPECT_EQ(ErrorOf([&] { excel->Names(); }), automation::err::kObjectVariableNotSet);
}

}  // namespace
}  // namespace platform::excel
