/*
 * Reads back what the design road saved, each printer starting its own Word or Excel through the
 * desktop machine's class registry and quitting it before returning. The Word printer lists the
 * template's form fields, whether each lies in a table, the table count and the custom properties.
 * The Excel printer lists every sheet's non-empty used cells, the workbook Names and the custom
 * properties, then closes without saving. The mapping printer runs two ordered queries against the
 * ERP's database, one for the template's groups and one for its fields.
 */
#include "apps/demo/Report.h"

#include <iomanip>
#include <iostream>

#include "apps/desktop/Desktop.h"
#include "erpsim/Install.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Sqlite.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"
#include "platform/word/WordConstants.h"

namespace demo {
namespace {

using platform::automation::CStr;

// Shared by both template printers; each value goes through CStr, so a property of any Variant
// type prints as text.
void PrintProperties(platform::office::DocumentProperties& properties) {
  for (const auto& property : properties.Items())
    std::cout << "    property " << property->Name() << " = " << CStr(property->Value()) << "\n";
}

}  // namespace

void PrintWordTemplate(Desktop& desktop, const std::string& path) {
  auto word = std::dynamic_pointer_cast<platform::word::Application>(
      desktop.machine().classes().CreateObject("Word.Application"));
  // Opened read-only, and Word is quit with wdDoNotSaveChanges, so reading the template back
  // leaves its file as it was.
  auto document = word->Documents()->Open(path, /*readOnly=*/true);
  // Prints the Windows-style path next to the host file it maps to.
  std::cout << "  " << path << " (" << desktop.machine().files().HostPath(path).string() << ")\n";
  auto fields = document->FormFields();
  // The FormFields collection is indexed from 1, so the loop runs from 1 through Count inclusive.
  for (long i = 1; i <= fields->Count(); ++i) {
    auto field = fields->Item(i);
    // Information(wdWithInTable) on the field's range returns a Variant, read here as a bool.
    const bool inTable = field->Range()->Information(platform::word::wdWithInTable).AsBool();
    std::cout << "    form field " << field->Name() << (inTable ? " (in a table)" : "") << "\n";
  }
  std::cout << "    tables: " << document->Tables()->Count() << "\n";
  PrintProperties(*document->CustomDocumentProperties());
  word->Quit(platform::word::wdDoNotSaveChanges);
}

void PrintExcelTemplate(Desktop& desktop, const std::string& path) {
  auto excel = std::dynamic_pointer_cast<platform::excel::Application>(
      desktop.machine().classes().CreateObject(platform::excel::kExcelProgId));
  // Opened editable, but Close(false) below discards any change.
  auto book = excel->Workbooks()->Open(path, /*editable=*/true);
  std::cout << "  " << path << " (" << desktop.machine().files().HostPath(path).string() << ")\n";
  for (const auto& sheet : book->Worksheets()->Items()) {
    auto used = sheet->UsedRange();
    // Row and column count from 1 within the used range rather than the sheet, so Cells(row,
    // column) is relative to the used range's top-left cell.
    for (long row = 1; row <= used->Rows()->Count(); ++row)
      for (long column = 1; column <= used->Columns()->Count(); ++column) {
        auto cell = used->Cells(row, column);
        // Text is the cell's displayed text; cells whose text is empty are skipped.
        const std::string text = CStr(cell->Text());
        if (!text.empty())
          std::cout << "    " << sheet->Name() << "!" << cell->Address(false, false) << " " << text
                    << "\n";
      }
  }
  for (const auto& name : book->Names()->Items())
    std::cout << "    name " << name->Name() << " " << name->RefersTo() << "\n";
  PrintProperties(*book->CustomDocumentProperties());
  book->Close(false);
  excel->Quit();
}

void PrintMapping(Desktop& desktop, std::string_view templateName) {
  // The ERP's database is reached through what InstallErp returns for the desktop's machine.
  auto& db = erpsim::InstallErp(desktop.machine())->database();
  std::cout << "  the ERP's mapping of " << templateName << "\n";
  // Groups come in group_id order; parent and repeating print as integers.
  auto groups = db.Prepare(
      "SELECT group_id, qarn_table, parent_group, repeating FROM template_groups "
      "WHERE template = ?1 ORDER BY group_id");
  groups.Bind(1, templateName);
  while (groups.Step())
    std::cout << "    group " << groups.Int(0) << ": " << groups.Text(1) << " (parent "
              << groups.Int(2) << ", repeating " << groups.Int(3) << ")\n";
  // Ordered by group and then sequence, so each field prints as group.sequence, for example "field
  // 0.2".
  auto properties = db.Prepare(
      "SELECT group_id, sequence, reference, qarn_column, direction, groupby "
      "FROM template_properties WHERE template = ?1 ORDER BY group_id, sequence");
  properties.Bind(1, templateName);
  while (properties.Step())
    std::cout << "    field " << properties.Int(0) << "." << properties.Int(1) << ": " << std::left
              << std::setw(16) << properties.Text(2) << " " << properties.Text(3)
              << (properties.Text(4) == "3" ? " (written back)" : "")
              << (properties.Int(5) != 0 ? " (grouped by)" : "") << "\n";
}

}  // namespace demo
