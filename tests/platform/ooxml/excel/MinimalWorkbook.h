// A workbook of one sheet as other writers leave it, cut down to what a fault needs, a look at
// one element of a saved part, and Excel to open and save it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ZipFixture.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml::excel {

// A workbook of one sheet whose <worksheet> content and styles are given (a bare style sheet
// when none); `sharedStrings` is the content of a shared strings part (none when empty).
std::string MinimalWorkbook(const std::string& sheetBody, const std::string& stylesBody = {},
                            const std::string& sharedStrings = {});

// Its entries, for a case that changes a part or adds one.
std::vector<ooxml_testing::RawEntry> MinimalWorkbookEntries(const std::string& sheetBody,
                                                            const std::string& stylesBody = {},
                                                            const std::string& sharedStrings = {});

// A part of a workbook made to the case: where it is, its content type (empty for relationships
// and the parts the defaults cover: .xml, .vml, .png) and its text.
struct FixturePart {
  std::string name, contentType, text;
};
// A package of these parts; the root relationships name xl/workbook.xml.
std::string PackageOf(const std::vector<FixturePart>& parts);
// A relationships part: each relationship as {id, type (the last word of its type URI), target},
// and its target mode after them where it has one ("External").
std::string RelationshipsXml(const std::vector<std::vector<std::string>>& relationships);
inline constexpr const char* kWorksheetType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// A style sheet's content: one font, the two fills every file has, one border, and these
// format records (a <cellXfs> and what follows it).
std::string StylesWith(const std::string& formats);

// The workbook part, its relationships and its styles for a workbook of two sheets, "Data"
// (xl/worksheets/sheet1.xml) and "Summary" (xl/worksheets/sheet2.xml), whose parts the caller
// adds; with these defined names (<definedName> elements) and these style records after its one
// cell format (<dxfs> ...).
std::vector<FixturePart> DataAndSummaryParts(const std::string& names = {},
                                             const std::string& styles = {});

// A cell's formula as another writer leaves it: the cell ("B2"), the formula's text ("" for a cell
// of a shared group other than its first) and its element's attributes, and whether the cell's
// value is an error value.
struct WrittenFormula {
  const char* cell;
  const char* formula;
  const char* attributes;
  bool error = false;
};
// Puts the cells on the sheet, each with the value `value` (or #DIV/0!), and marks the sheet as
// holding shared formulas.
void PutWrittenFormulas(platform::excel::SheetModel& sheet, std::span<const WrittenFormula> cells,
                        double value);

// The text of the first element `name` of a part whose attributes start with `attributes` (""
// when there is none).
std::string Element(const std::string& xml, const std::string& name,
                    const std::string& attributes = {});

// Excel on a test machine with workbooks as files, and a folder to keep them in.
class OutsideWorkbookTest : public ::testing::Test {
 protected:
  OutsideWorkbookTest() : fixture_(machine_.machine()) {
    InstallWorkbookFiles(machine_.machine());
    folder_ = machine_->DocumentsFolder();
    machine_->files().CreateFolders(folder_);
  }

  // Opens `bytes` as a workbook, lets `edit` change its sheet, saves it under another name and
  // gives back the saved package.
  Package OpenSave(const std::string& bytes,
                   const std::function<void(platform::excel::Worksheet&)>& edit = {}) {
    return OpenSaveBook(bytes, [&](platform::excel::Workbook& book) {
      if (edit) edit(*book.Worksheets()->Item(1));
    });
  }
  // The same, where `edit` changes the workbook.
  Package OpenSaveBook(const std::string& bytes,
                       const std::function<void(platform::excel::Workbook&)>& edit) {
    const std::string original = system::JoinPath(folder_, "Outside.xlsx");
    const std::string saved = system::JoinPath(folder_, "Saved.xlsx");
    machine_->files().WriteFile(original, bytes);
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(original);
    edit(*book);
    book->SaveAs(saved);
    book->Close(false);
    return Package::FromBytes(machine_->files().ReadFile(saved));
  }

  // What a python script prints (its errors with it) when a python that has openpyxl runs it on
  // the workbook at `path`; empty when no python has openpyxl.
  std::string OpenpyxlOutput(const std::string& script, const std::string& path);
  // Every part of the package that is XML: well-formed to a strict parser, and UTF-8 throughout.
  static void ExpectEveryPartSound(const Package& package);

  testing_support::TestMachine machine_;
  testing_support::ExcelFixture fixture_;
  std::string folder_;
};

}  // namespace platform::ooxml::excel
